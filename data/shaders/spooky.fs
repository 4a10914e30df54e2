// Spooky: a cold green cast that darkens towards the screen's edges.
precision mediump float;

uniform sampler2D tex;

varying vec2 vTexCoord;
varying vec4 vColour;
varying vec2 vScreen;

void main() {
  vec4 texel = texture2D(tex, vTexCoord) * vColour;
  float grey = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
  vec2 centre = vScreen - vec2(0.5);
  float vignette = clamp(1.2 - dot(centre, centre) * 2.5, 0.0, 1.0);
  gl_FragColor = vec4(vec3(0.45, 1.0, 0.6) * grey * vignette, texel.a);
}

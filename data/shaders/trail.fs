// The ship trail: a little brighter than the sheet, so it glows.
precision mediump float;

uniform sampler2D tex;

varying vec2 vTexCoord;
varying vec4 vColour;

void main() {
  vec4 texel = texture2D(tex, vTexCoord) * vColour;
  gl_FragColor = vec4(min(texel.rgb * 1.25, vec3(1.0)), texel.a);
}

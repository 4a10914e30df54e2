// White flash: the vertex colour is added to the texel, so a grey level of
// 0.4 and up washes the sprite out towards white.
precision mediump float;

uniform sampler2D tex;

varying vec2 vTexCoord;
varying vec4 vColour;

void main() {
  vec4 texel = texture2D(tex, vTexCoord);
  gl_FragColor = vec4(min(texel.rgb + vColour.rgb, vec3(1.0)), texel.a * vColour.a);
}

// Eight-colour palette of an old home micro: every channel fully on or off.
precision mediump float;

uniform sampler2D tex;

varying vec2 vTexCoord;
varying vec4 vColour;

void main() {
  vec4 texel = texture2D(tex, vTexCoord) * vColour;
  gl_FragColor = vec4(step(0.5, texel.rgb), texel.a);
}

// Far out: colours inverted and cycled through the channels, shifting
// across the screen.
precision mediump float;

uniform sampler2D tex;

varying vec2 vTexCoord;
varying vec4 vColour;
varying vec2 vScreen;

void main() {
  vec4 texel = texture2D(tex, vTexCoord) * vColour;
  vec3 shifted = fract(texel.gbr + vec3(vScreen.x, vScreen.y, vScreen.x + vScreen.y) * 0.5);
  gl_FragColor = vec4(mix(vec3(1.0) - texel.rgb, shifted, 0.6), texel.a);
}

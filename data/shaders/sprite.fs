// Sprites and text.
precision mediump float;

uniform sampler2D tex;

varying vec2 vTexCoord;
varying vec4 vColour;

void main() {
  gl_FragColor = texture2D(tex, vTexCoord) * vColour;
}

// Presents the render target: the texture sampled at tex_coord.
precision mediump float;

uniform sampler2D tex;

varying vec2 vTexCoord;

void main() {
  gl_FragColor = texture2D(tex, vTexCoord);
}

// Presents the render target (and draws single quads): positions are
// already in clip space.
precision highp float;

attribute vec4 position;
attribute vec2 tex_coord;

varying vec2 vTexCoord;

void main() {
  gl_Position = position;
  vTexCoord = tex_coord;
}

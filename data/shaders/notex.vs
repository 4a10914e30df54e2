// Untextured triangles and strips: positions in the 960 x 544 drawing space.
precision highp float;

attribute vec4 in_position;
attribute vec4 my_colour;

varying vec4 vColour;

void main() {
  gl_Position = vec4(in_position.x / 480.0 - 1.0, 1.0 - in_position.y / 272.0, 0.0, 1.0);
  vColour = my_colour;
}

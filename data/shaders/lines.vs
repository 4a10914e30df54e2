// Lines: positions in the 960 x 544 drawing space. The fourth component is
// 1 for plain lines; the bendy-map cheat gives it -1 at the top of the
// screen rising to about 0.13 at the bottom, and lines pinch in towards the
// middle where it is near 0.
precision highp float;

attribute vec4 in_position;
attribute vec4 my_colour;

varying vec4 vColour;

void main() {
  float bend = 0.75 + 0.25 * in_position.w * in_position.w;
  gl_Position = vec4((in_position.x / 480.0 - 1.0) * bend, 1.0 - in_position.y / 272.0, 0.0, 1.0);
  vColour = my_colour;
}

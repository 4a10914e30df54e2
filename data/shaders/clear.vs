// Silhouettes: the vertex colour through the sheet's alpha.
precision highp float;

attribute vec4 aPosition;  // x, y in the 960 x 544 drawing space
attribute vec2 aTexCoord;  // texels of the bound sheet
attribute vec4 my_colour;

uniform float lcdw;
uniform float lcdh;
uniform float texw;
uniform float texh;

varying vec2 vTexCoord;
varying vec4 vColour;

void main() {
  gl_Position = vec4(aPosition.x / lcdw * 2.0 - 1.0, 1.0 - aPosition.y / lcdh * 2.0, 0.0, 1.0);
  vTexCoord = vec2(aTexCoord.x / texw, aTexCoord.y / texh);
  vColour = my_colour;
}

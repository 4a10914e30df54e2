// Silhouette in the vertex colour.
precision mediump float;

uniform sampler2D tex;

varying vec2 vTexCoord;
varying vec4 vColour;

void main() {
  float coverage = texture2D(tex, vTexCoord).a;
  gl_FragColor = vec4(vColour.rgb, vColour.a * coverage);
}

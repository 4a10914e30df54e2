// Outline: pixels next to covered ones but not covered themselves take the
// vertex colour; covered pixels draw as usual.
precision mediump float;

uniform sampler2D tex;

varying vec2 vTexCoord;
varying vec4 vColour;
varying vec2 vTexelStep;

void main() {
  vec4 texel = texture2D(tex, vTexCoord);
  float around = texture2D(tex, vTexCoord + vec2(vTexelStep.x, 0.0)).a;
  around = max(around, texture2D(tex, vTexCoord - vec2(vTexelStep.x, 0.0)).a);
  around = max(around, texture2D(tex, vTexCoord + vec2(0.0, vTexelStep.y)).a);
  around = max(around, texture2D(tex, vTexCoord - vec2(0.0, vTexelStep.y)).a);
  float outline = clamp(around - texel.a, 0.0, 1.0);
  vec3 colour = mix(texel.rgb * vColour.rgb, vColour.rgb, outline);
  gl_FragColor = vec4(colour, max(texel.a, outline) * vColour.a);
}

// Ripples: up to five shock waves, each a ring that grows as its strength
// runs from 1 down to 0, bending the texture lookup and tinting it red.
// Unused slots have strength 0 and lie far off screen.
precision mediump float;

uniform sampler2D tex;
uniform float strength[5];
uniform vec4 lightPosition[5];

varying vec2 vTexCoord;
varying vec4 vColour;
varying vec2 vLight;

void main() {
  vec2 uv = vTexCoord;
  float red = 0.0;
  for (int i = 0; i < 5; i++) {
    vec2 d = vLight - lightPosition[i].xy;
    d.y *= 1.1333;
    float dist = length(d);
    float radius = (1.0 - strength[i]) * 0.9;
    float ring = clamp(1.0 - abs(dist - radius) / 0.08, 0.0, 1.0) * strength[i];
    uv += d / max(dist, 0.001) * ring * 0.01;
    red += ring;
  }
  vec4 texel = texture2D(tex, uv) * vColour;
  vec3 colour = texel.rgb * 0.85 + vec3(0.6 * min(red, 1.0), 0.0, 0.0) * texel.a;
  gl_FragColor = vec4(min(colour, vec3(1.0)), texel.a);
}

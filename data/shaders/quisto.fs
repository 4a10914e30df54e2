// Spotlight: dark everywhere but a pool of light around the ship.
precision mediump float;

uniform sampler2D tex;
uniform float strength;
uniform vec4 lightPosition;

varying vec2 vTexCoord;
varying vec4 vColour;
varying vec2 vLight;

void main() {
  vec4 texel = texture2D(tex, vTexCoord) * vColour;
  vec2 d = vLight - lightPosition.xy;
  d.y *= 1.1333;
  float pool = 1.0 - smoothstep(0.2, 0.45, length(d));
  float light = 0.12 + 0.88 * strength * pool;
  gl_FragColor = vec4(texel.rgb * light, texel.a);
}

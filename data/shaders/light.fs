// Lit sprites: a dim base lit up around the light point by strength.
precision mediump float;

uniform sampler2D tex;
uniform float strength;
uniform vec4 lightPosition;

varying vec2 vTexCoord;
varying vec4 vColour;
varying vec2 vLight;

// Light falls off over 0.75 light-space units (360 pixels); y is stretched
// by 544 / 480 so the pool is round on screen.
float Glow(vec2 position, vec2 light) {
  vec2 d = position - light;
  d.y *= 1.1333;
  return clamp(1.0 - length(d) / 0.75, 0.0, 1.0);
}

void main() {
  vec4 texel = texture2D(tex, vTexCoord) * vColour;
  float light = 0.55 + 0.6 * strength * Glow(vLight, lightPosition.xy);
  gl_FragColor = vec4(min(texel.rgb * light, vec3(1.0)), texel.a);
}

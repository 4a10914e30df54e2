// Old photograph browns.
precision mediump float;

uniform sampler2D tex;

varying vec2 vTexCoord;
varying vec4 vColour;

void main() {
  vec4 texel = texture2D(tex, vTexCoord) * vColour;
  vec3 c = texel.rgb;
  vec3 sepia = vec3(dot(c, vec3(0.393, 0.769, 0.189)), dot(c, vec3(0.349, 0.686, 0.168)),
                    dot(c, vec3(0.272, 0.534, 0.131)));
  gl_FragColor = vec4(min(sepia, vec3(1.0)), texel.a);
}

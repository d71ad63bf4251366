uniform sampler2D _MainTex;
uniform vec4 _WaveColor;
in vec2 v_UV;
in float v_Strength;
out vec4 o_Color;
void main() {
    vec3 c = texture(_MainTex, v_UV).rgb;
    o_Color = vec4(c * mix(vec3(1.0), _WaveColor.rgb, clamp(v_Strength, 0.0, 1.0)), 1.0);
}

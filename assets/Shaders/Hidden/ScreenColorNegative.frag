// _M 0: the picture, 1: its negative.
uniform sampler2D _MainTex;
uniform float _M;
in vec2 v_UV;
out vec4 o_Color;
void main() {
    vec3 c = texture(_MainTex, v_UV).rgb;
    o_Color = vec4(mix(c, 1.0 - c, _M), 1.0);
}

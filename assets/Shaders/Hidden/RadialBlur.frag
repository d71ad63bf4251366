// Blurs along the lines through the centre, more toward the edges: the picture streaks while boosting.
uniform sampler2D _MainTex;
uniform float _Strength;
uniform float _CenterX;
uniform float _CenterY;
in vec2 v_UV;
out vec4 o_Color;
void main() {
    vec2 dir = v_UV - vec2(_CenterX, _CenterY);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 8; ++i) sum += texture(_MainTex, v_UV - dir * (_Strength * 0.02 * float(i)));
    o_Color = sum / 8.0;
}

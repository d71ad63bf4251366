// The track's direction arrows: their picture scrolls along v by the global "_Indicator_Move".x, whose
// sign follows the way the race line runs.
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_MVP;
uniform vec4 _MainTex_ST;
uniform vec4 _Indicator_Move;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    gl_Position = u_MVP * vec4(a_Position, 1.0);
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw + vec2(0.0, _Indicator_Move.x);
    v_Color = a_Color;
}

// Lit surfaces: world position and normal for the sun and the fog.
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_MVP;
uniform mat4 u_Model;
uniform vec4 _MainTex_ST;
out vec3 v_World;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    gl_Position = u_MVP * vec4(a_Position, 1.0);
    v_World = (u_Model * vec4(a_Position, 1.0)).xyz;
    v_Normal = mat3(u_Model) * a_Normal;
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = a_Color;
}

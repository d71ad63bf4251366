// Lit surfaces, lit per vertex (the sun and ambient light), which a software renderer draws at a
// fraction of the cost of lighting per pixel; the fragment fogs by view depth.
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_MVP;
uniform mat4 u_Model;
uniform vec4 _MainTex_ST;
uniform vec3 u_LightDir;
uniform vec4 u_LightColor;
uniform vec4 u_Ambient;
out vec2 v_UV;
out vec4 v_Color;
out vec3 v_Light;
out vec3 v_LightBack;
out float v_Depth;
void main() {
    gl_Position = u_MVP * vec4(a_Position, 1.0);
    vec3 n = normalize(mat3(u_Model) * a_Normal);
    float d = dot(n, -u_LightDir);
    // Both sides, for surfaces drawn from both sides: the fragment picks the side it sees.
    v_Light = u_Ambient.rgb + u_LightColor.rgb * max(d, 0.0);
    v_LightBack = u_Ambient.rgb + u_LightColor.rgb * max(-d, 0.0);
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = a_Color;
    // The view depth: gl_Position.w of a perspective view, linear across a triangle, so even a
    // ground plane of four corners is fogged right.
    v_Depth = gl_Position.w;
}

// Lit surfaces, lit per vertex (the sun and ambient light), which a software renderer draws at a
// fraction of the cost of lighting per pixel. The fog's argument is made here too, as it is
// linear in the view depth; the fragment only clamps it or takes its exponential.
// u_FogParams: mode 0 none, 1 linear, 2 exp, 3 exp2; density; start; end.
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
uniform vec4 u_FogParams;
out vec2 v_UV;
out vec4 v_Color;
out vec3 v_Light;
out vec3 v_LightBack;
out float v_Fog;
void main() {
    gl_Position = u_MVP * vec4(a_Position, 1.0);
    vec3 n = normalize(mat3(u_Model) * a_Normal);
    float d = dot(n, -u_LightDir);
    // Both sides, for surfaces drawn from both sides: the fragment picks the side it sees.
    v_Light = u_Ambient.rgb + u_LightColor.rgb * max(d, 0.0);
    v_LightBack = u_Ambient.rgb + u_LightColor.rgb * max(-d, 0.0);
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = a_Color;
    // From the view depth, gl_Position.w of a perspective view: linear across a triangle, so even a
    // ground plane of four corners is fogged right.
    float z = gl_Position.w;
    v_Fog = u_FogParams.x == 1.0 ? (u_FogParams.w - z) / max(u_FogParams.w - u_FogParams.z, 0.001) : u_FogParams.y * z;
}

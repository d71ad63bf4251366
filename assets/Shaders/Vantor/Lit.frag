// One directional light (half-Lambert, so shaded sides keep their colour), ambient light and the
// scene's fog (u_FogParams: mode 0 none, 1 linear, 2 exp, 3 exp2; density; start; end).
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec3 u_LightDir;
uniform vec4 u_LightColor;
uniform vec4 u_Ambient;
uniform vec4 u_FogColor;
uniform vec4 u_FogParams;
uniform vec3 u_CameraPos;
in vec3 v_World;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
void main() {
    vec4 albedo = texture(_MainTex, v_UV) * _Color * v_Color;
    // Seen from behind (a surface drawn from both sides), the surface faces the other way.
    vec3 n = normalize(gl_FrontFacing ? v_Normal : -v_Normal);
    float d = max(dot(n, -u_LightDir), 0.0);
    vec3 c = albedo.rgb * (u_Ambient.rgb + u_LightColor.rgb * d);
    float dist = length(v_World - u_CameraPos);
    float f = 1.0;
    if (u_FogParams.x == 1.0) f = clamp((u_FogParams.w - dist) / max(u_FogParams.w - u_FogParams.z, 0.001), 0.0, 1.0);
    else if (u_FogParams.x == 2.0) f = exp(-u_FogParams.y * dist);
    else if (u_FogParams.x == 3.0) { float e = u_FogParams.y * dist; f = exp(-e * e); }
    o_Color = vec4(mix(u_FogColor.rgb, c, f), albedo.a);
}

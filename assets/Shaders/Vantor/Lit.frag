// u_FogParams: mode 0 none, 1 linear, 2 exp, 3 exp2; density; start; end.
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 u_FogColor;
uniform vec4 u_FogParams;
in vec2 v_UV;
in vec4 v_Color;
in vec3 v_Light;
in vec3 v_LightBack;
in float v_Depth;
out vec4 o_Color;
void main() {
    vec4 albedo = texture(_MainTex, v_UV) * _Color * v_Color;
    vec3 c = albedo.rgb * (gl_FrontFacing ? v_Light : v_LightBack);
    float z = v_Depth, f = 1.0;
    if (u_FogParams.x == 1.0) f = clamp((u_FogParams.w - z) / max(u_FogParams.w - u_FogParams.z, 0.001), 0.0, 1.0);
    else if (u_FogParams.x == 2.0) f = exp(-u_FogParams.y * z);
    else if (u_FogParams.x == 3.0) { float e = u_FogParams.y * z; f = exp(-e * e); }
    o_Color = vec4(mix(u_FogColor.rgb, c, f), albedo.a);
}

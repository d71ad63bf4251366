// Lit surfaces seen from both sides, each lit as it faces, fogged (see Lit.vert).
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 u_FogColor;
uniform vec4 u_FogParams;
in vec2 v_UV;
in vec4 v_Color;
in vec3 v_Light;
in vec3 v_LightBack;
in float v_Fog;
out vec4 o_Color;
void main() {
    vec4 albedo = texture(_MainTex, v_UV) * _Color * v_Color;
    vec3 c = albedo.rgb * (gl_FrontFacing ? v_Light : v_LightBack);
    float f = 1.0;
    if (u_FogParams.x == 1.0) f = clamp(v_Fog, 0.0, 1.0);
    else if (u_FogParams.x == 2.0) f = exp(-v_Fog);
    else if (u_FogParams.x == 3.0) f = exp(-v_Fog * v_Fog);
    o_Color = vec4(mix(u_FogColor.rgb, c, f), albedo.a);
}

uniform sampler2D _MainTex;
uniform vec4 _ShadowColor;
in vec4 v_Shadow;
out vec4 o_Color;
void main() {
    vec3 p = v_Shadow.xyz / v_Shadow.w;
    if (v_Shadow.w <= 0.0 || any(greaterThan(abs(p), vec3(1.0)))) discard;
    vec2 uv = p.xy * 0.5 + 0.5;
    // The shadow picture is white where nothing stood; fade it out toward its edges.
    float seen = 1.0 - texture(_MainTex, uv).r;
    float edge = smoothstep(1.0, 0.8, max(abs(p.x), abs(p.y)));
    o_Color = vec4(mix(vec3(1.0), _ShadowColor.rgb, seen * edge), 1.0);
}

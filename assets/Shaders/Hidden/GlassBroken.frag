// A cracked screen: the picture bends at the cracks (the red and green of the glass picture push it
// sideways) and the cracks themselves catch the light (its blue).
uniform sampler2D _MainTex;
uniform sampler2D _GlassTex;
uniform float _Power;
in vec2 v_UV;
out vec4 o_Color;
void main() {
    vec4 g = texture(_GlassTex, v_UV);
    vec2 bend = (g.rg - 0.5) * 0.04 * _Power * g.a;
    vec3 c = texture(_MainTex, v_UV + bend).rgb;
    o_Color = vec4(mix(c, vec3(0.9, 0.95, 1.0), g.b * g.a * 0.8), 1.0);
}

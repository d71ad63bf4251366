// The colour through the grading matrix (set transposed, so the colour multiplies it from the left).
uniform sampler2D _MainTex;
uniform mat4 _ColorMatrix;
in vec2 v_UV;
out vec4 o_Color;
void main() {
    vec4 c = vec4(texture(_MainTex, v_UV).rgb, 1.0) * _ColorMatrix;
    o_Color = vec4(clamp(c.rgb, 0.0, 1.0), 1.0);
}

// Tyre marks: dark rubber whose opacity is each section's intensity (the vertex alpha).
uniform vec4 _Color;
in vec4 v_Color;
out vec4 o_Color;
void main() { o_Color = vec4(_Color.rgb, _Color.a * v_Color.a); }

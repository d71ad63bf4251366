// A UI graphic in greyscale: its tinted colour's luminance, alpha kept.
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
void main() {
    vec4 c = texture(_MainTex, v_UV) * _Color * v_Color;
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    o_Color = vec4(grey, grey, grey, c.a);
}

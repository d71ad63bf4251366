uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_UV;
out vec4 o_Color;
void main() { o_Color = vec4(texture(_MainTex, v_UV).rgb * _Color.rgb, 1.0); }

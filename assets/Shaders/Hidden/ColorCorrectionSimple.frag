uniform sampler2D _MainTex;
uniform vec4 _ColorBias;
in vec2 v_UV;
out vec4 o_Color;
void main() { o_Color = vec4(clamp(texture(_MainTex, v_UV).rgb + _ColorBias.rgb, 0.0, 1.0), 1.0); }

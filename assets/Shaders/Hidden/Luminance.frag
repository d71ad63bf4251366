// Saturation around the luminance weighted by _R, _G, _B: 0 is grey, 1 the picture.
uniform sampler2D _MainTex;
uniform float _Saturation;
uniform float _R;
uniform float _G;
uniform float _B;
in vec2 v_UV;
out vec4 o_Color;
void main() {
    vec3 c = texture(_MainTex, v_UV).rgb;
    float l = dot(c, vec3(_R, _G, _B));
    o_Color = vec4(mix(vec3(l), c, _Saturation), 1.0);
}

// Dirt on the lens lit by the light the camera faces.
uniform sampler2D _MainTex;
uniform sampler2D _Lens;
uniform vec4 _Color;
uniform float _Intensity;
uniform float _Intensity2;
in vec2 v_UV;
out vec4 o_Color;
void main() {
    vec3 c = texture(_MainTex, v_UV).rgb;
    vec3 dirt = texture(_Lens, v_UV).rgb * _Color.rgb * (_Intensity * _Intensity2);
    o_Color = vec4(c + dirt, 1.0);
}

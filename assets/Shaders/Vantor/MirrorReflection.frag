// A shiny floor: its own picture with the mirror's view of the scene over it, read where the pixel
// lies on the screen.
uniform sampler2D _MainTex;
uniform sampler2D _ReflectionTex;
uniform vec4 _Color;
uniform float _Reflectivity;
uniform vec4 _ScreenParams;
in vec2 v_UV;
out vec4 o_Color;
void main() {
    vec3 base = texture(_MainTex, v_UV).rgb * _Color.rgb;
    vec3 refl = texture(_ReflectionTex, gl_FragCoord.xy / _ScreenParams.xy).rgb;
    o_Color = vec4(mix(base, refl, _Reflectivity), 1.0);
}

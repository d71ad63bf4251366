// A pinch toward the centre: within radius _RPQ.x the picture is pulled in by _RPQ.y, with _RPQ.z
// shaping the fall-off.
uniform sampler2D _MainTex;
uniform vec4 _RPQ;
uniform vec4 _Center;
in vec2 v_UV;
out vec4 o_Color;
void main() {
    vec2 d = v_UV - _Center.xy;
    float r = length(d);
    float k = _RPQ.x > 0.0 ? clamp(1.0 - r / _RPQ.x, 0.0, 1.0) : 0.0;
    vec2 uv = v_UV - d * _RPQ.y * pow(k, max(_RPQ.z, 1.0));
    o_Color = vec4(texture(_MainTex, uv).rgb, 1.0);
}

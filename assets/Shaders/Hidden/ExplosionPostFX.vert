// Up to four ripples on a grid over the unit square (drawn without a view: its corners are the
// screen's). Each wave (set 0: centre, amplitude, frequency; set 1: distance attenuation, speed,
// start time, on) pushes the picture outward where its front has reached, fading with distance.
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
uniform vec4 _Time;
uniform vec4 _UVOffsAndAspectScale;
uniform vec4 _Wave0ParamSet0;
uniform vec4 _Wave0ParamSet1;
uniform vec4 _Wave1ParamSet0;
uniform vec4 _Wave1ParamSet1;
uniform vec4 _Wave2ParamSet0;
uniform vec4 _Wave2ParamSet1;
uniform vec4 _Wave3ParamSet0;
uniform vec4 _Wave3ParamSet1;
out vec2 v_UV;
out float v_Strength;

vec2 Wave(vec2 uv, vec4 a, vec4 b, inout float strength) {
    if (b.w == 0.0) return vec2(0.0);
    float t = _Time.y - b.z;
    if (t <= 0.0) return vec2(0.0);
    vec2 d = (uv - a.xy) * vec2(1.0, _UVOffsAndAspectScale.w);
    float r = length(d);
    float front = b.y * t;
    float behind = front - r;
    if (behind < 0.0) return vec2(0.0);
    float k = a.z * sin(behind * a.w) * exp(-b.x * r) * exp(-behind * 4.0);
    strength += abs(k);
    return r > 1e-4 ? d / r * k * 0.1 : vec2(0.0);
}

void main() {
    gl_Position = vec4(a_Position.xy * 2.0 - 1.0, 0.0, 1.0);
    float strength = 0.0;
    vec2 push = Wave(a_UV, _Wave0ParamSet0, _Wave0ParamSet1, strength) + Wave(a_UV, _Wave1ParamSet0, _Wave1ParamSet1, strength) +
                Wave(a_UV, _Wave2ParamSet0, _Wave2ParamSet1, strength) + Wave(a_UV, _Wave3ParamSet0, _Wave3ParamSet1, strength);
    v_UV = a_UV + _UVOffsAndAspectScale.xy - push;
    v_Strength = strength;
}

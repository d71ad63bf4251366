// A shock wave over a grid of quads: each corner reads the picture from further out the nearer it
// lies to the ring of radius center.w around center.xy, by center.z at most; `power` makes the ring
// sharper.
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
uniform mat4 u_MVP;
uniform float power;
uniform vec4 center;
out vec2 v_UV;
void main() {
    gl_Position = u_MVP * vec4(a_Position, 1.0);
    vec2 d = a_UV - center.xy;
    float r = length(d);
    float ring = exp(-power * abs(r - center.w) * 10.0);
    v_UV = a_UV - (r > 1e-4 ? d / r : vec2(0.0)) * center.z * ring;
}

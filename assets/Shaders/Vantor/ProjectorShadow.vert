// The projector shadow laid over a receiver: where the shadow camera (ShadowMatrix: its projection ×
// its view) saw the bike, the ground darkens.
layout(location = 0) in vec3 a_Position;
uniform mat4 u_MVP;
uniform mat4 u_Model;
uniform mat4 ShadowMatrix;
out vec4 v_Shadow;
void main() {
    gl_Position = u_MVP * vec4(a_Position, 1.0);
    v_Shadow = ShadowMatrix * (u_Model * vec4(a_Position, 1.0));
}

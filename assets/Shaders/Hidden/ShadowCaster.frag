// What the shadow camera draws of the bike: black on its white background.
out vec4 o_Color;
void main() { o_Color = vec4(0.0, 0.0, 0.0, 1.0); }

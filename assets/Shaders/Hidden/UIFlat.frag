// The UI's quads without a picture: their colour alone, with no texture to sample (a white one
// gives the same colour at a good part of the cost on a software renderer).
uniform vec4 _Color;
in vec4 v_Color;
out vec4 o_Color;
void main() { o_Color = _Color * v_Color; }

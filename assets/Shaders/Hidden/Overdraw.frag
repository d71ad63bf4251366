// Every layer drawn adds the same dim red: the brighter a pixel, the more often it was drawn.
out vec4 o_Color;
void main() { o_Color = vec4(0.1, 0.04, 0.02, 1.0); }

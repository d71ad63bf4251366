#pragma once
// The UI as quads to draw: every active screen-space canvas, in sorting order (a later sorting
// layer, then a higher order, on top), each canvas's graphics in hierarchy order. Images draw their
// sprite's region (a sprite without a picture, or no sprite, as a flat tinted quad), filled images
// only their fill amount, raw images their texture, texts their glyphs in the UI font, mesh graphics
// their triangles; colours are multiplied by the canvas groups' alpha.
#include "engine/render/RenderBackend.h"

#include <vector>

namespace Engine {

class Graphic;
class Text;

UIDrawList BuildUIDrawList();
// The enabled graphics BuildUIDrawList goes through, in its order: a later one is drawn on top.
std::vector<const Graphic*> UIDrawOrder();
// One text's glyph quads within its rectangle (wrapped, aligned), appended to `out`.
void AppendText(const Text& text, float alpha, UIDrawList& out);

}  // namespace Engine

/*
 * Draws one label, then puts back the GUI's previous colour, which is shared state that later
 * drawing would otherwise inherit.
 */
#include "foundation/util/GuiLabel.h"

#include "engine/gui/GUI.h"

namespace Vantor::Foundation {

void DrawGuiLabel(const GuiLabel& label) {
    const Engine::Color before = Engine::GUI::color();
    Engine::GUI::SetColor(label.red ? Engine::Color::red() : Engine::Color::green());
    Engine::GUI::Label(Engine::Rect(label.x, label.y, label.width, label.height), label.text, label.fontSize);
    Engine::GUI::SetColor(before);
}

}  // namespace Vantor::Foundation

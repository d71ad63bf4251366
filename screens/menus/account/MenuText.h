#pragma once
// What the account boards and dialogs share: a tip of a text key, a sprite of the "UI" atlas, a
// text the resource may lack, the waiting tip of a server call.
#include <string>

#include "engine/ui/Graphic.h"

namespace GameUI::MenuText {

// The localised text of `key` as a toast.
void Tip(const char* key);
void SetSprite(Engine::Image* image, const char* spriteName);
inline void SetText(Engine::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}
// The waiting tip with the localised text of `key`, and its end.
void Wait(const char* key);
void EndWait();

}  // namespace GameUI::MenuText

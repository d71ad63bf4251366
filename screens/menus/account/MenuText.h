#pragma once
// What the account boards and dialogs share: a tip of a text key, a sprite of the "UI" atlas, a
// text the resource may lack, the waiting tip of a server call, a field's text, the player's settings.
#include <string>

#include "engine/core/Fields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

namespace GameClient {
class SettingInfo;
}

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
// What a field holds; "" without the field.
inline std::string TextOf(const Engine::Ref<Engine::InputField>& field) { return field ? field->text() : std::string(); }
// The player's settings, or null before the records are up.
GameClient::SettingInfo* Setting();

}  // namespace GameUI::MenuText

#pragma once
// What the board fixtures of the screen libraries share: the shipped text tables in English, and
// the toast shown last.
#include <string>

#include "engine/core/Transform.h"
#include "ui/common/Dialogs.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"
#include "tests/ui/layers/MenuLayerView.h"

namespace ScreenTests {

inline void LoadEnglishTexts() {
    Vantor::Localization::Localization::SetLanguage(Vantor::Localization::LanguageEnum::en_US);
    for (const char* t : {"UI_Prefab_Text", "Client_Script_Text", "UI_Script_Text"}) LocalizedDict::Ins().Load(t);
}

// The toast shown last (toasts are pooled on the tip layer), or "".
inline std::string LastToast() { return UITestView::Toast(); }

}  // namespace ScreenTests

#pragma once
// The toast shown last (toasts are pooled on the tip layer, several at once), or "".
#include <string>

#include "engine/core/GameObject.h"
#include "ui/common/Dialogs.h"
#include "ui/layers/Layers.h"

namespace UITests {

inline std::string ShownToast() {
    std::string text;
    for (Engine::Transform* t : GameUI::ModTip::Ins()->transform()->children())
        if (auto* tip = t->gameObject()->GetComponent<GameUI::CommonTip>(); tip && t->gameObject()->activeSelf())
            text = tip->Content->text();
    return text;
}

}  // namespace UITests

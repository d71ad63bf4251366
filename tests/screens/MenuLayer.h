#pragma once
// What the screens' tests read of the menu and tip layers: the top group's items and the last toast.
#include <string>
#include <vector>

#include "ui/common/Dialogs.h"
#include "ui/layers/Layers.h"

namespace ScreenTests {

// The resource names of the items of the top group, in order.
inline std::vector<std::string> TopGroupItems() {
    std::vector<std::string> out;
    if (auto g = GameUI::ModMenu::Ins()->TopGroup())
        for (const auto& item : g->items) out.push_back(item.Prefab ? item.Prefab->name() : "");
    return out;
}

// The toast shown last (toasts are pooled on the tip layer, several at once), or "".
inline std::string Toast() {
    std::string text;
    for (Engine::Transform* t : GameUI::ModTip::Ins()->transform()->children())
        if (auto* tip = t->gameObject()->GetComponent<GameUI::CommonTip>(); tip && t->gameObject()->activeSelf())
            text = tip->Content->text();
    return text;
}

}  // namespace ScreenTests

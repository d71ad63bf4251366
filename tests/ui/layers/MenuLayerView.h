#pragma once
// What a test sees of the UI layers: the resource names of the items of the menu layer's top group,
// and the toast shown last.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "ui/common/Dialogs.h"
#include "ui/layers/Layers.h"

namespace UITestView {

// The resource names of the items of the top group of the menu layer, in order.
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

}  // namespace UITestView

/*
 * Looks up each prefab in the list before opening anything, so one absent path stops the whole
 * page; otherwise the full list goes to the menu layer as an overlay or a cover.
 */
#include "screens/menus/rewards/MenuOpen.h"

#include "engine/core/Log.h"
#include "ui/layers/Layers.h"

namespace GameUI::MenuOpen {

VantorUI::UIGroupPtr ByName(const std::vector<std::string>& paths, const std::string& uiName, bool overlay,
                            bool destroyBefore) {
    ModMenu* menu = ModMenu::Ins();
    for (const std::string& p : paths)
        if (!menu || !VantorUI::UIMod::GetPrefab(p)) {
            Engine::Debug::Log("[GameUI] " + p + " is not there yet; nothing opened");
            return nullptr;
        }
    return overlay ? menu->Overlay(paths, uiName) : menu->Cover(paths, uiName, destroyBefore);
}

}  // namespace GameUI::MenuOpen

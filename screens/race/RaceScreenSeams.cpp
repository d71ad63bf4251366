/*
 * Default openers for the boards that race screens call. Each one hands its paths, page name and
 * layering to OpenByName, which tests them before it touches the menu layer.
 */
#include "screens/race/RaceScreenSeams.h"

#include "engine/core/Log.h"
#include "ui/common/UIDataDef.h"
#include "ui/layers/Layers.h"

namespace GameUI {

bool RaceScreenStandIns::OpenByName(const std::vector<std::string>& paths, const std::string& uiName, bool overlay,
                                    bool destroyBefore) {
    ModMenu* menu = ModMenu::Ins();
    // All paths are tested before anything opens, so a group is not opened with a part missing.
    // The menu layer is tested in here too, so `paths` must hold at least one entry.
    for (const std::string& p : paths)
        if (!menu || !VantorUI::UIMod::GetPrefab(p)) {
            Engine::Debug::Log("[GameUI] " + (uiName.empty() ? p : uiName) + " is not there yet; nothing opened");
            return false;
        }
    // destroyBefore counts for a cover only; an overlay ignores it.
    return static_cast<bool>(overlay ? menu->Overlay(paths, uiName) : menu->Cover(paths, uiName, destroyBefore));
}

// The hero id is not used here: the board opens the same for every hero.
bool RaceScreenStandIns::HeroBoard(int) {
    return OpenByName({"UI/Board/HeroBoard/HeroBoard", UICommonItem::TOP_BOARD}, "HeroBoard", false);
}
bool RaceScreenStandIns::GarageBoard(int) {
    return OpenByName({"UI/Board/GarageBoard/GarageBoard", UICommonItem::TOP_BOARD}, "GarageBoard", false);
}
bool RaceScreenStandIns::WeaponBoard(bool destroyBefore) {
    return OpenByName({"UI/Board/WeaponBoard/WeaponBoard", UICommonItem::TOP_BOARD}, "WeaponBoard", false,
                      destroyBefore);
}
bool RaceScreenStandIns::PropBoard(bool destroyBefore) {
    return OpenByName({"UI/Board/PropBoard/PropBoard", UICommonItem::TOP_BOARD}, "PropBoard", false, destroyBefore);
}
bool RaceScreenStandIns::SupplyDialog(int) {
    return OpenByName({"UI/Dialog/DialogBlackBG", "UI/Dialog/SupplyDialog"}, "", true);
}
bool RaceScreenStandIns::UserInfoBoard() {
    return OpenByName({"UI/Board/UserInfoBoard/UserInfoBoard", UICommonItem::TOP_BOARD}, "", false);
}
bool RaceScreenStandIns::GameOverBoard() {
    return OpenByName({"UI/Dialog/DialogBlackBG", "UI/Board/GameOverBoard/GameOverBoard"}, "GameOverBoard", true);
}
}  // namespace GameUI

/*
 * Opens menu boards for the race screens by resource path and turns the group that comes back into
 * a yes or no. A purchase dialog also gets its prop id by message once its group exists. ExitGroup
 * works the other way round and picks the stored group a finished race returns to.
 */
#include "screens/race/MenuBoards.h"

#include "engine/core/FieldValue.h"
#include "engine/core/Log.h"
#include "screens/race/modes/ChallengeBoard.h"
#include "screens/race/modes/ChampionshipBoards.h"
#include "screens/race/story/StoryBoards.h"
#include "ui/UISeams.h"
#include "ui/common/UIDataDef.h"
#include "ui/layers/Layers.h"

namespace GameUI {

bool MenuBoards::HeroBoard() {
    return ModMenu::OpenIfThere({"UI/Board/HeroBoard/HeroBoard", UICommonItem::TOP_BOARD}, "HeroBoard", false) != nullptr;
}
bool MenuBoards::GarageBoard() {
    return ModMenu::OpenIfThere({"UI/Board/GarageBoard/GarageBoard", UICommonItem::TOP_BOARD}, "GarageBoard", false) != nullptr;
}
bool MenuBoards::WeaponBoard(bool destroyBefore) {
    return ModMenu::OpenIfThere({"UI/Board/WeaponBoard/WeaponBoard", UICommonItem::TOP_BOARD}, "WeaponBoard", false,
                      destroyBefore) != nullptr;
}
bool MenuBoards::PropBoard(bool destroyBefore) {
    return ModMenu::OpenIfThere({"UI/Board/PropBoard/PropBoard", UICommonItem::TOP_BOARD}, "PropBoard", false,
                      destroyBefore) != nullptr;
}
bool MenuBoards::SupplyDialog(int propId) {
    const VantorUI::UIGroupPtr group = ModMenu::OpenIfThere({"UI/Dialog/DialogBlackBG", "UI/Dialog/SupplyDialog"}, "", true);
    if (!group) return false;
    // Instance 1 follows the order of the paths above: 0 is the backdrop, 1 the dialog that takes
    // the message.
    if (Engine::GameObject* dialog = group->Instance(1)) {
        Engine::Value id;
        id.kind = Engine::Value::Kind::Int;
        id.i = propId;
        dialog->SendMessage("SetPropId", {id});
    }
    // The answer stands for the group having opened, whether or not an instance was there to take
    // the id.
    return true;
}
bool MenuBoards::UserInfoBoard() {
    return ModMenu::OpenIfThere({"UI/Board/UserInfoBoard/UserInfoBoard", UICommonItem::TOP_BOARD}, "", false) != nullptr;
}

VantorUI::UIGroupPtr MenuBoards::ExitGroup(GameClient::MatchMode mode) {
    using GameClient::MatchMode;
    using VantorUI::UISeams;
    // The online boards are fetched by name, the other three straight from their classes. Guide
    // shares the null answer below.
    switch (mode) {
        case MatchMode::Normal: return LevelChooseBoard::GroupIns;
        case MatchMode::Championship: return ChampionshipDetailBoard::GroupIns;
        case MatchMode::Challenge: return ChallengeBoard::GroupIns;
        case MatchMode::Online: return UISeams::StoredGroup("ChooseOnlineMode");
        case MatchMode::OnlineRandom: return UISeams::StoredGroup("NetMatchBoard");
        case MatchMode::Guide: break;
    }
    return nullptr;
}

}  // namespace GameUI

/*
 * Guarded shortcuts over the client's records, the tip popup and the sprite atlas, so that the
 * boards need not repeat the null checks.
 */
#include "screens/menus/rewards/MenuUtil.h"

#include "client/ModIcon.h"
#include "client/records/ModUser.h"
#include "ui/common/Atlas.h"
#include "ui/common/Dialogs.h"
#include "ui/common/UIDataDef.h"
#include "ui/localization/Localization.h"

namespace GameUI::MenuUtil {

void Tip(const std::string& text) { CommonTip::Show(text); }

GameClient::UserInfo* Me() {
    // Client::User() is asked only once Client::Ins is set; callers must still expect null.
    GameClient::ModUser* user = GameClient::Client::Ins ? GameClient::Client::User() : nullptr;
    return user ? &user->UserInfo : nullptr;
}

// Coins and diamonds are matched by ID before the row's own Icon is looked at. An item without an
// Icon leaves the image with the sprite it had.
void SetItemIcon(const Engine::Ref<Engine::Image>& image, const GameClient::ItemData* item) {
    Engine::Image* img = image.get();
    if (!img || !item) return;
    using GameClient::ItemType;
    if (item->ID == static_cast<int>(ItemType::Coin))
        img->SetSprite(AtlasManager::GetSprite(UIDataDef::Atlas_Icon_Name, "Icon_Coin_1"));
    else if (item->ID == static_cast<int>(ItemType::Diamond))
        img->SetSprite(AtlasManager::GetSprite(UIDataDef::Atlas_Icon_Name, "Icon_Diamond_2"));
    else if (item->Icon)
        img->SetSprite(dynamic_cast<Engine::Sprite*>(item->Icon->Sprite()));
}

void SetUISprite(const Engine::Ref<Engine::Image>& image, const char* sprite) {
    if (Engine::Image* img = image.get()) img->SetSprite(AtlasManager::GetSprite("UI", sprite));
}

// A null currency leaves only the localised suffix.
std::string ShortOf(const GameClient::ItemData* currency) {
    return (currency ? currency->Name : std::string()) + LocalizedUtil::ToLocalized("BIKEBOARD_BUY_1");
}

}  // namespace GameUI::MenuUtil

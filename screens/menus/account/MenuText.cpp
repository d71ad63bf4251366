/*
 * Routes text keys through localisation to the shared tips, and reaches the atlas and the player's
 * settings with null checks in place.
 */
#include "screens/menus/account/MenuText.h"

#include "client/Client.h"
#include "client/records/ModUser.h"
#include "ui/common/Atlas.h"
#include "ui/common/Dialogs.h"
#include "ui/localization/Localization.h"

namespace GameUI::MenuText {

void Tip(const char* key) { CommonTip::Show(LocalizedUtil::ToLocalized(key)); }

void SetSprite(Engine::Image* image, const char* spriteName) {
    if (!image) return;
    // A name the atlas lacks leaves the image's old sprite alone.
    if (Engine::Sprite* sprite = AtlasManager::GetSprite("UI", spriteName)) image->SetSprite(sprite);
}

void Wait(const char* key) { WaittingTip::Show(LocalizedUtil::ToLocalized(key)); }
void EndWait() { WaittingTip::Hide(); }

GameClient::SettingInfo* Setting() {
    // User() is asked only once the client instance exists.
    GameClient::ModUser* user = GameClient::Client::Ins ? GameClient::Client::User() : nullptr;
    return user ? user->UserInfo.Setting.get() : nullptr;
}

}  // namespace GameUI::MenuText

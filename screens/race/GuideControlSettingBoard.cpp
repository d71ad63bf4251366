/*
 * Both buttons pass a mode to one helper, which stores it in the user's settings and then takes a
 * group back off the help layer. The guide is released from OnUIDespawn, not from the buttons, so
 * it goes on however the board leaves.
 */
#include "screens/race/GuideControlSettingBoard.h"

#include "client/Client.h"
#include "client/records/ModUser.h"
#include "client/records/SettingInfo.h"
#include "engine/core/Log.h"
#include "progression/guide/StoryGuides.h"
#include "ui/layers/Layers.h"

namespace GameUI {

namespace {

void SaveControlMode(GameClient::GameControlMode mode) {
    // With no client, user or settings the mode is dropped, but the help layer still goes back, so
    // the tap closes the board.
    GameClient::ModUser* user = GameClient::Client::Ins ? GameClient::Client::User() : nullptr;
    if (GameClient::SettingInfo* setting = user ? user->UserInfo.Setting.get() : nullptr)
        setting->SetControlMode(mode);
    if (ModHelp* help = ModHelp::Ins()) help->Back(false);
}

}  // namespace

const std::vector<std::string>& GuideControlSettingBoard::UIPrefabNames() {
    static const std::vector<std::string> names = {"UI/Dialog/DialogBlackBG", UIPrefabPath};
    return names;
}

GuideControlSettingBoard* GuideControlSettingBoard::Show() {
    ModHelp* help = ModHelp::Ins();
    if (!help) {
        Engine::Debug::LogError("No help layer for the control choice");
        return nullptr;
    }
    // Index 1 is the board's place in UIPrefabNames; the backdrop is 0.
    return help->BoardOf<GuideControlSettingBoard>(help->Cover(UIPrefabNames(), "", false), 1);
}

void GuideControlSettingBoard::OnBtnModeClick() { SaveControlMode(GameClient::GameControlMode::Btn); }

void GuideControlSettingBoard::OnGravityModeClick() { SaveControlMode(GameClient::GameControlMode::GravitySwipe); }

void GuideControlSettingBoard::OnUIDespawn() {
    UIStackBehaviour::OnUIDespawn();
    // The first race may wait for the choice before its lessons.
    if (GameClient::StoryGuide_1_Game* guide = GameClient::StoryGuide_1_Game::Ins) guide->GoNext = true;
}

}  // namespace GameUI

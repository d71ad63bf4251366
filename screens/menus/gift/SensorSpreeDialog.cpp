/*
 * Shows the depth-camera gift and pays it out on a claim, with the gift module holding the rewards
 * and deciding whether they can be taken. Refresh alone writes the amounts and the button, so it
 * runs on spawn, after a claim and when a screen above goes away. A claim passes the camera check,
 * then the module, and ends in the reward dialog.
 */
#include "screens/menus/gift/SensorSpreeDialog.h"

#include "client/ModGame.h"
#include "screens/menus/garage/GarageUtil.h"
#include "screens/menus/rewards/CurrencyDialogs.h"
#include "screens/menus/rewards/RewardDialog.h"
#include "services/sensorgift/ModSensorSpree.h"
#include "ui/common/Dialogs.h"
#include "ui/layers/Layers.h"

namespace GameUI {

using namespace Garage;

SensorSpreeDialog* SensorSpreeDialog::Show() {
    ModMenu* menu = ModMenu::Ins();
    if (!menu) return nullptr;
    // The paths' order fixes the index below: the background is 0, this dialog 1.
    VantorUI::UIGroupPtr group = menu->Overlay({"UI/Dialog/DialogBlackBG", UIPrefabPath}, "");
    return group ? group->Get<SensorSpreeDialog>(1) : nullptr;
}

void SensorSpreeDialog::OnUISpawned() {
    UIStackBehaviour::OnUISpawned();
    Refresh();
}

void SensorSpreeDialog::Refresh() {
    GameClient::ModSensorSpree* gift = GameClient::ModSensorSpree::Current();
    if (gift)
        for (size_t i = 0; i < gift->rewardList.size() && i < Count.size(); ++i)
            SetText(Count[i], std::to_string(gift->rewardList[i].Amount()));
    const bool can = gift && gift->CanReceive();
    if (Engine::Button* b = Btn.get()) b->SetInteractable(can);
    SetText(BtnText,
            Text(can ? "GAMEUI_SENSORSPREEDIALOG_ONUISPAWNED_1" : "GAMEUI_SENSORSPREEDIALOG_ONUISPAWNED"));
}

void SensorSpreeDialog::__GetClick() {
    // Tested before Receive, so a click without a camera leaves the gift unclaimed.
    if (!GameClient::ModGame::HasDepthCamera()) {
        CommonDialog::Show(Text("GAMEUI_SENSORSPREEDIALOG_GETCLICK"),
                           Text("GAMEUI_SENSORSPREEDIALOG_GETCLICK_1"),
                           Text("GAMEUI_SENSORSPREEDIALOG_GETCLICK_2"), [] { QRCodeAdDialog::Show(); });
        return;
    }
    GameClient::ModSensorSpree* gift = GameClient::ModSensorSpree::Current();
    const std::shared_ptr<GameClient::RewardList> rewards = gift ? gift->Receive() : nullptr;
    // A null list and an empty one both count as a refusal.
    if (!rewards || rewards->empty()) {
        Play(SfxType::SFX_Cant);
        return;
    }
    Play(SfxType::SFX_Blink);
    Refresh();
    RewardDialog::Show(*rewards, GoToSee::None);
}

void SensorSpreeDialog::OnBtnBackClick() {
    if (ModMenu* menu = ModMenu::Ins()) menu->Back();
}

}  // namespace GameUI

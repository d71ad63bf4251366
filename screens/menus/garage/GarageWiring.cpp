/*
 * Subscribes the menu screens to the services' events under one key, so the services reach these
 * dialogs only through events.
 */
#include "screens/menus/garage/GarageWiring.h"

#include "screens/menus/gift/SpreeDialogs.h"
#include "screens/menus/shop/ShopBoard.h"
#include "client/Client.h"
#include "services/ServicesEvents.h"

namespace GameUI {

void GarageWiring::Install() {
    using GameClient::ServicesEvents;
    ServicesEvents::SupplyWanted.Subscribe("screens_menus", [](GameClient::IAPType type) { ShopBoard::Show(type); });
    ServicesEvents::FreeSpreeOffered.Subscribe("screens_menus", [](std::shared_ptr<GameClient::SpreeData> pack) {
        // A dialog that does not open cannot report its own end, so the end is reported here in
        // its place.
        if (!FreeSpreeDialog::Show(std::move(pack)))
            if (GameClient::ModSpree* spree = GameClient::Client::Spree())
                spree->OnSpreeShowOver(true, GameClient::SpreeShowState::OverFree);
    });
    ServicesEvents::RMBSpreeOffered.Subscribe("screens_menus", [](std::shared_ptr<GameClient::SpreeData> pack, bool popup) {
        // Only a popup reports an end when it fails to open. `RefuseRMB` is an answer on which
        // `BuyAfterGiftPoint` goes on to buy.
        if (!RMBSpreeDialog::Show(std::move(pack), popup) && popup)
            if (GameClient::ModSpree* spree = GameClient::Client::Spree())
                spree->OnSpreeShowOver(false, GameClient::SpreeShowState::RefuseRMB);
    });
    ServicesEvents::VideoRewardPaid.Subscribe("screens_menus", [](const GameClient::RewardList& rewards) { BuySuccessTip::Show(rewards); });
}

}  // namespace GameUI

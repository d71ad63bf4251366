#pragma once
// The garage's, the shop's and the gift packs' answers to what the services tell: a currency ran
// short (the shop on its tab), a gift-pack point has a free or a real-money pack (their dialogs),
// a video paid rewards (the purchase tip lists them).
namespace GameUI {

struct GarageWiring {
    static void Install();
};

}  // namespace GameUI

#pragma once
// What the services tell the libraries built on them (see engine/core/Fact.h): the login road's
// steps for the UI layer and the menu screens (a request waiting for its server, the login needing
// the player, the game entered or not, the logout), what the services put to the player (a message
// to acknowledge, a question to agree to), and the shop's, gift packs' and videos' turns for the
// menu screens. The services' short notices to the player go
// through the client's (ClientEvents::Notice). Nobody listening means nothing is shown and nothing
// goes on.
#include <functional>
#include <memory>
#include <string>

#include "client/records/Items.h"
#include "engine/core/Fact.h"

namespace GameClient {

class SpreeData;
enum class IAPType;

// The player is asked to agree before the service goes on: the shared two-button dialog's texts
// (already localised) and what agreeing does. Declining does nothing.
struct ConfirmQuestion {
    std::string Title, Content, ConfirmText, CancelText;
    std::function<void()> Confirm;
};

struct ServicesEvents {
    // A request waits for its server (the game server, the platform service): the waiting tip
    // shows; it has its answer.
    static inline Engine::Fact<> Asking{"ServicesEvents.Asking", "services"};
    static inline Engine::Fact<> Answered{"ServicesEvents.Answered", "services"};
    // The login needs the player's account (the login board with its account, register and
    // quick-login pages opens).
    static inline Engine::Fact<> LoginNeeded{"ServicesEvents.LoginNeeded", "services"};
    // The player entered the game: the menu layer goes back one page, and the main board opens.
    static inline Engine::Fact<> EnteredGame{"ServicesEvents.EnteredGame", "services"};
    // Entering the game failed: a title, a text and the confirm text's UI-table key for the player,
    // and what confirming does (the login again).
    static inline Engine::Fact<const std::string& /*title*/, const std::string& /*content*/,
                               const std::string& /*confirmKey*/, std::function<void()> /*onConfirm*/>
        EnterFailed{"ServicesEvents.EnterFailed", "services"};
    // A message the player acknowledges (a payment delivered or refused, an order still open): the
    // shared one-button dialog with a title, a text, the confirm text's UI-table key and what
    // confirming does (may be empty).
    static inline Engine::Fact<const std::string& /*title*/, const std::string& /*content*/,
                               const std::string& /*confirmKey*/, std::function<void()> /*onConfirm*/>
        Alert{"ServicesEvents.Alert", "services"};
    // A question the player agrees to or declines (a paid rename).
    static inline Engine::Fact<const ConfirmQuestion&> ConfirmAsked{"ServicesEvents.ConfirmAsked", "services"};

    // ---- for the menu screens: the shop, the gift packs, the videos ----
    // The player lacks a currency sold on this tab of the shop; a free amount of this currency may
    // be had for a video (the currency dialog reads Client.currencyId).
    static inline Engine::Fact<IAPType> SupplyWanted{"ServicesEvents.SupplyWanted", "services"};
    static inline Engine::Fact<int> FreeCurrencyOffered{"ServicesEvents.FreeCurrencyOffered", "services"};
    // A point's free pack, and its paid pack (as a pop-up of the point when the flag is set), are
    // due now: their dialogs open. Each dialog reports its end through ModSpree::OnSpreeShowOver;
    // with nobody listening the step ends as if it had been closed.
    static inline Engine::Fact<std::shared_ptr<SpreeData>> FreeSpreeOffered{"ServicesEvents.FreeSpreeOffered",
                                                                           "services"};
    static inline Engine::Fact<std::shared_ptr<SpreeData>, bool /*isPopup*/> RMBSpreeOffered{
        "ServicesEvents.RMBSpreeOffered", "services"};
    // A ladder video paid these rewards (the purchase tip lists them).
    static inline Engine::Fact<const RewardList&> VideoRewardPaid{"ServicesEvents.VideoRewardPaid", "services"};

    // The player logs out: the game leaves for this scene; the client is cleared for the next
    // login (a fresh UI root).
    static inline Engine::Fact<const std::string& /*scene*/> LoggingOut{"ServicesEvents.LoggingOut", "services"};
    static inline Engine::Fact<> LoggedOut{"ServicesEvents.LoggedOut", "services"};

    // Alert, or an error line while nothing above listens (the services running alone).
    static void PublishAlert(const std::string& title, const std::string& content, const std::string& confirmKey,
                             std::function<void()> onConfirm);

    static void Reset() { Engine::FactBase::ResetGroup("ServicesEvents"); }
};

}  // namespace GameClient

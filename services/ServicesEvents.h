#pragma once
// Facts the services tell the layers above them, as typed events (see engine/core/Event.h). The UI
// subscribes in its wiring; nobody listening means nothing is shown and nothing goes on.
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace GameClient {

// The player is asked to agree before the service goes on: the shared two-button dialog's texts
// (already localised) and what agreeing does. Declining does nothing.
struct ConfirmQuestion {
    std::string Title, Content, ConfirmText, CancelText;
    std::function<void()> Confirm;
};

struct ServicesEvents {
    static Engine::Event<const ConfirmQuestion&>& ConfirmAsked();
};

}  // namespace GameClient

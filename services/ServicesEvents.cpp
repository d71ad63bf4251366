#include "services/ServicesEvents.h"

namespace GameClient {

Engine::Event<const ConfirmQuestion&>& ServicesEvents::ConfirmAsked() {
    static Engine::Event<const ConfirmQuestion&> event;
    return event;
}

}  // namespace GameClient

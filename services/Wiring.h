#pragma once
// Installs the services' answers to the seams of the client core (resources, the native bridge and
// the device, the login's user, the game server) and of the foundation (the clip loader), and lets
// the login module take over the start-up when the client says it is due. Each answer falls back to
// the seam's stand-in while the module it needs is missing, so a client without a bridge or login
// module still runs.
namespace GameClient {

struct ServicesWiring {
    static void Install();
};

}  // namespace GameClient

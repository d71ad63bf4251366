#pragma once
// Connects the client core's seams and the game-server link's hooks to this subsystem's modules and
// to the configuration. Each connection falls back to the earlier stand-in while the module it needs
// is missing, so a client without a bridge or login module still runs. Installed when the library
// loads; tests call Install again after resetting the seams.
namespace GameClient {

struct ServicesWiring {
    static void Install();
};

}  // namespace GameClient

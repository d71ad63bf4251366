#pragma once
// Installs what the client core answers for the foundation's seams (the player's volumes).
namespace GameClient {

struct ClientWiring {
    static void Install();
};

}  // namespace GameClient

#pragma once
// Keys of the game-server link. They are settings rather than texts baked into a scene component, so
// a build or a test can supply its own; the defaults are what the server expects out of the box.
// Header-only: the local game server shares the defaults without linking the client side.
#include <string>
#include <string_view>

namespace GameClient {

struct GameServerSettings {
    // The pack (request) cipher.
    static constexpr std::string_view DefaultAESKey = "VtrPackKey#2016A";
    static constexpr std::string_view DefaultAESIV = "VtrPackIV#2016AB";
    // The reply cipher, distinct from the pack's.
    static constexpr std::string_view DefaultReplyKey = "VtrReplyKey#2016";
    static constexpr std::string_view DefaultReplyIV = "VtrReplyIV#2016C";

    std::string AESKey{DefaultAESKey};
    std::string AESIV{DefaultAESIV};
    std::string ReplyKey{DefaultReplyKey};
    std::string ReplyIV{DefaultReplyIV};

    // The settings in force; the configuration layer may overwrite them at start.
    static GameServerSettings& Current() {
        static GameServerSettings settings;
        return settings;
    }
    static void Reset() { Current() = GameServerSettings{}; }
};

}  // namespace GameClient

// The local game server as a program: serves on the loopback interface until it has been idle for
// its time-out, then exits.
//
//   vantor_gameserver [--port N] [--idle SECONDS] [--encrypt] [--reply MODE] [--port-file PATH]
//
// MODE: normal, slow, short, not-array, missing, empty, http-error, drop. The first line printed is
// the base address to configure as the game-server address.
#include "tools/gameserver/GameServer.h"
#include "tools/http/PeerMain.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

int main(int argc, char** argv) {
    using VantorTools::GameServerReply;
    VantorTools::GameServerOptions options;
    options.batchHistory = 0;  // nobody reads them here: a long run keeps no request
    GameServerReply mode = GameServerReply::Normal;
    std::string portFile;
    const std::map<std::string, GameServerReply> modes = {{"normal", GameServerReply::Normal},
                                                          {"slow", GameServerReply::Slow},
                                                          {"short", GameServerReply::Short},
                                                          {"not-array", GameServerReply::NotArray},
                                                          {"missing", GameServerReply::MissingElements},
                                                          {"empty", GameServerReply::Empty},
                                                          {"http-error", GameServerReply::HttpError},
                                                          {"drop", GameServerReply::Drop}};

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue) {
            options.port = static_cast<std::uint16_t>(std::atoi(argv[++i]));
        } else if (arg == "--idle" && hasValue) {
            options.idleTimeout = std::chrono::seconds(std::atoi(argv[++i]));
        } else if (arg == "--encrypt") {
            options.encrypt = true;
        } else if (arg == "--reply" && hasValue && modes.count(argv[i + 1])) {
            mode = modes.at(argv[++i]);
        } else if (arg == "--port-file" && hasValue) {
            portFile = argv[++i];
        } else {
            std::cerr << "usage: vantor_gameserver [--port N] [--idle SECONDS] [--encrypt] [--reply MODE] "
                         "[--port-file PATH]\n";
            return 2;
        }
    }
    if (options.idleTimeout.count() <= 0) options.idleTimeout = std::chrono::minutes(10);

    VantorTools::GameServer server(options);
    server.SetReplyMode(mode);
    return VantorTools::ServeUntilStopped(server, "vantor_gameserver", portFile);
}

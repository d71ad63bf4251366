// The local lobby and room servers as a program: serves on the loopback interface until idle for
// its time-out, then exits.
//
//   vantor_roomserver [--lobby-port N] [--rooms N] [--idle SECONDS] [--port-file PATH]
//                     [--swallow-pongs] [--reply-delay MILLISECONDS]
//
// The first line printed is the lobby address ("127.0.0.1:port", the game's PvpURL); the port
// file holds the lobby port and then each room server's port, one a line.
#include "tools/roomserver/RoomServer.h"

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    VantorTools::RoomServerOptions options;
    std::string portFile;
    bool swallow = false;
    int replyDelay = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--lobby-port" && hasValue) {
            options.lobbyPort = static_cast<std::uint16_t>(std::atoi(argv[++i]));
        } else if (arg == "--rooms" && hasValue) {
            options.roomServers = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--idle" && hasValue) {
            options.idleTimeout = std::chrono::seconds(std::max(1, std::atoi(argv[++i])));
        } else if (arg == "--port-file" && hasValue) {
            portFile = argv[++i];
        } else if (arg == "--swallow-pongs") {
            swallow = true;
        } else if (arg == "--reply-delay" && hasValue) {
            replyDelay = std::max(0, std::atoi(argv[++i]));
        } else {
            std::cerr << "usage: vantor_roomserver [--lobby-port N] [--rooms N] [--idle SECONDS] [--port-file PATH] "
                         "[--swallow-pongs] [--reply-delay MILLISECONDS]\n";
            return 2;
        }
    }
    VantorTools::RoomServer server(options);
    std::string error;
    if (!server.Start(&error)) {
        std::cerr << "vantor_roomserver: " << error << "\n";
        return 1;
    }
    server.SetSwallowPongs(swallow);
    if (replyDelay > 0) server.DelayNextReplies(INT_MAX, std::chrono::milliseconds(replyDelay));
    std::cout << "127.0.0.1:" << server.LobbyPort() << std::endl;
    if (!portFile.empty()) {
        std::ofstream out(portFile);
        out << server.LobbyPort() << "\n";
        for (auto port : server.RoomPorts()) out << port << "\n";
    }
    server.Wait();
    return 0;
}

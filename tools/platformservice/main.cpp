// The local platform service as a program: serves on the loopback interface until it has been idle
// for its time-out, then exits.
//
//   vantor_platformservice [--port N] [--idle SECONDS] [--heartbeat SECONDS] [--port-file PATH]
//
// The first line printed is the base address to configure as the platform-service address.
#include "tools/platformservice/PlatformService.h"
#include "tools/http/PeerMain.h"

#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    VantorTools::PlatformServiceOptions options;
    std::string portFile;
    std::optional<int> heartbeat = 60;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue) {
            options.port = static_cast<std::uint16_t>(std::atoi(argv[++i]));
        } else if (arg == "--idle" && hasValue) {
            options.idleTimeout = std::chrono::seconds(std::atoi(argv[++i]));
        } else if (arg == "--heartbeat" && hasValue) {
            const int seconds = std::atoi(argv[++i]);
            heartbeat = seconds > 0 ? std::optional<int>(seconds) : std::nullopt;
        } else if (arg == "--port-file" && hasValue) {
            portFile = argv[++i];
        } else {
            std::cerr << "usage: vantor_platformservice [--port N] [--idle SECONDS] [--heartbeat SECONDS] "
                         "[--port-file PATH]\n";
            return 2;
        }
    }
    if (options.idleTimeout.count() <= 0) options.idleTimeout = std::chrono::minutes(10);

    VantorTools::PlatformService service(options);
    service.SetHeartbeat(heartbeat);
    return VantorTools::ServeUntilStopped(service, "vantor_platformservice", portFile);
}

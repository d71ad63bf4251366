#pragma once
// The end of a local peer's main: start it, print its base address (the first line of output),
// write its port to the port file when one was named, and serve until it stops.
#include <fstream>
#include <iostream>
#include <string>

namespace VantorTools {

template <class Peer>
int ServeUntilStopped(Peer& peer, const char* program, const std::string& portFile) {
    std::string error;
    if (!peer.Start(&error)) {
        std::cerr << program << ": " << error << "\n";
        return 1;
    }
    std::cout << peer.BaseUrl() << std::endl;
    if (!portFile.empty()) std::ofstream(portFile) << peer.Port() << "\n";
    peer.Wait();
    return 0;
}

}  // namespace VantorTools

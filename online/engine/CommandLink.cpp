/*
 * The link without a server answers a connect request with a warning only.
 */
#include "online/engine/CommandLink.h"

#include "engine/core/Log.h"

namespace ClientEngine {

void OfflineLink::Connect(const std::string& host, int port) {
    Engine::Debug::LogWarning("No network session to connect " + host + ":" + std::to_string(port));
}

}  // namespace ClientEngine

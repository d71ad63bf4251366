/*
 * Hands loading progress and player notices to their listeners, or to the log when there are none.
 */
#include "client/ClientEvents.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace GameClient {

void ClientEvents::PublishLoading(const std::string& text, float progress, bool showHint) {
    if (!Loading.empty()) {
        Loading(text, progress, showHint);
        return;
    }
    char buf[32];
    // The hint flag is left out of the log line: 0.5 without text gives "[LoadingBoard] 0.5000".
    std::snprintf(buf, sizeof buf, "%.4f", progress);
    Engine::Debug::Log("[LoadingBoard] " + std::string(buf) + (text.empty() ? "" : " " + text));
}

void ClientEvents::PublishNotice(const std::string& text) {
    if (!Notice.empty())
        Notice(text);
    else
        Engine::Debug::LogWarning("[Tip] " + text);
}

}  // namespace GameClient

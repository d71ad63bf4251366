/*
 * Passes an alert to the subscribers of the Alert fact; with none, title and content go to the
 * error log and onConfirm never runs.
 */
#include "services/ServicesEvents.h"

#include "engine/core/Log.h"

namespace GameClient {

void ServicesEvents::PublishAlert(const std::string& title, const std::string& content, const std::string& confirmKey,
                                  std::function<void()> onConfirm) {
    if (Alert.empty())
        Engine::Debug::LogError("[CommonDialog] " + title + (content.empty() ? "" : ": " + content));
    else
        Alert(title, content, confirmKey, std::move(onConfirm));
}

}  // namespace GameClient

/*
 * Keeps listeners in two maps of chains, one that ResetData clears and one that it leaves alone,
 * and runs them synchronously in the sender's call. SendEvent fixes the order of the lookups, and
 * InvokeListener does each one behind its own exception barrier.
 */
#include "client/ModEventManager.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace GameClient {

void ModEventManager::SendEvent(EventEnum eventType, const EventArgs& args) {
    if (eventType == EventEnum::None || eventType == EventEnum::AllEvent) return;
    InvokeListener(systemListener, eventType, eventType, args);
    InvokeListener(systemListener, EventEnum::AllEvent, eventType, args);
    InvokeListener(normalListener, eventType, eventType, args);
    InvokeListener(normalListener, EventEnum::AllEvent, eventType, args);
}

// `key` picks the chain and `e` is what its listeners receive, so a listener of AllEvent still
// learns which event was sent.
void ModEventManager::InvokeListener(const ListenerMap& map, EventEnum key, EventEnum e, const EventArgs& args) {
    auto it = map.find(key);
    if (it == map.end() || it->second.empty()) return;
    // A copy: a listener may add or remove listeners, or send further events, while it runs.
    const EventChain chain = it->second;
    try {
        chain(e, args);
    } catch (const std::exception& ex) {
        Engine::Debug::LogError("[EventManager] Listener of event " + std::to_string(static_cast<int>(e)) +
                                " failed: " + ex.what());
    } catch (...) {
        Engine::Debug::LogError("[EventManager] Listener of event " + std::to_string(static_cast<int>(e)) +
                                " failed");
    }
}

void ModEventManager::AddListener(EventEnum eventType, EventListener callback) {
    normalListener[eventType].Add(std::move(callback));
}

void ModEventManager::RemoveListener(EventEnum eventType, const EventListener& callback) {
    // Uses find, not operator[], so that removing from an event without listeners adds no empty
    // chain.
    if (auto it = normalListener.find(eventType); it != normalListener.end()) it->second.Remove(callback);
}

void ModEventManager::AddSysListener(EventEnum eventType, EventListener callback) {
    systemListener[eventType].Add(std::move(callback));
}

void ModEventManager::RemoveSysListener(EventEnum eventType, const EventListener& callback) {
    if (auto it = systemListener.find(eventType); it != systemListener.end()) it->second.Remove(callback);
}

// A listener may cause this in mid-delivery: the running chain is a copy, and later lookups find
// no normal listeners.
void ModEventManager::ResetData() { normalListener.clear(); }

}  // namespace GameClient

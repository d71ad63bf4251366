#pragma once
// What the player's records ask of the client host: marking a module dirty, sending an event, the
// user record and Misc values. The records' text helpers are in RecordTexts.h, the table and owned
// map helpers in RecordTables.h.
#include <string>

#include "client/Client.h"
#include "client/ModEventManager.h"
#include "client/ModSystem.h"

namespace GameClient {

class UserInfo;

// Marks the module of that slot for saving; nothing when there is no client or no such module.
void MarkDirty(ModuleSlot slot);
// Sends on the event bus; nothing when there is no client or no event manager.
void SendGameEvent(EventEnum e, const EventArgs& args);
// The record of the user module (std::logic_error when there is none).
UserInfo& CurrentUser();

template <class T>
T Misc(const std::string& key) {
    return Client::System()->GetMiscValue<T>(key);
}

}  // namespace GameClient

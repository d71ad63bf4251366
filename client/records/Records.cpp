/*
 * Connects the records to the client's modules: saving and events quietly do nothing without a
 * client, while the user record is required.
 */
#include "client/records/Records.h"

#include <stdexcept>

#include "client/records/ModUser.h"

namespace GameClient {

void MarkDirty(ModuleSlot slot) {
    if (!Client::Ins) return;
    if (ClientModule* m = Client::Ins->GetModule(slot)) m->SaveData();
}

void SendGameEvent(EventEnum e, const EventArgs& args) {
    if (!Client::Ins || !Client::Ins->HasModule(ModuleSlot::EventMgr)) return;
    Client::EventMgr()->SendEvent(e, args);
}

UserInfo& CurrentUser() {
    ModUser* user = Client::Ins ? Client::User() : nullptr;
    // The result is a reference, so absence cannot be returned as null.
    if (!user) throw std::logic_error("there is no user module");
    return user->UserInfo;
}

}  // namespace GameClient

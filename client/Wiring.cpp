#include "client/Wiring.h"

#include "client/Client.h"
#include "client/records/ModUser.h"
#include "client/records/SettingInfo.h"
#include "foundation/FoundationSeams.h"

namespace GameClient {

namespace {

// The settings record's volume; 1 while there is no user or no settings yet.
float UserVolume(float (SettingInfo::*volume)() const) {
    ModUser* user = Client::Ins && Client::Ins->HasModule(ModuleSlot::User) ? Client::User() : nullptr;
    const auto& setting = user ? user->UserInfo.Setting : nullptr;
    return setting ? ((*setting).*volume)() : 1.0f;
}

}  // namespace

void ClientWiring::Install() {
    using Vantor::Foundation::FoundationSeams;
    FoundationSeams::UserMusicVolume.Install([] { return UserVolume(&SettingInfo::MusicVolume); });
    FoundationSeams::UserSfxVolume.Install([] { return UserVolume(&SettingInfo::SfxVolume); });
}

}  // namespace GameClient

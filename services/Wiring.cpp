#include "services/Wiring.h"

#include "client/Client.h"
#include "client/ClientSeams.h"
#include "client/ModConfig.h"
#include "client/ModSystem.h"
#include "services/login/ModLogin.h"
#include "services/native/ModNative.h"
#include "services/net/GameServerHooks.h"
#include "services/net/Interface.h"
#include "services/net/WebManager.h"

namespace GameClient {

namespace {

bool HasNative() { return Client::Ins && Client::Native(); }
ModLogin* Login() { return Client::Ins ? Client::Login() : nullptr; }
ModConfig* Config() { return Client::Ins ? Client::Config() : nullptr; }

// The first of `module` present: the module's answer, else the earlier stand-in's.
template <class R>
std::function<R()> Prefer(bool (*present)(), R (*fromModule)(), std::function<R()> fallback) {
    return [=] { return present() ? fromModule() : fallback(); };
}

}  // namespace

void ServicesWiring::Install() {
    // The link's own stand-ins may not be in place yet while the library loads.
    if (!GameServerHooks::ManagerURL) GameServerHooks::Reset();
    ClientSeams::DeviceId = Prefer<std::string>(HasNative, &ModNative::GetDeviceID, ClientSeams::DeviceId);
    ClientSeams::ChannelName = Prefer<std::string>(HasNative, &ModNative::GetChannelName, ClientSeams::ChannelName);
    ClientSeams::CountryId = Prefer<RegionEnum>(HasNative, &ModNative::GetCountryID, ClientSeams::CountryId);
    ClientSeams::PkgType = Prefer<std::string>(HasNative, &ModNative::GetPkgType, ClientSeams::PkgType);
    ClientSeams::DeviceInfo = Prefer<JObjectRef>(HasNative, &ModNative::GetDeviceInfo, ClientSeams::DeviceInfo);

    ClientSeams::LoginUserId = [fallback = ClientSeams::LoginUserId] {
        ModLogin* login = Login();
        return login ? login->UserID() : fallback();
    };
    // The game server is there once the queue component is.
    ClientSeams::GetServerInfo = [fallback = ClientSeams::GetServerInfo](int channel, int version, int province,
                                                                          int city, int network,
                                                                          std::function<void(bool)> onDone) {
        if (WebManager::Ins)
            Interface::GetServerInfo(channel, version, province, city, network, std::move(onDone));
        else
            fallback(channel, version, province, city, network, std::move(onDone));
    };
    ClientSeams::SystemSaveData = [fallback = ClientSeams::SystemSaveData](
                                      const std::string& uid, const std::string& mod, const std::string& data,
                                      std::function<void(bool)> onDone) {
        if (WebManager::Ins)
            Interface::SystemSaveData(uid, mod, data, std::move(onDone));
        else
            fallback(uid, mod, data, std::move(onDone));
    };

    GameServerHooks::ManagerURL = [fallback = GameServerHooks::ManagerURL] {
        ModConfig* config = Config();
        return config ? config->ManagerURL : fallback();
    };
    GameServerHooks::Log = [fallback = GameServerHooks::Log] {
        ModConfig* config = Config();
        return config ? config->Log : fallback();
    };
    GameServerHooks::UserID = [fallback = GameServerHooks::UserID] {
        ModLogin* login = Login();
        return login ? login->UserID() : fallback();
    };
    GameServerHooks::ApplyServerSwitches = [fallback = GameServerHooks::ApplyServerSwitches](const ServerSwitches& s) {
        ModConfig* c = Config();
        if (!c) return fallback(s);
        c->ApplyServerSwitches(s);
    };
    GameServerHooks::UpdateServerTime = [fallback = GameServerHooks::UpdateServerTime](int64_t seconds) {
        if (Client::Ins && Client::System())
            Client::System()->UpdateServerTime(seconds);
        else
            fallback(seconds);
    };
}

namespace {
[[maybe_unused]] const bool kInstalled = (ServicesWiring::Install(), true);
}

}  // namespace GameClient

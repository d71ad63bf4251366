#include "services/Wiring.h"

#include <exception>

#include "client/Client.h"
#include "client/ClientEvents.h"
#include "client/ClientSeams.h"
#include "client/ModConfig.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "foundation/FoundationSeams.h"
#include "services/ServicesSeams.h"
#include "services/analytics/ModAnalytics.h"
#include "services/login/ModLogin.h"
#include "services/native/ModNative.h"
#include "services/net/Interface.h"
#include "services/net/WebManager.h"
#include "services/platform/LumoCenter.h"
#include "services/resources/UResources.h"
#include "services/resources/UpdaterLog.h"

namespace GameClient {

namespace {

ModNative* Native() { return Client::Ins ? Client::Native() : nullptr; }
ModLogin* Login() { return Client::Ins ? Client::Login() : nullptr; }

// The native module's answer while there is one, else the seam's stand-in.
template <class R>
void FromNative(Seam<R()>& seam, R (*answer)()) {
    seam.Install([&seam, answer] { return Native() ? answer() : seam.standIn()(); });
}

// A downloaded file that cannot be read must not stop the client's start: it is logged and the
// built-in resource is used, as for a file that is not a bundle.
template <class L, class F>
Engine::Object* LoadOrBuiltIn(const std::string& path, const Engine::TypeInfo& type, L&& load, F&& builtIn) {
    try {
        return load(path, type);
    } catch (const std::exception& e) {
        Vantor::Update::UpdaterLog::LogError("can't load " + path + " from the download folder (" + e.what() +
                                             "); the built-in resource is used");
        return builtIn();
    }
}

void InstallResources() {
    using Vantor::Update::UResources;
    ClientSeams::LoadText.Install([](const std::string& path) -> std::optional<std::string> {
        Engine::Object* o = LoadOrBuiltIn(
            path, Engine::TextAsset::StaticType(),
            [](const std::string& p, const Engine::TypeInfo& t) { return ServicesSeams::LoadTextAsset(p, t); },
            [&]() -> Engine::Object* { return Engine::Resources::Load<Engine::TextAsset>(path); });
        if (auto* text = dynamic_cast<Engine::TextAsset*>(o)) return text->text();
        return std::nullopt;
    });
    ClientSeams::LoadTexture.Install([](const std::string& path) {
        return LoadOrBuiltIn(
            path, Engine::Object::StaticType(),
            [](const std::string& p, const Engine::TypeInfo& t) { return UResources::Load(p, t); },
            [&]() -> Engine::Object* { return Engine::Resources::Load(path, Engine::Object::StaticType()); });
    });
    ClientSeams::RequestScene.Install([](const std::string& sceneName) {
        try {
            return UResources::ReqScene(sceneName);
        } catch (const std::exception& e) {
            Vantor::Update::UpdaterLog::LogError("can't prepare the scene " + sceneName +
                                                 " from the download folder (" + e.what() + ")");
            return Engine::SceneManager::SceneExists(sceneName);
        }
    });
    // A downloaded clip replaces the built-in one; the engine's clips are not among the resources
    // the facade loads by type, so without a download the engine's loader reads the clip.
    Vantor::Foundation::FoundationSeams::LoadClip.Install([](std::string_view path) -> Engine::AudioClip* {
        using Vantor::Update::ResManager;
        if (ResManager::Ins()->DownloadedFiles().count(ResManager::BundleFileName(path))) {
            try {
                if (auto* clip = UResources::Load<Engine::AudioClip>(path)) return clip;
            } catch (const std::exception& e) {
                Vantor::Update::UpdaterLog::LogError("can't load the clip " + std::string(path) + " (" + e.what() + ")");
            }
        }
        return Engine::AudioClip::Load(path);
    });
}

}  // namespace

void ServicesWiring::Install() {
    InstallResources();

    ClientSeams::NativeInit.Install([](std::function<void()> onReady) {
        ModNative* native = Native();
        if (native) native->Init(std::move(onReady));
        return native != nullptr;
    });
    FromNative(ClientSeams::DeviceId, &ModNative::GetDeviceID);
    FromNative(ClientSeams::ChannelName, &ModNative::GetChannelName);
    FromNative(ClientSeams::CountryId, &ModNative::GetCountryID);
    FromNative(ClientSeams::PkgType, &ModNative::GetPkgType);
    FromNative(ClientSeams::DeviceInfo, &ModNative::GetDeviceInfo);

    // The platform client: its addresses, asked as the configuration is read again; its remote
    // values go into the client's configuration as they arrive (loaded or refreshed). The analytics
    // module starts it once the bridge has answered, before the login.
    using Vantor::LumoCenter::LumoCenter;
    ClientSeams::CheckUpdateURL.Install([] { return LumoCenter::HasService() ? LumoCenter::CheckUpdateURL() : std::string(); });
    ClientSeams::FeedbackURL.Install([] { return LumoCenter::HasService() ? LumoCenter::FeedBackURL() : std::string(); });
    static int configListener = -1;  // one listener however often the wiring runs
    if (configListener >= 0) LumoCenter::OnConfigInited.Remove(configListener);
    configListener = LumoCenter::OnConfigInited.Add([](JObjectRef remote) {
        if (Client::Ins && Client::Ins->HasModule(ModuleSlot::Config)) Client::Config()->UpdateServerConfig(remote);
    });
    ClientEvents::BridgeReady.Subscribe("services", [] {
        if (ModAnalytics* analytics = ModAnalytics::Current()) analytics->Init();
    });
    // The login takes over the start-up once the bridge has answered.
    ClientEvents::LoginDue.Subscribe("services", [] {
        if (ModLogin* login = Login()) {
            login->Init();
            login->Login();
        }
    });
    ClientSeams::LoginUserId.Install([] {
        ModLogin* login = Login();
        return login ? login->UserID() : ClientSeams::LoginUserId.standIn()();
    });
    ClientSeams::LoginNickname.Install([] {
        ModLogin* login = Login();
        return login ? login->NickName : std::string();
    });

    // The game server is there once the queue component is.
    ClientSeams::GetServerInfo.Install([](int channel, int version, int province, int city, int network,
                                          std::function<void(bool)> onDone) {
        if (WebManager::Ins)
            Interface::GetServerInfo(channel, version, province, city, network, std::move(onDone));
        else
            ClientSeams::GetServerInfo.standIn()(channel, version, province, city, network, std::move(onDone));
    });
    ClientSeams::SystemSaveData.Install([](const std::string& uid, const std::string& mod, const std::string& data,
                                           std::function<void(bool)> onDone) {
        if (WebManager::Ins)
            Interface::SystemSaveData(uid, mod, data, std::move(onDone));
        else
            ClientSeams::SystemSaveData.standIn()(uid, mod, data, std::move(onDone));
    });
}

}  // namespace GameClient

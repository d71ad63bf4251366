/*
 * Takes the client from scene load to the menu and keeps the table through which the modules are
 * reached. Awake claims the single instance and collects the modules; Start waits for the native
 * bridge, whose answer leads to a login and then to StartInit. Init runs InitData and then
 * InitInfo, which call the modules one per frame and pass errors on through the shared `exception`
 * member instead of throwing. Reset stops the coroutines, empties the modules and clears Inited,
 * after which StartInit can run again.
 */
#include "client/Client.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "client/ClientEvents.h"
#include "client/DataDef.h"
#include "client/ModConfig.h"
#include "client/ModEventManager.h"
#include "client/ModHint.h"
#include "client/ModIcon.h"
#include "client/ModLocalization.h"
#include "client/ModScene.h"
#include "client/ModSystem.h"
#include "client/ModWords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "foundation/FoundationSeams.h"

namespace GameClient {

using Engine::Debug;

// The index is the ModuleSlot value, so each name must stand where its slot stands in the enum:
// index 1 is Config, "GameClient.ModConfig". With too few names this still compiles, and the last
// slots get empty names.
const std::array<std::string_view, Client::ModuleCount>& Client::ModuleTypeNames() {
    static constexpr std::array<std::string_view, ModuleCount> names{
        "GameClient.ModNative",       "GameClient.ModConfig",       "GameClient.ModLocalization",
        "GameClient.ModSystem",       "GameClient.ModLogin",        "GameClient.ModNetwork",
        "GameClient.ModIcon",         "GameClient.ModItem",         "GameClient.ModSetting",
        "GameClient.ModTask",         "GameClient.ModScene",        "GameClient.ModGame",
        "GameClient.ModStamina",      "GameClient.ModEventManager", "GameClient.ModHero",
        "GameClient.ModBike",         "GameClient.ModProp",         "GameClient.ModWeapon",
        "GameClient.ModMatch",        "GameClient.ModNickName",     "GameClient.ModOnline",
        "GameClient.ModChampionship", "GameClient.ModGuide",        "GameClient.ModSpree",
        "GameClient.ModUser",         "GameClient.ModSign",         "GameClient.ModSensorSpree",
        "GameClient.ModStory",        "GameClient.ModAnalytics",    "GameClient.ModHint",
        "GameClient.ModWords",        "GameClient.ModChallenge",    "GameClient.ModRank",
        "GameClient.ModAds",          "GameClient.ModIAP"};
    return names;
}

// Throws instead of returning null, so code that may run before Awake or after OnDestroy must test
// Ins first, as Log does.
Client& Client::Instance() {
    if (!Ins) throw std::logic_error("Client has not been created");
    return *Ins;
}

// Defined here because the downcast from ClientModule needs the complete module types, which the
// header only forward-declares.
ModConfig* Client::Config() { return Get<ModConfig>(ModuleSlot::Config); }
ModLocalization* Client::Localization() { return Get<ModLocalization>(ModuleSlot::Localization); }
ModSystem* Client::System() { return Get<ModSystem>(ModuleSlot::System); }
ModIcon* Client::Icon() { return Get<ModIcon>(ModuleSlot::Icon); }
ModScene* Client::Scene() { return Get<ModScene>(ModuleSlot::Scene); }
ModEventManager* Client::EventMgr() { return Get<ModEventManager>(ModuleSlot::EventMgr); }
ModHint* Client::Hint() { return Get<ModHint>(ModuleSlot::Hint); }
ModWords* Client::Words() { return Get<ModWords>(ModuleSlot::Words); }

// Ins is tested first because Config() throws without a client, and the slot next because Config()
// may return null.
void Client::Log(const std::string& content) {
    if (Ins && Ins->HasModule(ModuleSlot::Config) && Config()->Log) Debug::Log(content);
}

void Client::LogError(const std::string& content) {
    if (Ins && Ins->HasModule(ModuleSlot::Config) && Config()->Log) Debug::LogError(content);
}

std::string Client::ErrorText(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

void Client::Awake() {
    Engine::DontDestroyOnLoad(this);
    // A second client stays in place but inert: duplicate_ makes Start and StartInit return at
    // once, and Ins keeps pointing at the first.
    if (Ins && Ins != this && Ins->IsAlive()) {
        Debug::LogError("Client has been created mutiple times!");
        duplicate_ = true;
        return;
    }
    Ins = this;
    Inited = false;
    // InitData overwrites DbFileName with the converted path, so the configured name is kept as
    // the base for each later start-up.
    configuredDbName_ = DbFileName;
    FindModules();
    InitClient();
}

// Fills modules_ by slot, null where a module is missing, and modulesList without gaps in slot
// order. After a gap the two indices differ, so a list position must not be used as a slot.
void Client::FindModules() {
    modulesList.clear();
    modules_.fill(nullptr);
    const auto candidates = gameObject()->GetComponentsInChildren<ClientModule>(true);
    for (int slot = 0; slot < ModuleCount; ++slot) {
        const std::string_view typeName = ModuleTypeNames()[slot];
        const Engine::TypeInfo* type = Engine::TypeRegistry::Find(typeName);
        ClientModule* found = nullptr;
        if (type && type->name == typeName)
            for (ClientModule* m : candidates)
                if (m->GetType().Is(*type)) {
                    found = m;
                    break;
                }
        if (!found) {
            Debug::LogError("Client module [" + std::string(typeName) + "] missing!");
            continue;
        }
        // A component whose type derives from another module's type can match two slots; listing
        // it twice would initialise it twice.
        if (std::find(modulesList.begin(), modulesList.end(), found) != modulesList.end()) {
            Debug::LogError("Client module [" + std::string(typeName) + "] is already exist!");
            continue;
        }
        modules_[slot] = found;
        modulesList.push_back(found);
    }
    Debug::Log("[Client] " + std::to_string(modulesList.size()) + " of " + std::to_string(ModuleCount) +
               " client modules present");
}

void Client::InitClient() {
    try {
        // The configuration comes first, and if it throws, the localization is skipped as well.
        if (HasModule(ModuleSlot::Config)) Config()->InitConfig();
        if (HasModule(ModuleSlot::Localization)) Localization()->InitLocalization();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("[Client] Configuration not loaded: ") + e.what());
        // Kept as the start-up's failure, so that an unattended run can end with it.
        exception = std::make_exception_ptr(std::runtime_error(std::string("the configuration did not load: ") + e.what()));
    }
}

void Client::Start() {
    if (duplicate_) return;
    Engine::Ref<Client> self(this);
    auto ready = [self] {
        if (Client* c = self.get()) c->OnNativeReady();
    };
    // When NativeInit returns false the callback is run from here, one frame later, so the
    // start-up goes on without it.
    if (!ClientSeams::NativeInit(ready)) StartRoutine(AnswerNextFrame(ready));
}

Engine::Routine Client::AnswerNextFrame(std::function<void()> callback) {
    co_await Engine::NextFrame{};
    callback();
}

void Client::OnNativeReady() {
    Debug::Log("[Client] Native bridge ready");
    ClientEvents::BridgeReady();
    // A login module with nobody listening to LoginDue would leave the start-up waiting here, so
    // the device login steps in for that case too.
    if (HasModule(ModuleSlot::Login) && !ClientEvents::LoginDue.empty())
        ClientEvents::LoginDue();
    else
        SingleDeviceLogin();
}

void Client::SingleDeviceLogin() {
    const std::string uid = ClientSeams::DeviceId();
    // Stored before StartInit, because in single mode the modules build the keys of their saved
    // texts from this id.
    Engine::PlayerPrefs::SetString(std::string(DataDef::UidSaveKey), uid);
    Engine::PlayerPrefs::Save();
    Debug::Log("[Client] Logged in with the device id (single-player)");
    StartInit([](std::exception_ptr error) {
        if (error)
            Debug::LogError("[Client] Entering the game failed: " + ErrorText(error));
        else
            Debug::Log("[Client] Entered the game");
    });
}

void Client::StartInit(InitCallback onDone) {
    // A request turned away here or below never gets its onDone. After a failed run Inited is
    // still false, so a later request starts over.
    if (duplicate_ || Inited) return;
    if (initRoutine_.IsRunning()) {
        Debug::LogWarning("[Client] Start-up already running; the second request is ignored");
        return;
    }
    initRoutine_ = StartRoutine(Init(std::move(onDone)));
}

void Client::ShowProgress(float progress) {
    char pct[16];
    // Pads to two digits: 0.05 becomes "05%" and 0.18 becomes "18%".
    std::snprintf(pct, sizeof pct, "%02ld%%", std::lround(progress * 100.0f));
    ClientEvents::PublishLoading(
        Vantor::Foundation::FoundationSeams::ToLocalized("GAMECLIENT_CLIENT_INITDATA") + pct, progress, false);
}

void Client::CloseDatabase() {
    if (db) db->Close();
    db.reset();
}

Engine::Routine Client::Init(InitCallback onDone) {
    ClientEvents::PublishLoading("", 0.0f, false);
    Debug::Log("[Client] Init Start !");
    // An error left from an earlier run would otherwise end this one at the first check.
    exception = nullptr;
    co_await InitData();
    if (exception) {
        if (onDone) onDone(exception);
        co_return;
    }
    co_await InitInfo();
    if (exception) {
        if (onDone) onDone(exception);
        co_return;
    }
    Inited = true;
    if (HasModule(ModuleSlot::EventMgr)) EventMgr()->SendEvent(EventEnum::System_ClientInited, {});
    Debug::Log("[Client] Init End !");
    const std::string menu(DataDef::MenuBG_Scene);
    ClientSeams::RequestScene(menu);
    Engine::SceneManager::LoadScene(menu);
    co_await Engine::NextFrame{};
    Debug::Log("[Client] Scene " + Engine::SceneManager::GetActiveScene().name() + " active");
    if (onDone) onDone(nullptr);
    // Sent a second time, a frame after the menu scene was requested; a listener present for both
    // must bear being called twice.
    if (HasModule(ModuleSlot::EventMgr)) EventMgr()->SendEvent(EventEnum::System_ClientInited, {});
}

Engine::Routine Client::InitData() {
    ShowProgress(0.05f);
    DbFileName = HasModule(ModuleSlot::Localization) ? Localization()->ConvertAssetPath(configuredDbName_)
                                                     : configuredDbName_;
    const bool logOn = HasModule(ModuleSlot::Config) && Config()->Log;
    db = std::make_unique<Vantor::Data::SQLite::DBUtil>(DbFileName, std::nullopt, logOn);
    db->PersistentDataPath = Engine::Application::persistentDataPath();
    try {
        if (!db->Open()) throw std::runtime_error("the game-data database \"" + DbFileName + "\" did not open");
        Debug::Log("[Client] Database " + DbFileName + " open");
    } catch (...) {
        // Kept and not rethrown, so that the coroutine still reaches CloseDatabase and Init can
        // hand the error to onDone.
        exception = std::current_exception();
        Debug::LogError("[Client] " + ErrorText(exception));
    }
    if (!exception) {
        ShowProgress(0.10f);
        co_await Engine::NextFrame{};
        const size_t n = modulesList.size();
        for (size_t k = 1; k <= n; ++k) {
            ClientModule* m = modulesList[k - 1];
            try {
                // A module must take all it needs from the tables in this call: the database is
                // closed right after the loop.
                m->InitData(*db->dbAccess);
            } catch (...) {
                exception = std::current_exception();
            }
            if (exception) break;
            // Covers 10% to 50%: with 35 modules the seventh gives 7 / 35 * 0.4 + 0.1 = 0.18, and
            // the last gives 0.5, where InitInfo goes on.
            ShowProgress(static_cast<float>(k) / static_cast<float>(n) * 0.4f + 0.1f);
            co_await Engine::NextFrame{};
        }
    }
    CloseDatabase();
    if (exception)
        Debug::LogError("[Client] Data not inited ! " + ErrorText(exception));
    else
        Debug::Log("[Client] Data inited !");
    const int channel = HasModule(ModuleSlot::Config) ? Config()->ChannelID : 0;
    const int version = HasModule(ModuleSlot::Config) ? Config()->VersionCode : 0;
    // The start-up does not wait for this answer, which is only logged.
    ClientSeams::GetServerInfo(channel, version, 999998, 999999, 0, [](bool ok) {
        Debug::Log(std::string("[Client] Get Server Info :") + (ok ? "True" : "False"));
    });
    co_await Engine::NextFrame{};
}

Engine::Routine Client::InitInfo() {
    ShowProgress(0.5f);
    const size_t n = modulesList.size();
    for (size_t k = 1; k <= n; ++k) {
        ClientModule* m = modulesList[k - 1];
        try {
            m->ReadData(infoJson);
        } catch (...) {
            exception = std::current_exception();
        }
        if (exception) break;
        // Covers 50% to 80%: the seventh of 35 modules gives 0.2 * 0.3 + 0.5 = 0.56.
        ShowProgress(static_cast<float>(k) / static_cast<float>(n) * 0.3f + 0.5f);
        co_await Engine::NextFrame{};
    }
    if (exception)
        Debug::LogError("[Client] Info not inited ! " + ErrorText(exception));
    else
        Debug::Log("[Client] Info inited !");
    co_await Engine::NextFrame{};
    ShowProgress(0.99f);
    co_await Engine::NextFrame{};
}

Engine::Routine Client::ReloadInfo() {
    // InitInfo tests this member after each module, so an old error would stop the reload after
    // the first one.
    exception = nullptr;
    co_await InitInfo();
}

void Client::SetInfoJson(JObjectRef info) {
    infoJson = std::move(info);
    // Before the start-up is done the object is only stored; InitInfo reads it when its turn
    // comes.
    if (!Inited) return;
    ResetInfo();
    // The records are empty now: a save still pending would write them over the server's copy, so
    // they are read again from the new info object before anything is saved.
    for (ClientModule* m : modulesList) m->CancelPendingSave();
    StopRoutine(reloadRoutine_);
    reloadRoutine_ = StartRoutine(ReloadInfo());
}

// The coroutines are stopped first, so that none resumes over emptied records. A stopped InitData
// never reaches its own CloseDatabase, hence the call here, and a stopped Init never calls its
// onDone.
void Client::Reset() {
    StopRoutine(initRoutine_);
    StopRoutine(reloadRoutine_);
    ResetInfo();
    ResetData();
    CloseDatabase();
    Inited = false;
}

void Client::ResetInfo() {
    // Backwards, so that a module is emptied before those set up ahead of it, on which it may
    // depend.
    for (auto it = modulesList.rbegin(); it != modulesList.rend(); ++it) (*it)->ResetInfo();
    Debug::Log("[Client] Reset Info !");
}

void Client::ResetData() {
    for (auto it = modulesList.rbegin(); it != modulesList.rend(); ++it) (*it)->ResetData();
    Debug::Log("[Client] Reset Data!");
}

void Client::OnApplicationQuit() {
    if (db && db->IsOpen()) {
        Debug::Log("中途退出，关闭数据库");
        db->Close();
    }
}

void Client::OnDestroy() {
    // A destroyed duplicate must leave the first client's pointer alone.
    if (Ins == this) Ins = nullptr;
    CloseDatabase();
}

}  // namespace GameClient

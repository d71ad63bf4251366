#pragma once
// The one scene component that hosts the client core: it collects the client modules in their fixed
// order, gives every other part a static accessor per module, and runs the start-up (game-data
// tables one module per frame, then the player's saved texts one module per frame, then the menu
// scene). It survives scene changes.
#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/ClientModule.h"
#include "client/ClientSeams.h"
#include "engine/core/MonoBehaviour.h"
#include "foundation/sqlite/DBUtil.h"

namespace GameClient {

class ModNative;
class ModConfig;
class ModLocalization;
class ModSystem;
class ModLogin;
class ModNetwork;
class ModIcon;
class ModItem;
class ModSetting;
class ModTask;
class ModScene;
class ModGame;
class ModStamina;
class ModEventManager;
class ModHero;
class ModBike;
class ModProp;
class ModWeapon;
class ModMatch;
class ModNickName;
class ModOnline;
class ModChampionship;
class ModGuide;
class ModSpree;
class ModUser;
class ModSign;
class ModSensorSpree;
class ModStory;
class ModAnalytics;
class ModHint;
class ModWords;
class ModChallenge;
class ModRank;
class ModAds;
class ModIAP;

// The modules in the order tables are built and texts read (resets run backwards).
enum class ModuleSlot {
    Native, Config, Localization, System, Login, Network, Icon, Item, Setting, Task, Scene, Game, Stamina,
    EventMgr, Hero, Bike, Prop, Weapon, Match, Nickname, Online, Championship, Guide, Spree, User, Sign,
    SensorSpree, Story, Analytics, Hint, Words, Challenge, Rank, Ads, IAP, Count
};

using InitCallback = std::function<void(std::exception_ptr error)>;

class Client : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(Client, Engine::MonoBehaviour, "GameClient.Client")
public:
    static constexpr int ModuleCount = static_cast<int>(ModuleSlot::Count);
    // Full type names of the modules, in slot order.
    static const std::array<std::string_view, ModuleCount>& ModuleTypeNames();

    static inline Client* Ins = nullptr;

    std::string DbFileName = "GameData";
    std::string ConfigFileName;
    int currencyId = 0;
    bool Inited = false;
    JObjectRef infoJson;
    std::vector<ClientModule*> modulesList;
    std::unique_ptr<Vantor::Data::SQLite::DBUtil> db;
    std::exception_ptr exception;

    static bool IsInited() { return Ins && Ins->Inited; }
    // Written only when the configuration's Log switch is on.
    static void Log(const std::string& content);
    static void LogError(const std::string& content);
    // The message of an error object, for logs and dialogs.
    static std::string ErrorText(const std::exception_ptr& error);

    // Starts the start-up unless the client is initialised (then nothing happens and onDone is not called)
    // or a start-up is already running.
    void StartInit(InitCallback onDone = nullptr);
    // The game server's info object; on an initialised client the player's data is reset and read again from it.
    void SetInfoJson(JObjectRef info);
    void Reset();
    void ResetInfo();
    void ResetData();
    bool IsStartingUp() const { return initRoutine_.IsRunning(); }

    ClientModule* GetModule(ModuleSlot slot) const { return modules_[static_cast<size_t>(slot)]; }
    bool HasModule(ModuleSlot slot) const { return GetModule(slot) != nullptr; }
    // Puts a stand-in into the slot of a module that is not built (tests); it is not part of the
    // start-up's module list.
    void UseStandIn(ModuleSlot slot, ClientModule* module) { modules_[static_cast<size_t>(slot)] = module; }

    // One accessor per module; each returns the module of the single instance (null when it is
    // missing) and throws std::logic_error before the client exists. The modules of other subsystems
    // are reached through the same accessors once their headers are included.
    template <class T = ModNative> static T* Native() { return Get<T>(ModuleSlot::Native); }
    static ModConfig* Config();
    static ModLocalization* Localization();
    static ModSystem* System();
    template <class T = ModLogin> static T* Login() { return Get<T>(ModuleSlot::Login); }
    template <class T = ModNetwork> static T* Network() { return Get<T>(ModuleSlot::Network); }
    static ModIcon* Icon();
    template <class T = ModItem> static T* Item() { return Get<T>(ModuleSlot::Item); }
    template <class T = ModSetting> static T* Setting() { return Get<T>(ModuleSlot::Setting); }
    template <class T = ModTask> static T* Task() { return Get<T>(ModuleSlot::Task); }
    static ModScene* Scene();
    template <class T = ModGame> static T* Game() { return Get<T>(ModuleSlot::Game); }
    template <class T = ModStamina> static T* Stamina() { return Get<T>(ModuleSlot::Stamina); }
    static ModEventManager* EventMgr();
    template <class T = ModHero> static T* Hero() { return Get<T>(ModuleSlot::Hero); }
    template <class T = ModBike> static T* Bike() { return Get<T>(ModuleSlot::Bike); }
    template <class T = ModProp> static T* Prop() { return Get<T>(ModuleSlot::Prop); }
    template <class T = ModWeapon> static T* Weapon() { return Get<T>(ModuleSlot::Weapon); }
    template <class T = ModMatch> static T* Match() { return Get<T>(ModuleSlot::Match); }
    template <class T = ModNickName> static T* Nickname() { return Get<T>(ModuleSlot::Nickname); }
    template <class T = ModOnline> static T* Online() { return Get<T>(ModuleSlot::Online); }
    template <class T = ModChampionship> static T* Championship() { return Get<T>(ModuleSlot::Championship); }
    template <class T = ModGuide> static T* Guide() { return Get<T>(ModuleSlot::Guide); }
    template <class T = ModSpree> static T* Spree() { return Get<T>(ModuleSlot::Spree); }
    template <class T = ModUser> static T* User() { return Get<T>(ModuleSlot::User); }
    template <class T = ModSign> static T* Sign() { return Get<T>(ModuleSlot::Sign); }
    template <class T = ModSensorSpree> static T* SensorSpree() { return Get<T>(ModuleSlot::SensorSpree); }
    template <class T = ModStory> static T* Story() { return Get<T>(ModuleSlot::Story); }
    template <class T = ModAnalytics> static T* Analytics() { return Get<T>(ModuleSlot::Analytics); }
    static ModHint* Hint();
    static ModWords* Words();
    template <class T = ModChallenge> static T* Challenge() { return Get<T>(ModuleSlot::Challenge); }
    template <class T = ModRank> static T* Rank() { return Get<T>(ModuleSlot::Rank); }
    template <class T = ModAds> static T* Ads() { return Get<T>(ModuleSlot::Ads); }
    template <class T = ModIAP> static T* IAP() { return Get<T>(ModuleSlot::IAP); }

    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<Client>& t) {
        t.Field("DbFileName", &Client::DbFileName).Field("ConfigFileName", &Client::ConfigFileName);
    }

private:
    template <class T>
    static T* Get(ModuleSlot slot) {
        return static_cast<T*>(Instance().GetModule(slot));
    }
    static Client& Instance();

    void FindModules();
    void InitClient();
    void OnNativeReady();
    void SingleDeviceLogin();
    void ShowProgress(float progress);
    void CloseDatabase();

    Engine::Routine Init(InitCallback onDone);
    Engine::Routine InitData();
    Engine::Routine InitInfo();
    Engine::Routine ReloadInfo();
    Engine::Routine AnswerNextFrame(std::function<void()> callback);

    std::array<ClientModule*, ModuleCount> modules_{};
    bool duplicate_ = false;
    std::string configuredDbName_;
    Engine::RoutineHandle initRoutine_;
    Engine::RoutineHandle reloadRoutine_;
};

}  // namespace GameClient

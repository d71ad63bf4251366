#pragma once
// Where the client core calls the libraries built on it (see engine/core/Seam.h): the UI layer
// (loading board, tips, sprites, the start-up language, television mode), the services (resources,
// the native bridge, login, the game server, the platform client), the race, the race screens and
// progression (tasks, chapters). Each stand-in lets the core run on its own.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "client/RegionEnum.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Seam.h"
#include "foundation/json/Json.h"

namespace GameClient {

class MatchInfo;
class PlayerInfo;
class TaskData;
struct ChapterData;

using JObjectRef = Vantor::Data::Json::JRef<Vantor::Data::Json::JObject>;
template <class Signature>
using Seam = Engine::Seam<Signature>;

namespace detail {
// The preference "DeviceID", else the engine's device identifier (then stored); kept once read.
std::string StoredDeviceId();
// The preference "SDKLoginUid", else the device id.
std::string StoredLoginUid();
void ForgetDeviceId();
void LogLoadingBoard(const std::string& text, float progress, bool showHint);
std::optional<std::string> EngineText(const std::string& path);
bool SceneKnown(const std::string& sceneName);
Engine::Object* EngineTexture(const std::string& path);
}  // namespace detail

struct ClientSeams {
    // ---- the UI layer ----
    // Loading board: text, progress 0..1, whether a hint is shown. Stand-in: a log line.
    static inline Seam<void(const std::string& text, float progress, bool showHint)> ShowLoadingBoard{
        "ClientSeams.ShowLoadingBoard", "ui", detail::LogLoadingBoard};
    // Short tip. Stand-in: a warning in the log.
    static inline Seam<void(const std::string& text)> ShowTip{
        "ClientSeams.ShowTip", "ui", [](const std::string& text) { Engine::Debug::LogWarning("[Tip] " + text); }};
    // A sprite of an atlas (the atlas manager). Stand-in: none.
    static inline Seam<Engine::Object*(const std::string& atlasName, const std::string& spriteName)> GetSprite{
        "ClientSeams.GetSprite", "ui", [](const std::string&, const std::string&) -> Engine::Object* { return nullptr; }};
    // Chooses the language from the device. Stand-in: nothing (keys show as themselves).
    static inline Seam<void()> InitLanguage{"ClientSeams.InitLanguage", "ui", [] {}};
    // Television mode: the focus navigation is on. Stand-in: off.
    static inline Seam<bool()> TVMode{"ClientSeams.TVMode", "ui", [] { return false; }};

    // ---- the services ----
    // The resource facade (downloaded bundles first). Stand-ins: the engine's resources and scene list.
    static inline Seam<std::optional<std::string>(const std::string& path)> LoadText{"ClientSeams.LoadText", "services",
                                                                                   detail::EngineText};
    static inline Seam<bool(const std::string& sceneName)> RequestScene{"ClientSeams.RequestScene", "services",
                                                                        detail::SceneKnown};
    static inline Seam<Engine::Object*(const std::string& path)> LoadTexture{"ClientSeams.LoadTexture", "services",
                                                                             detail::EngineTexture};
    // Starts the native bridge, which answers later with its start configuration merged already;
    // false when there is no bridge (the client then answers itself a frame later). Stand-in: false.
    static inline Seam<bool(std::function<void()> onReady)> NativeInit{
        "ClientSeams.NativeInit", "services", [](std::function<void()>) { return false; }};
    // What the native bridge knows of the device. Stand-ins: the stored device id; empty, UnKnown.
    static inline Seam<std::string()> DeviceId{"ClientSeams.DeviceId", "services", detail::StoredDeviceId};
    static inline Seam<std::string()> ChannelName{"ClientSeams.ChannelName", "services", [] { return std::string(); }};
    static inline Seam<RegionEnum()> CountryId{"ClientSeams.CountryId", "services", [] { return RegionEnum::UnKnown; }};
    static inline Seam<std::string()> PkgType{"ClientSeams.PkgType", "services", [] { return std::string(); }};
    static inline Seam<JObjectRef()> DeviceInfo{"ClientSeams.DeviceInfo", "services", [] { return JObjectRef(); }};
    // The platform service client: its remote configuration, the update-check and feedback
    // addresses. Stand-ins: no remote configuration, empty addresses.
    static inline Seam<void(std::function<void(JObjectRef)> onConfig)> SubscribeRemoteConfig{
        "ClientSeams.SubscribeRemoteConfig", "services", [](std::function<void(JObjectRef)>) {}};
    static inline Seam<std::string()> CheckUpdateURL{"ClientSeams.CheckUpdateURL", "services",
                                                     [] { return std::string(); }};
    static inline Seam<std::string()> FeedbackURL{"ClientSeams.FeedbackURL", "services", [] { return std::string(); }};
    // After the bridge has answered: analytics, then the login; false when there is no login module
    // (the client's single-player login with the device id, which then enters the game). Stand-ins:
    // nothing, false.
    static inline Seam<void()> StartAnalytics{"ClientSeams.StartAnalytics", "services", [] {}};
    static inline Seam<bool()> StartLogin{"ClientSeams.StartLogin", "services", [] { return false; }};
    // The logged-in user id; the nickname of the platform login (empty when none). Stand-ins: the
    // stored login id, else the device id; empty.
    static inline Seam<std::string()> LoginUserId{"ClientSeams.LoginUserId", "services", detail::StoredLoginUid};
    static inline Seam<std::string()> LoginNickname{"ClientSeams.LoginNickname", "services",
                                                    [] { return std::string(); }};
    // The game server. Stand-ins answer false at once (no server connection).
    static inline Seam<void(int channelId, int versionId, int provinceId, int cityId, int networkId,
                            std::function<void(bool)> onDone)>
        GetServerInfo{"ClientSeams.GetServerInfo", "services",
                      [](int, int, int, int, int, std::function<void(bool)> onDone) {
                          if (onDone) onDone(false);
                      }};
    static inline Seam<void(const std::string& uid, const std::string& modName, const std::string& data,
                            std::function<void(bool)> onDone)>
        SystemSaveData{"ClientSeams.SystemSaveData", "services",
                       [](const std::string&, const std::string&, const std::string&, std::function<void(bool)> onDone) {
                           if (onDone) onDone(false);
                       }};

    // ---- the race and its screens ----
    // Creates the mode component for the match and prepares it. Stand-in: throws (no race).
    static inline Seam<void(MatchInfo* match, PlayerInfo* player)> PrepareRace{
        "ClientSeams.PrepareRace", "race",
        [](MatchInfo*, PlayerInfo*) { throw std::runtime_error("StartGame: no race to prepare"); }};
    // A race manager exists; the running match is a tutorial; the race counts as won. Stand-ins: false.
    static inline Seam<bool()> RaceRunning{"ClientSeams.RaceRunning", "race", [] { return false; }};
    static inline Seam<bool()> RunningMatchIsGuide{"ClientSeams.RunningMatchIsGuide", "race", [] { return false; }};
    static inline Seam<bool()> WinOrFail{"ClientSeams.WinOrFail", "race", [] { return false; }};
    // The player's bike goes quiet at the finish. Stand-in: nothing.
    static inline Seam<void()> SilencePlayerBike{"ClientSeams.SilencePlayerBike", "race", [] {}};
    // The game-over board. Stand-in: a log line.
    static inline Seam<void()> ShowGameOverBoard{"ClientSeams.ShowGameOverBoard", "screens_race",
                                                 [] { Engine::Debug::Log("[Game] game over"); }};

    // ---- progression ----
    // The level-task row of that id (none when absent); the amount of the task's reward at that
    // position (0 when it has none there). Stand-ins: none, 0.
    static inline Seam<const TaskData*(int id)> FindLevelTask{"ClientSeams.FindLevelTask", "progression",
                                                             [](int) -> const TaskData* { return nullptr; }};
    static inline Seam<int(const TaskData& task, int index)> TaskRewardAmount{
        "ClientSeams.TaskRewardAmount", "progression", [](const TaskData&, int) { return 0; }};
    // The chapter row of that id (none when absent); the player's stars over every chapter.
    // Stand-ins: none, 0.
    static inline Seam<std::shared_ptr<ChapterData>(int id)> FindChapter{
        "ClientSeams.FindChapter", "progression", [](int) { return std::shared_ptr<ChapterData>(); }};
    static inline Seam<int()> TotalOwnedStars{"ClientSeams.TotalOwnedStars", "progression", [] { return 0; }};
    // The place of the last chapter the player's stars open (the first is always open); -1 when
    // there are no chapters to check against. Stand-in: -1.
    static inline Seam<int()> HighestOpenChapter{"ClientSeams.HighestOpenChapter", "progression", [] { return -1; }};
    // The task module saves what the race changed once it is over. Stand-in: nothing.
    static inline Seam<void()> TaskSaveWhenGameFinish{"ClientSeams.TaskSaveWhenGameFinish", "progression", [] {}};
    // Every main tutorial guide is finished; the prop board's guide is finished (gift packs wait
    // for them). Stand-ins: true (a client without tutorials).
    static inline Seam<bool()> AllMainGuidesFinished{"ClientSeams.AllMainGuidesFinished", "progression",
                                                     [] { return true; }};
    static inline Seam<bool()> PropGuideFinished{"ClientSeams.PropGuideFinished", "progression", [] { return true; }};

    // Back to the stand-ins, and the device id read again (tests).
    static void Reset() {
        Engine::SeamBase::ResetGroup("ClientSeams");
        detail::ForgetDeviceId();
    }
};

}  // namespace GameClient

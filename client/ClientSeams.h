#pragma once
// What the client core asks the libraries built on it (see engine/core/Seam.h): the UI layer
// (sprites, television mode), the services (resources, the native bridge and the device, the
// login's user, the game server, the platform client's addresses), the race (whether one runs)
// and progression (tasks, chapters, the tutorial guides).
// Each stand-in lets the core run on its own. What the client only tells them goes up as facts
// (ClientEvents.h).
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "client/RegionEnum.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Fact.h"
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
std::optional<std::string> EngineText(const std::string& path);
bool SceneKnown(const std::string& sceneName);
Engine::Object* EngineTexture(const std::string& path);
}  // namespace detail

struct ClientSeams {
    // ---- the UI layer ----
    // A sprite of an atlas (the atlas manager). Stand-in: none.
    static inline Seam<Engine::Object*(const std::string& atlasName, const std::string& spriteName)> GetSprite{
        "ClientSeams.GetSprite", "ui", [](const std::string&, const std::string&) -> Engine::Object* { return nullptr; }};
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
    // Whether there is a native bridge; one that is there starts and calls `onReady` once its start
    // configuration is merged (without one the client answers itself a frame later). Stand-in: none.
    static inline Seam<bool(std::function<void()> onReady)> NativeInit{
        "ClientSeams.NativeInit", "services", [](std::function<void()>) { return false; }};
    // What the native bridge knows of the device. Stand-ins: the stored device id; empty, UnKnown.
    static inline Seam<std::string()> DeviceId{"ClientSeams.DeviceId", "services", detail::StoredDeviceId};
    static inline Seam<std::string()> ChannelName{"ClientSeams.ChannelName", "services", [] { return std::string(); }};
    static inline Seam<RegionEnum()> CountryId{"ClientSeams.CountryId", "services", [] { return RegionEnum::UnKnown; }};
    static inline Seam<std::string()> PkgType{"ClientSeams.PkgType", "services", [] { return std::string(); }};
    static inline Seam<JObjectRef()> DeviceInfo{"ClientSeams.DeviceInfo", "services", [] { return JObjectRef(); }};
    // The platform service client's update-check and feedback addresses, read again with the
    // configuration. Stand-ins: empty (neither is known).
    static inline Seam<std::string()> CheckUpdateURL{"ClientSeams.CheckUpdateURL", "services",
                                                     [] { return std::string(); }};
    static inline Seam<std::string()> FeedbackURL{"ClientSeams.FeedbackURL", "services", [] { return std::string(); }};
    // The logged-in user id; the nickname of the platform login (empty when none). Stand-ins: the
    // stored login id, else the device id; empty.
    static inline Seam<std::string()> LoginUserId{"ClientSeams.LoginUserId", "services", detail::StoredLoginUid};
    static inline Seam<std::string()> LoginNickname{"ClientSeams.LoginNickname", "services",
                                                    [] { return std::string(); }};
    // Questions to the game server, answered through `onDone`: its info for this channel and
    // version (read into the client); whether it kept a module's saved text. Stand-ins answer false
    // at once (no server connection).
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

    // ---- the race ----
    // A race manager exists. Stand-in: false.
    static inline Seam<bool()> RaceRunning{"ClientSeams.RaceRunning", "race", [] { return false; }};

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
    // The stars every chapter can give; whether today's sign-in can be taken. Stand-ins: 0, false.
    static inline Seam<int()> TotalStars{"ClientSeams.TotalStars", "progression", [] { return 0; }};
    static inline Seam<bool()> CanSign{"ClientSeams.CanSign", "progression", [] { return false; }};
    // The place of the last chapter the player's stars open (the first is always open); -1 when
    // there are no chapters to check against. Stand-in: -1.
    static inline Seam<int()> HighestOpenChapter{"ClientSeams.HighestOpenChapter", "progression", [] { return -1; }};
    // Every main tutorial guide is finished; the prop board's guide is finished (gift packs wait
    // for them). Stand-ins: true (a client without tutorials).
    static inline Seam<bool()> AllMainGuidesFinished{"ClientSeams.AllMainGuidesFinished", "progression",
                                                     [] { return true; }};
    static inline Seam<bool()> PropGuideFinished{"ClientSeams.PropGuideFinished", "progression", [] { return true; }};

    // Back to the stand-ins with no subscribers to the client's facts, and the device id read
    // again (tests).
    static void Reset() {
        Engine::SeamBase::ResetGroup("ClientSeams");
        Engine::FactBase::ResetGroup("ClientEvents");
        detail::ForgetDeviceId();
    }
};

}  // namespace GameClient

/*
 * Runs adverts through the native bridge and keeps the player's daily ladder of rewarded videos.
 * InitData fills the ladder from a table, and InitInfo restores how far the player has climbed it.
 * ShowVideoAds stores the kind of video in IsTryDouble and OnTryDouble; its finish callback leads
 * to GetVideoAdsReward, which reads them to run the callback or pay a step. Interstitials for the
 * board, pause and over places pass through separate counters, and placed ads first turn a UI
 * rectangle into viewport text. Bridge calls run inside Host, so their standard exceptions end as
 * log lines.
 */
#include "services/ads/ModAds.h"

#include <charconv>
#include <exception>

#include "client/Client.h"
#include "client/ClientEvents.h"
#include "client/ModConfig.h"
#include "client/ModSystem.h"
#include "client/records/ModItem.h"
#include "services/ServicesEvents.h"
#include "client/records/Records.h"
#include "client/records/UserInfo.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "foundation/FoundationSeams.h"
#include "foundation/audio/SfxManager.h"
#include "foundation/json/JsonMapper.h"
#include "foundation/sqlite/SqlReaderExt.h"
#include "foundation/time/DateTimeExt.h"
#include "services/native/ModNative.h"

namespace GameClient {

using namespace Vantor::Data::Json;
using Vantor::Data::SQLite::SqlReaderExt;

namespace {

// A host function the host lacks, or a bridge not started, costs the advert, never the caller.
template <class F>
void Host(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[AdModule] ") + what + ": " + e.what());
    }
}

// The record's times are written and compared on this one local clock; mixing in another would
// skew the cool-down and the daily reset.
std::int64_t LocalNow() { return DateTimeExt::ToTimeStamp(ModSystem::DateOnLocal()); }

void PauseAudio() {
    if (SfxManager* sfx = SfxManager::Ins()) sfx->Pause();
}
void ResumeAudio() {
    if (SfxManager* sfx = SfxManager::Ins()) sfx->Resume();
}

// std::to_chars ignores the locale, so the decimal separator is always a point, and it writes the
// shortest text that reads back as the same float.
std::string FloatText(float v) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

ModNative* Native() { return Client::Ins ? Client::Native() : nullptr; }

}  // namespace

ModAds* ModAds::Current() {
    // The module slot is tested before Ads is fetched, so callers get null while the client or the
    // module is absent.
    if (!Client::Ins || !Client::Ins->HasModule(ModuleSlot::Ads)) return nullptr;
    return Client::Ads<ModAds>();
}

// Creates the record on first use, so even const getters such as RemainCount may add an empty one
// to the current user.
AdsInfo& ModAds::Info() const {
    UserInfo& user = CurrentUser();
    if (!user.Ads) user.Ads = std::make_shared<AdsInfo>();
    return *user.Ads;
}

void ModAds::InitData(Vantor::Data::SQLite::DbAccess& db) {
    RewardList.clear();
    auto reader = db.ReadFullTable("Ads");
    while (reader && reader->Read()) {
        const auto item = SqlReaderExt::GetNullable<int>(*reader, "Item_ID");
        if (!item) continue;
        // Row order is ladder order. The table amount is halved in whole numbers, so 5 pays 2.
        RewardList.emplace_back(*item, SqlReaderExt::Get<int>(*reader, "Item_Amount") / 2);
    }
}

void ModAds::InitInfo(const std::string& json) {
    Host("InitAds", [] { ModNative::InitAds(); });
    std::shared_ptr<AdsInfo> info;
    if (!json.empty()) info = JsonMapper::ToObject<std::shared_ptr<AdsInfo>>(json);
    // The record must be in place before NeedDailyReset reads it; empty text or a parsed null
    // starts a fresh one.
    CurrentUser().Ads = info ? info : std::make_shared<AdsInfo>();
    if (NeedDailyReset()) ResetAds();
    if (ModEventManager* bus = Client::EventMgr()) {
        // Read at every login: one listener, however often.
        const auto listener = EventListener::Bind(this, &ModAds::OnOverDay);
        bus->RemoveListener(EventEnum::System_OverDay, listener);
        bus->AddListener(EventEnum::System_OverDay, listener);
    }
}

void ModAds::OnDestroy() {
    // The client may already be gone at teardown, hence the test of Ins before the event manager
    // is asked for.
    if (ModEventManager* bus = Client::Ins ? Client::EventMgr() : nullptr)
        bus->RemoveListener(EventEnum::System_OverDay, EventListener::Bind(this, &ModAds::OnOverDay));
}

void ModAds::OnOverDay(EventEnum, const EventArgs&) { ResetAds(); }

std::string ModAds::ToJson(UserInfo* user) {
    // A null user means the current one. A missing record is written as a default one without
    // being attached to the user.
    const UserInfo& u = user ? *user : CurrentUser();
    return JsonMapper::ToJson(u.Ads ? *u.Ads : AdsInfo());
}

// ---- the ladder ----

int ModAds::RemainCount() const {
    const int schedule = Info().Schedule();
    const int length = static_cast<int>(RewardList.size());
    // With 5 entries and Schedule 3 two steps are left; a Schedule of 7, possible when the table
    // has shrunk, gives 0 rather than a negative count.
    return schedule >= length ? 0 : length - schedule;
}

// The pointer leads into RewardList and dangles once InitData or ResetData changes the list, so
// don't keep it.
const ItemInfo* ModAds::CurrentReward() const {
    if (RemainCount() < 1) return nullptr;
    const int schedule = Info().Schedule();
    return schedule < 0 ? nullptr : &RewardList[static_cast<std::size_t>(schedule)];
}

int ModAds::CD() const {
    const ModSystem* system = Client::Ins ? Client::System() : nullptr;
    // Without the system module the cool-down is 0, and the next ladder video is not delayed.
    return system ? system->GetMiscValue<int>("Ads.CD") : 0;
}

std::int64_t ModAds::RemainTime() const {
    // With a last reward at 1000 and a CD of 60, asking at 1030 gives 30; from 1060 on the answer
    // is 0.
    const std::int64_t due = Info().LastRewardTime() + CD();
    const std::int64_t now = LocalNow();
    return now >= due ? 0 : due - now;
}

bool ModAds::NeedDailyReset() const {
    const DateTime now = ModSystem::DateOnLocal();
    const DateTime last = DateTimeExt::ToDateTime(Info().LastResetAdsTime());
    // Compares calendar dates, not elapsed time: a last reset at 23:59 is due again at 00:00.
    return now.Year() != last.Year() || now.Month() != last.Month() || now.Day() != last.Day();
}

void ModAds::ResetAds() {
    AdsInfo& info = Info();
    info.SetLastResetAdsTime(LocalNow());
    // LastRewardTime is kept, so a cool-down begun before midnight still runs after the reset.
    info.SetSchedule(0);
}

void ModAds::GetVideoAdsReward() {
    // A doubling video ends here: no item from the ladder, no new cool-down and no step used.
    if (IsTryDouble) {
        if (OnTryDouble) OnTryDouble();
        return;
    }
    const ItemInfo* reward = CurrentReward();
    if (!reward) return;
    // Copied because GainItem and the subscribers below run other code, while reward points into
    // RewardList.
    const ItemInfo paid = *reward;
    if (ModItem* items = Client::Item()) items->GainItem(paid.Data, static_cast<int>(paid.Amount()), true);
    // The qualifier is needed: inside the class, RewardList names the ladder member and hides the
    // type.
    GameClient::RewardList tip;
    tip.emplace_back(paid.Data, static_cast<int>(paid.Amount()));
    ServicesEvents::VideoRewardPaid(tip);
    AdsInfo& info = Info();
    // The cool-down counts from the payment, not from the start of the video.
    info.SetLastRewardTime(LocalNow());
    info.SetSchedule(info.Schedule() + 1);
}

// ---- videos ----

bool ModAds::IsVideoReady(const std::string& placement) {
    // Stays false when the bridge call throws, so a failing host reads as no video ready.
    bool ready = false;
    Host("IsVideoAdsReady", [&] { ready = ModNative::IsVideoAdsReady(placement); });
    return ready;
}

void ModAds::ShowVideo(const std::string& placement, std::function<void(JObjectRef)> start,
                       std::function<void(JObjectRef)> finish) {
    ModNative* native = Native();
    if (!native) return;
    Host("ShowVideoAds", [&] { native->ShowVideoAds(placement, std::move(start), std::move(finish)); });
}

bool ModAds::Watched(const JObjectRef& answer) {
    if (!answer) return false;
    // Only a boolean true counts; a Status holding the text "true" or a number is not a watched
    // video.
    const JTokenRef status = (*answer)["Status"];
    return status->IsBool() && status->AsBool();
}

void ModAds::ShowVideoAds(bool isDouble, std::function<void()> onDouble) {
    // The cool-down holds back ladder videos only; a doubling video just has to be ready.
    if (!IsVideoReady("") || (!isDouble && RemainTime() > 0)) {
        ClientEvents::PublishNotice(Vantor::Foundation::FoundationSeams::ToLocalized("GAMECLIENT_MODADS_SHOWINTERADS"));
        return;
    }
    // Both fields are set before the video starts because GetVideoAdsReward reads them when it
    // finishes. A ladder video overwrites them too, which clears an earlier doubling.
    OnTryDouble = std::move(onDouble);
    IsTryDouble = isDouble;
    // The finish report can come after the module is destroyed, so the callback holds a Ref and
    // tests it instead of using this.
    Engine::Ref<ModAds> self(this);
    ShowVideo(
        "reward", [](JObjectRef) { PauseAudio(); },
        [self](JObjectRef answer) {
            // Comes before the checks, so sound returns after an abandoned video or when the
            // module is gone.
            ResumeAudio();
            ModAds* ads = self.get();
            if (ads && Watched(answer)) ads->GetVideoAdsReward();
        });
}

// ---- interstitials ----

void ModAds::ShowInter(const std::string& placement, std::function<void(JObjectRef)> start,
                       std::function<void(JObjectRef)> finish) {
    ModNative* native = Native();
    if (!native) return;
    Host("ShowInterAds", [&] { native->ShowInterAds(placement, std::move(start), std::move(finish)); });
}

void ModAds::ShowInterAds(const std::string& placement) {
    ShowInter(placement, [](JObjectRef) { PauseAudio(); }, [](JObjectRef) { ResumeAudio(); });
}

void ModAds::CountedInterstitial(int& counter, int limit, const char* placement) {
    if (Client::Ins && Client::Ins->HasModule(ModuleSlot::User)) {
        const UserInfo& user = CurrentUser();
        // Returns before the increment, so openings during this time do not bring the next advert
        // closer.
        if (user.Spree && user.Spree->CanGetFirstSpree()) return;
    }
    // With limit 3 the counter goes 1, 2, 3; the third opening asks for the advert and the count
    // restarts at 0. A limit of 1 or less asks at every opening.
    if (++counter >= limit) {
        ShowInterAds(placement);
        counter = 0;
    }
}

void ModAds::ShowInterAdsInBoard() {
    const ModConfig* config = Client::Config();
    // Without a configuration every fifth opening counts as due; the pause and over places fall
    // back to every third.
    CountedInterstitial(showInterAdsInBoardTime, config ? config->ShowInterTime : 5, "board");
}

void ModAds::ShowInterAdsInPause() {
    const ModConfig* config = Client::Config();
    CountedInterstitial(showInterAdsInPause, config ? config->PauseInterAdCount : 3, "pause");
}

void ModAds::ShowInterAdsInOver() {
    const ModConfig* config = Client::Config();
    CountedInterstitial(showInterAdsInOver, config ? config->OverInterAdCount : 3, "over");
}

// ---- banners and placed ads ----

void ModAds::ShowBanner(const std::string& placement, std::function<void(JObjectRef)> start,
                        std::function<void(JObjectRef)> finish) {
    ModNative* native = Native();
    if (!native) return;
    Host("ShowBannerAds", [&] { native->ShowBannerAds(placement, std::move(start), std::move(finish)); });
}

// The hide calls are static and skip the Native() test; if the bridge throws, Host logs it.
void ModAds::HideBanner() { Host("HideBannerAds", [] { ModNative::HideBannerAds(); }); }
void ModAds::HideNative() { Host("HideNativeAds", [] { ModNative::HideNativeAds(); }); }
void ModAds::HideFloat() { Host("HideFloatAds", [] { ModNative::HideFloatAds(); }); }
void ModAds::HideBox() { Host("HideBoxAds", [] { ModNative::HideBoxAds(); }); }

std::optional<std::string> ModAds::ViewportRect(const Engine::RectTransform* rect, const Engine::Camera* camera) {
    if (!rect) return std::nullopt;
    const auto corners = rect->GetWorldCorners();
    // With a camera the corners are world positions to project; without one they are taken as
    // screen pixels and divided by the screen size, a zero size giving 0.
    auto viewport = [camera](Engine::Vector3 p) {
        if (camera) return camera->ScreenToViewportPoint(camera->WorldToScreenPoint(p));
        const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
        return Engine::Vector3(w > 0 ? p.x / w : 0, h > 0 ? p.y / h : 0, 0);
    };
    const Engine::Vector3 topLeft = viewport(corners[1]);
    const Engine::Vector3 bottomRight = viewport(corners[3]);
    // Viewport y grows upwards but the text measures top downwards, hence 1 - y. On an 800x400
    // screen without a camera, corners (200,300) and (600,200) become (0.25,0.75) and (0.75,0.5),
    // giving "0.25|0.25|0.5|0.25".
    return FloatText(topLeft.x) + "|" + FloatText(1 - topLeft.y) + "|" + FloatText(bottomRight.x - topLeft.x) + "|" +
           FloatText(topLeft.y - bottomRight.y);
}

namespace {

// The host's ad at the element's rectangle; without the element only the error line.
void ShowPlaced(const Engine::RectTransform* rect, const Engine::Camera* camera, const char* kind,
                void (*show)(const std::string&, const std::string&), const std::string& placement) {
    const auto text = ModAds::ViewportRect(rect, camera);
    if (!text) {
        Engine::Debug::LogError(std::string("[AdModule]:Show") + kind + " Rect is NULL");
        return;
    }
    // show runs before Host returns, so capturing the local text by reference is sound.
    Host(kind, [&] { show(placement, *text); });
}

}  // namespace

void ModAds::ShowNative(const Engine::RectTransform* rect, const Engine::Camera* camera, const std::string& placement) {
    ShowPlaced(rect, camera, "Native", &ModNative::ShowNativeAds, placement);
}

void ModAds::ShowFloat(const Engine::RectTransform* rect, const Engine::Camera* camera, const std::string& placement) {
    ShowPlaced(rect, camera, "Float", &ModNative::ShowFloatAds, placement);
}

void ModAds::ShowBox(const Engine::RectTransform* rect, const Engine::Camera* camera, const std::string& placement) {
    ShowPlaced(rect, camera, "Box", &ModNative::ShowBoxAds, placement);
}

void ModAds::UpdateAdsConfig() {
    JObjectRef config = JObject::New();
    // Changing the field alone does not inform the host; this call has to follow.
    config->Set("IsRemoveAds", IsRemoveAds);
    Host("UpdateAdsConfig", [&] { ModNative::UpdateAdsConfig(config); });
}

}  // namespace GameClient

/*
 * Pays one table reward per local calendar day and remembers in the user's record how far the row
 * has got. InitData() loads the rows keyed by day, and InitInfo() attaches the saved record to the
 * current user, where the other methods read it through Info(). SignToday() builds on the stored
 * position, while the reset after a break is made only in Schedule(), so a break counts once
 * Schedule() has run.
 */
#include "progression/sign/ModSign.h"

#include <algorithm>

#include "client/Client.h"
#include "client/ClientSeams.h"
#include "client/ModSystem.h"
#include "client/records/ModItem.h"
#include "client/records/Records.h"
#include "client/records/UserInfo.h"
#include "engine/core/Log.h"
#include "foundation/json/Json.h"
#include "foundation/time/DateTimeExt.h"

namespace GameClient {

namespace Json = Vantor::Data::Json;

namespace {

bool SameDate(const DateTime& a, const DateTime& b) {
    return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day();
}

}  // namespace

ModSign* ModSign::Current() {
    if (!Client::Ins || !Client::Ins->HasModule(ModuleSlot::Sign)) return nullptr;
    return Client::Sign<ModSign>();
}

// Creates a blank record on first access, so callers need no null test; despite being const it may
// therefore write to the user.
SignInfo& ModSign::Info() const {
    UserInfo& user = CurrentUser();
    if (!user.Sign) user.Sign = std::make_shared<SignInfo>();
    return *user.Sign;
}

void ModSign::InitData(Vantor::Data::SQLite::DbAccess& db) {
    SignDataList.clear();
    auto reader = db.ReadFullTable("Sign");
    while (reader && reader->Read()) {
        SignData row = SignData::FromRow(*reader);
        // A second row with the same day replaces the first.
        SignDataList[row.Day] = std::move(row);
    }
}

void ModSign::InitInfo(const std::string& text) {
    std::shared_ptr<SignInfo> info;
    if (!text.empty()) info = Json::JsonMapper::ToObject<std::shared_ptr<SignInfo>>(text);
    CurrentUser().Sign = info ? info : std::make_shared<SignInfo>();
    dayChange_.Listen(EventEnum::System_OverDay);
}

std::string ModSign::ToJson(UserInfo* user) {
    const UserInfo& u = user ? *user : CurrentUser();
    return Json::JsonMapper::ToJson(u.Sign ? *u.Sign : SignInfo());
}

void ModSign::OnDestroy() { dayChange_.Stop(); }

bool ModSign::CanSign() const {
    // Compares calendar dates, not elapsed hours: signing at 23:50 allows the next sign-in at
    // 00:10.
    return !SameDate(DateTimeExt::ToDateTime(Info().LastSignTime()), ModSystem::DateOnLocal());
}

bool ModSign::IsSignToday() const { return !CanSign(); }

int ModSign::Schedule() {
    SignInfo& info = Info();
    const DateTime now = ModSystem::DateOnLocal();
    const DateTime last = DateTimeExt::ToDateTime(info.LastSignTime());
    // Signed on the 5th at 10:00, the limit is the 7th at 00:00: the whole 6th keeps the row, and
    // a moment past the limit sets -1, so the next sign-in is day 0.
    if (now < last || now > last.Date().AddDays(2)) info.SetSchedule(-1);
    Engine::Debug::Log("Sign Schedule " + std::to_string(info.Schedule()));
    return info.Schedule();
}

const SignData* ModSign::Item(int day) const {
    auto it = SignDataList.find(std::clamp(day, 0, 6));
    return it == SignDataList.end() ? nullptr : &it->second;
}

std::shared_ptr<RewardList> ModSign::SignToday() {
    if (!CanSign()) return nullptr;
    SignInfo& info = Info();
    const int schedule = info.Schedule() + 1;
    const SignData* row = Item(schedule);
    // Tested before the record changes, so a missing row does not use up the day.
    if (!row) {
        // Signing would pay nothing; the player may sign once the data holds the day.
        Engine::Debug::LogError("[Sign] The game data has no sign-in day " + std::to_string(std::clamp(schedule, 0, 6)));
        return nullptr;
    }
    // Stamped before the rewards and the event go out, so a listener that asks CanSign() already
    // gets false.
    info.SetLastSignTime(DateTimeExt::ToTimeStamp(ModSystem::DateOnLocal()));
    // Stored unclamped: after 6 come 7 and 8, and Item() maps them back to row 6.
    info.SetSchedule(schedule);
    auto rewards = std::make_shared<RewardList>(RewardList{row->Reward});
    Client::Item()->GetRewards(*rewards, false);
    SendGameEvent(EventEnum::System_SignToday, {schedule});
    return rewards;
}

std::string ModSign::SignHelp() const { return Client::System()->GetMiscValue("Sign.Help"); }

Engine::Object* ModSign::AdPic() const {
    const std::string path = Client::System()->GetMiscValue("Sign.AdPic");
    return path.empty() ? nullptr : ClientSeams::LoadTexture(path);
}

}  // namespace GameClient

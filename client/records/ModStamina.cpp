/*
 * Computes a restoring value from a stored base, a start time and an end time, and builds, loads
 * and saves the player's stamina with it. Reading adds the whole intervals passed since the start,
 * so the stored base changes only when something is set, spent or granted. Each change ends in
 * ReCalc, which keeps the rule that a start of 0 means nothing is restoring. Changes are reported
 * through OnChange, which StaminaInfo uses to mark the module dirty and send the game event.
 */
#include "client/records/ModStamina.h"

#include <algorithm>

#include "client/ModSystem.h"
#include "client/records/RecordChecks.h"
#include "client/records/Records.h"
#include "client/records/UserInfo.h"
#include "engine/core/Log.h"
#include "foundation/json/Json.h"
#include "foundation/time/DateTimeExt.h"

namespace GameClient {

namespace Json = Vantor::Data::Json;

namespace {
std::string LocalTimeText(std::int64_t stamp) { return DateTimeExt::ToDateTime(stamp).ToString(); }
}  // namespace

AutoRestoreValue::AutoRestoreValue(bool canOverflow, int maxValue, int restoreTime)
    : RestoreTime(restoreTime), MaxValue(maxValue), canOverflow(canOverflow) {}

std::int64_t AutoRestoreValue::Now() { return DateTimeExt::ToTimeStamp(ModSystem::DateOnLocal()); }

// With base 3, cap 10, interval 300 and start 1000, the end is 3100. At 1700 two whole intervals
// have passed and the result is 5; from 3100 on it is the cap.
int AutoRestoreValue::NowValue() const {
    if (restoreStart == 0) return value;
    const std::int64_t now = Now();
    if (now >= restoreEnd) return MaxValue;
    const std::int64_t restored = RestoreTime == 0 ? 0 : (now - restoreStart) / RestoreTime;
    return static_cast<int>(std::min<std::int64_t>(MaxValue, value.Value() + restored));
}

bool AutoRestoreValue::IsRestoring() const {
    return restoreStart != 0 && value.Value() < MaxValue && Now() < restoreEnd;
}

int AutoRestoreValue::RestoreAllTime() const {
    return IsRestoring() ? static_cast<int>(restoreEnd - Now()) : 0;
}

int AutoRestoreValue::RestoreNextTime() const {
    if (!IsRestoring() || RestoreTime == 0) return 0;
    // In the same example at 1700, 100 of the current interval has passed, so 200 remains.
    return static_cast<int>(RestoreTime - (Now() - restoreStart) % RestoreTime);
}

// Restores the link between value, start and end after any of them or the cap changed. Below the
// cap, a running start is kept and only the end moves; at or above it both times become 0, even if
// SetValue was given a start. A value above the cap survives only with canOverflow.
void AutoRestoreValue::ReCalc() {
    if (!canOverflow && value.Value() > MaxValue) value = MaxValue;
    if (value.Value() < MaxValue) {
        if (restoreStart == 0) restoreStart = Now();
        restoreEnd = restoreStart + static_cast<std::int64_t>(RestoreTime) * (MaxValue - value.Value());
    } else {
        restoreStart = 0;
        restoreEnd = 0;
    }
}

template <class F>
void AutoRestoreValue::ChangeReported(F&& store) {
    // The old value has to be read before store runs, because store overwrites the fields NowValue
    // is computed from. Equal values before and after send no report.
    const int old = NowValue();
    store();
    ReCalc();
    const int now = NowValue();
    if (now != old && OnChange) OnChange(old, now);
}

void AutoRestoreValue::SetValue(int v, std::int64_t start) {
    ChangeReported([&] {
        value = v;
        restoreStart = start;
    });
}

void AutoRestoreValue::SetRestoreTime(int restoreTime) {
    ChangeReported([&] { RestoreTime = restoreTime; });
}

void AutoRestoreValue::SetMaxValue(int maxValue) {
    ChangeReported([&] { MaxValue = maxValue; });
}

bool AutoRestoreValue::ChangeValue(int delta) {
    const int old = NowValue();
    // The sum is formed in 64 bits, so a large delta cannot wrap around; below, the result is cut
    // to the largest int.
    if (static_cast<std::int64_t>(old) + delta < 0) return false;
    const bool wasRestoring = old < MaxValue;
    int next = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(old) + delta, INT32_MAX));
    if (!canOverflow) next = std::min(next, MaxValue);
    // The points restored so far become part of the base, so the start has to move as well or they
    // would be counted twice. With base 3, cap 10, interval 300 and start 1000, spending 2 at 1700
    // takes 5 to 3. The 100 already waited puts the start at 1600 and the end at 3700, and the
    // next point is still 200 away.
    value = next;
    if (next < MaxValue) {
        const std::int64_t now = Now();
        std::int64_t t = now;
        if (wasRestoring && restoreStart > 0 && RestoreTime != 0) {
            // The part of the running interval already waited counts toward the next point.
            const std::int64_t waited = (now - restoreStart) % RestoreTime;
            t -= waited;
            Engine::Debug::Log("需要减掉 " + std::to_string(waited));
        }
        restoreStart = t;
        restoreEnd = t + static_cast<std::int64_t>(RestoreTime) * (MaxValue - next);
    } else {
        restoreStart = 0;
        restoreEnd = 0;
    }
    Engine::Debug::Log("开始恢复时间是 " + LocalTimeText(restoreStart));
    Engine::Debug::Log("结束恢复时间是 " + LocalTimeText(restoreEnd));
    ReCalc();
    // Reports even for a delta of 0, unlike ChangeReported, which stays silent when the value is
    // the same.
    if (OnChange) OnChange(old, value);
    return true;
}

std::int64_t AutoRestoreValue::SavedRestoreStart() const {
    if (restoreStart == 0 || RestoreTime == 0 || value.Value() >= MaxValue) return restoreStart;
    // Counterpart of the saved NowValue: base 3 with two intervals counted is saved as 5, and
    // start 1000 as 1600, so only the unfinished interval carries over.
    const int counted = NowValue() - value.Value();
    return restoreStart + static_cast<std::int64_t>(counted) * RestoreTime;
}

// ---- StaminaInfo ------------------------------------------------------------------------------

StaminaInfo::StaminaInfo() {
    OnChange = [this](int o, int n) { _OnChange(o, n); };
}

// A nonzero hard limit below the restore cap is raised to the cap: cap 10 with limit 5 gives 10. A
// limit of 0 stays 0, and IsReachLimit is then never true.
StaminaInfo::StaminaInfo(int maxValue, int restoreTime, int limitValue)
    : AutoRestoreValue(true, maxValue, restoreTime),
      LimitValue(limitValue != 0 && limitValue < maxValue ? maxValue : limitValue) {
    OnChange = [this](int o, int n) { _OnChange(o, n); };
}

void StaminaInfo::_OnChange(int oldValue, int newValue) {
    MarkDirty(ModuleSlot::Stamina);
    SendGameEvent(EventEnum::Player_StaminaChange, {oldValue, newValue});
}

// ---- ModStamina -------------------------------------------------------------------------------

int ModStamina::LimitValue() const { return Misc<int>("Stamina.LimitValue"); }
int ModStamina::RestoreTime() const { return Misc<int>("Stamina.RestoreTime"); }
int ModStamina::MaxValue() const { return Misc<int>("Stamina.MaxValue"); }
int ModStamina::InitValue() const { return Misc<int>("Stamina.InitValue"); }

bool ModStamina::ChangeStamina(int delta) {
    auto& stamina = CurrentUser().Stamina;
    return stamina && stamina->ChangeValue(delta);
}

void ModStamina::InitInfo(const std::string& text) {
    // The order is intended: LimitValue() supplies the restore cap and MaxValue() the hard limit.
    auto stamina = std::make_shared<StaminaInfo>(LimitValue(), RestoreTime(), MaxValue());
    // Stored before SetValue runs, because SetValue may send the change event and listeners should
    // find the new object in the user.
    CurrentUser().Stamina = stamina;
    const Json::JRef<Json::JObject> saved = text.empty() ? nullptr : Json::JObject::Parse(text);
    const std::int64_t now = AutoRestoreValue::Now();
    if (!saved) {
        stamina->SetValue(InitValue(), now);
        return;
    }
    // Saved values near the integer limits would overflow the restoring sums: the value stays within
    // 0 and the hard limit, a restoring start within the epoch and now.
    const int savedValue = (*saved)["NowValue"]->OptInt(0);
    // With a cap of 10 and a hard limit of 100, a saved 150 becomes 100. Values between the two
    // pass, since stamina may exceed its restore cap.
    const int value = std::clamp(savedValue, 0, std::max(MaxValue(), LimitValue()));
    if (value != savedValue)
        LogSavedValueFallback("stamina " + std::to_string(savedValue) + " is out of range; " + std::to_string(value) +
                              " instead");
    std::int64_t start = (*saved)["RestoreStart"]->OptLong(now);
    if (start < 0 || start > now) {
        LogSavedValueFallback("stamina restoring start " + std::to_string(start) + " is not between 0 and now; now instead");
        start = now;
    }
    // An earlier start makes the time spent away count at once in NowValue. If the value is
    // already at the cap, ReCalc discards the start.
    stamina->SetValue(value, start);
}

std::string ModStamina::ToJson(UserInfo* user) {
    const auto& stamina = (user ? *user : CurrentUser()).Stamina;
    return stamina ? Json::JsonMapper::ToJson(*stamina) : std::string();
}

}  // namespace GameClient

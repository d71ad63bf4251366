/*
 * Turns a time of day or a delay into a UTC timestamp and posts the message through the native
 * bridge. Send posts one message once, while Register posts the repeating list when the app is
 * paused. Resuming clears the posted messages, so the next pause does not add the list on top of
 * itself.
 */
#include "services/notify/ModNotification.h"

#include <algorithm>
#include <stdexcept>

#include "client/Client.h"
#include "client/ModSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/native/ModNative.h"

namespace GameClient {

namespace {

void Check(int value, int last, const char* what) {
    if (value < 0 || value > last)
        throw std::out_of_range(std::string("a notification ") + what + " of " + std::to_string(value) +
                                " is outside 0.." + std::to_string(last));
}

}  // namespace

DateTime NotificationTime::ToDateTime() {
    const DateTime now = ModSystem::DateOnLocal();
    // The delay returns before the fields are filled or checked, so Hour, Minute and Second stay
    // as given.
    if (AddSecond != 0) return now.AddSeconds(AddSecond);
    if (Hour == -1) Hour = now.Hour();
    if (Minute == -1) Minute = 0;
    if (Second == -1) Second = 0;
    Check(Hour, 23, "hour");
    Check(Minute, 59, "minute");
    Check(Second, 59, "second");
    return DateTime(now.Year(), now.Month(), now.Day(), Hour, Minute, Second, 0, DateTimeKind::Local);
}

std::int64_t NotificationTime::ToTimeMillis() {
    // With an offset of 120 minutes, 7,200,000 ms are taken off, so 08:00 local becomes 06:00 UTC.
    const DateTime local = ToDateTime();
    // Local to universal time by the clock's offset from UTC.
    const std::int64_t offsetMs = static_cast<std::int64_t>(Engine::Time::Now().utcOffsetMinutes) * 60'000;
    return (local.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerMillisecond - offsetMs;
}

void ModNotification::AddRepeat(const std::shared_ptr<NotificationInfo>& info) {
    // Compares pointers, not contents: two objects with the same text are both listed.
    if (!info || std::find(RepeatDayMessage.begin(), RepeatDayMessage.end(), info) != RepeatDayMessage.end()) return;
    RepeatDayMessage.push_back(info);
}

void ModNotification::Send(NotificationInfo& info) { Schedule(info.Title, info.Message, info.Time, false); }

void ModNotification::Schedule(const std::string& title, const std::string& message, NotificationTime& time,
                               bool isRepeatDay) {
    std::int64_t millis = 0;
    // Only the time calculation is guarded, so one message with a bad hour does not keep Register
    // from posting those after it.
    try {
        millis = time.ToTimeMillis();
    } catch (const std::exception& e) {
        Engine::Debug::LogError("[Notification] \"" + title + "\" not posted: " + e.what());
        return;
    }
    ModNative::LocalNotification(title, message, millis, isRepeatDay);
}

void ModNotification::Register() {
    for (const auto& info : RepeatDayMessage)
        if (info) Schedule(info->Title, info->Message, info->Time, true);
}

void ModNotification::Clean() { ModNative::CleanNotification(); }

void ModNotification::Update() {
    ClientModule::Update();
    // What an earlier run left posted goes once this run's client has started.
    if (!cleanedAtStart_ && Client::IsInited()) {
        // Set before the call, so the cleaning is tried once and not on every frame, even if it
        // throws.
        cleanedAtStart_ = true;
        Clean();
    }
}

void ModNotification::OnApplicationPause(bool paused) {
    if (!Client::IsInited()) return;
    if (paused)
        Register();
    else
        Clean();
}

}  // namespace GameClient

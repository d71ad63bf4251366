#pragma once
// Local notifications through the host application (client module "Notification"): messages the
// device shows at a time of day while the game is away. The daily messages are posted whenever the
// app goes to the background and cleared whenever it comes back, and once when the client has
// started; single messages can be sent at any time. The client does not collect this module: only
// the engine's per-frame step and pause reach it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/ClientModule.h"
#include "foundation/time/DateTime.h"

namespace GameClient {

// A time of day in local time; -1 leaves a field not given.
struct NotificationTime {
    int Hour = -1;
    int Minute = -1;
    int Second = -1;
    // When not 0: due that many seconds after now, whatever the time of day says.
    int AddSecond = 0;

    // The due moment (local), today at the time of day; a time already past stays in the past. The
    // fields not given are filled in place: the hour with the current one, minute and second with 0.
    // A field outside 0..23 hours or 0..59 minutes and seconds throws std::out_of_range.
    DateTime ToDateTime();
    // The due moment as milliseconds since 1970-01-01 00:00 UTC.
    std::int64_t ToTimeMillis();
};

struct NotificationInfo {
    std::string Title;
    std::string Message;
    NotificationTime Time;
};

class ModNotification : public ClientModule {
    VANTOR_COMPONENT(ModNotification, ClientModule, "GameClient.ModNotification")
public:
    // The messages posted again, repeating daily, at every trip to the background.
    std::vector<std::shared_ptr<NotificationInfo>> RepeatDayMessage;

    void InitInfo(const std::string&) override {}
    void InitData(Vantor::Data::SQLite::DbAccess&) override { Clean(); }

    // Adds the message unless that same object is listed.
    void AddRepeat(const std::shared_ptr<NotificationInfo>& info);
    void Send(NotificationInfo& info);
    // Posts through the host; a time that is no time of day is logged and not posted.
    void Schedule(const std::string& title, const std::string& message, NotificationTime& time, bool isRepeatDay);
    // Every listed message, in order, repeating daily.
    void Register();
    void Clean();

    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    bool cleanedAtStart_ = false;
};

}  // namespace GameClient

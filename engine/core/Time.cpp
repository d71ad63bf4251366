/*
 * Answers time queries from the TimeState inside the World, which the frame loop advances, and
 * supplies the wall clock and calendar behind them. Most reads return what the loop stored at the
 * start of the frame, and some switch to fixed values during a fixed step. The realtime calls ask
 * the clock directly, and Now() asks a replaceable date source. The setters limit their input so
 * that the loop's arithmetic stays valid.
 */
#include "engine/core/Time.h"

#include "engine/core/detail/World.h"

#include <chrono>
#include <ctime>

namespace Engine {

namespace {
detail::TimeState& T() {
    return detail::W().time;
}

int64_t SteadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    // Shifts day 0 to 1 March of year 0, so a leap day falls at the end of the counted year. Day 0
    // of 1970 becomes 719468: era 4, year 369 of the era, day 306, which ends as 1 January 1970.
    z += 719468;
    // Division truncates towards zero, so negative days are lowered first to round down and keep
    // doe within 0 to 146096.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, so 10 and 11 are January and February, which belong to the
    // next civil year.
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

LocalDateTime SystemNow() {
    const auto now = std::chrono::system_clock::now();
    const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t secs = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&secs, &local);
    // tm_gmtoff is in seconds and holds for this instant, daylight saving included.
    return LocalDateTime::FromUnix(ms, static_cast<int>(local.tm_gmtoff / 60));
}
}  // namespace

WallClock::WallClock() : startNanoseconds_(SteadyNanoseconds()) {}
double WallClock::Now() const {
    // Subtracts as integers first, so a large steady-clock reading loses no precision in the
    // double.
    return static_cast<double>(SteadyNanoseconds() - startNanoseconds_) * 1e-9;
}

LocalDateTime LocalDateTime::FromUnix(int64_t unixMilliseconds, int utcOffsetMinutes) {
    LocalDateTime t;
    t.unixMilliseconds = unixMilliseconds;
    t.utcOffsetMinutes = utcOffsetMinutes;
    const int64_t local = unixMilliseconds + int64_t(utcOffsetMinutes) * 60000;
    int64_t days = local / 86400000;
    int64_t rest = local % 86400000;
    // Before 1970 the remainder is negative. For -1 ms it becomes 86399999 and the day -1, which
    // gives 23:59:59.999 on 31 December 1969.
    if (rest < 0) {
        rest += 86400000;
        --days;
    }
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600000);
    t.minute = static_cast<int>(rest / 60000 % 60);
    t.second = static_cast<int>(rest / 1000 % 60);
    t.millisecond = static_cast<int>(rest % 1000);
    // The 11 keeps the sum positive for negative days: day 0 gives 4 and day -1 gives 3.
    t.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    return t;
}

float Time::deltaTime() {
    return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime;
}
float Time::unscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::timeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Written so that NaN also ends up as 0.
    T().timeScale = scale > 0.0f ? scale : 0.0f;
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float step) {
    // The lower bound keeps RunFixedSteps finite, since a step of zero would never catch up with
    // the scaled time.
    T().fixedDeltaTime = step > 0.0001f ? step : 0.0001f;
}
float Time::fixedUnscaledDeltaTime() {
    // Real seconds that one fixed step spans: 0.02 at a time scale of 0.5 gives 0.04. A stopped
    // scale gives 0 instead of a division by zero.
    return T().timeScale > 0.0f ? T().fixedDeltaTime / T().timeScale : 0.0f;
}
float Time::maximumDeltaTime() {
    return T().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    T().maximumDeltaTime = seconds > 0.0f ? seconds : T().fixedDeltaTime;
}
float Time::time() {
    return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time);
}
double Time::timeAsDouble() {
    return T().inFixedStep ? T().fixedTime : T().time;
}
float Time::unscaledTime() {
    return static_cast<float>(T().unscaledTime);
}
float Time::fixedTime() {
    return static_cast<float>(T().fixedTime);
}
float Time::timeSinceLevelLoad() {
    return static_cast<float>(T().time - T().levelLoadTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(T().clock->Now());
}
double Time::realtimeSinceStartupAsDouble() {
    return T().clock->Now();
}
int Time::frameCount() {
    return T().frameCount;
}
bool Time::inFixedTimeStep() {
    return T().inFixedStep;
}

void Time::SetClock(std::unique_ptr<Clock> clock) {
    if (!clock) clock = std::make_unique<FixedStepClock>();
    T().clock = std::move(clock);
    // Takes the new clock's reading as the base, so the next frame's delta is not the gap between
    // two unrelated clocks.
    T().lastReal = T().clock->Now();
}
Clock& Time::clock() {
    return *T().clock;
}

LocalDateTime Time::Now() {
    return T().nowSource ? T().nowSource() : SystemNow();
}
void Time::SetNowSource(std::function<LocalDateTime()> source) {
    T().nowSource = std::move(source);
}

}  // namespace Engine

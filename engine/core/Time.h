#pragma once
// Frame time as game code reads it, and the clocks behind it. The clock is injected: a fixed step
// per frame for tests and the headless run, the wall clock for play. The local date-time that game
// code reads ("now") comes from its own injectable source.
#include <cstdint>
#include <functional>
#include <memory>

namespace Engine {

// Real time in seconds since start-up; the loop calls OnFrame once at the start of every frame.
class Clock {
public:
    virtual ~Clock() = default;
    virtual void OnFrame() {}
    virtual double Now() const = 0;
};

// Every frame lasts exactly `step` seconds of real time.
class FixedStepClock final : public Clock {
public:
    explicit FixedStepClock(double step = 1.0 / 60.0) : step_(step) {}
    void OnFrame() override { now_ += step_; }
    double Now() const override { return now_; }
    void SetStep(double step) { step_ = step; }

private:
    double step_;
    double now_ = 0.0;
};

class WallClock final : public Clock {
public:
    WallClock();
    double Now() const override;

private:
    int64_t startNanoseconds_;
};

// A moment of the local calendar: the instant plus the offset of the local clock from UTC.
struct LocalDateTime {
    int64_t unixMilliseconds = 0;
    int utcOffsetMinutes = 0;
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfWeek = 4;  // 0 = Sunday

    static LocalDateTime FromUnix(int64_t unixMilliseconds, int utcOffsetMinutes);
};

class Time {
public:
    // Scaled seconds of the current frame (the fixed step inside FixedUpdate).
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values are taken as 0
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static float fixedUnscaledDeltaTime();
    // A frame's scaled time is cut to this, which bounds the fixed steps of one frame.
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    // Scaled seconds since start-up at the start of this frame (the fixed time inside FixedUpdate).
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float fixedTime();
    static float timeSinceLevelLoad();
    // Real seconds since start-up, read from the clock now.
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static int frameCount();
    static bool inFixedTimeStep();

    static void SetClock(std::unique_ptr<Clock> clock);
    static Clock& clock();

    // The local date-time now; by default the system's clock and time zone.
    static LocalDateTime Now();
    // Replaces the source of "now" (build its answer with LocalDateTime::FromUnix). An empty
    // function restores the system's.
    static void SetNowSource(std::function<LocalDateTime()> source);
};

}  // namespace Engine

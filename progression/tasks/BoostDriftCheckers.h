#pragma once
// How far or how long the player boosts and drifts, in one run (the best so far) or in total. These
// checkers listen to the event module's four callbacks of the player's bike instead of the bus:
// every frame of a run (metres and seconds of that frame) and the end of a run of at least 1 metre
// (the whole run's metres and seconds).
#include <string>

#include "progression/tasks/TaskChecker.h"

namespace GameClient {

class RunChecker : public TaskChecker {
public:
    ~RunChecker() override;
    int TaskProgress() override { return GetStatInt(key_); }
    void OnEnable() override;
    void OnDisable() override;

protected:
    enum class Run { Boost, Drift };
    enum class Measure { Distance, Time };
    RunChecker(std::string key, Run run, Measure measure, bool listensToRunEnd)
        : key_(std::move(key)), run_(run), measure_(measure), listensToRunEnd_(listensToRunEnd) {}

    virtual void OnFrame(float x) = 0;
    virtual void OnRunEnd(float x) {}

    std::string key_;
    // What the current run or the frames so far add up to; lives in this object only.
    float acc_ = 0.0f;

private:
    void Frame(float distance, float seconds) { OnFrame(measure_ == Measure::Distance ? distance : seconds); }
    void Ended(float distance, float seconds) { OnRunEnd(measure_ == Measure::Distance ? distance : seconds); }
    void Unsubscribe();

    Run run_;
    Measure measure_;
    bool listensToRunEnd_;
    Engine::Ref<ModEventManager> events_;
};

// The best run so far: grows during a run (stored as a whole number each frame) and takes the run's
// exact length at its end (stored with its fraction). It only grows.
class BestRunChecker : public RunChecker {
protected:
    using RunChecker::RunChecker;
    void OnFrame(float x) override;
    void OnRunEnd(float x) override;
};

// The total: at most one unit counted per frame, the rest carried to the next frames.
class TotalRunChecker : public RunChecker {
protected:
    TotalRunChecker(std::string key, Run run, Measure measure) : RunChecker(std::move(key), run, measure, false) {}
    void OnFrame(float x) override;
};

class BoostDisSingleChecker final : public BestRunChecker {
public:
    static constexpr const char* TypeName = "BoostDisSingle";
    BoostDisSingleChecker() : BestRunChecker(TypeName, Run::Boost, Measure::Distance, true) {}
};

class BoostTimeSingleChecker final : public BestRunChecker {
public:
    static constexpr const char* TypeName = "BoostTimeSingle";
    BoostTimeSingleChecker() : BestRunChecker(TypeName, Run::Boost, Measure::Time, true) {}
};

class DriftDisSingleChecker final : public BestRunChecker {
public:
    static constexpr const char* TypeName = "DriftDisSingle";
    DriftDisSingleChecker() : BestRunChecker(TypeName, Run::Drift, Measure::Distance, true) {}
};

class DriftTimeSingleChecker final : public BestRunChecker {
public:
    static constexpr const char* TypeName = "DriftTimeSingle";
    DriftTimeSingleChecker() : BestRunChecker(TypeName, Run::Drift, Measure::Time, true) {}
};

class BoostDisTotalChecker final : public TotalRunChecker {
public:
    static constexpr const char* TypeName = "BoostDisTotal";
    BoostDisTotalChecker() : TotalRunChecker(TypeName, Run::Boost, Measure::Distance) {}
};

class BoostTimeTotalChecker final : public TotalRunChecker {
public:
    static constexpr const char* TypeName = "BoostTimeTotal";
    BoostTimeTotalChecker() : TotalRunChecker(TypeName, Run::Boost, Measure::Time) {}
};

class DriftDisTotalChecker final : public TotalRunChecker {
public:
    static constexpr const char* TypeName = "DriftDisTotal";
    DriftDisTotalChecker() : TotalRunChecker(TypeName, Run::Drift, Measure::Distance) {}
};

class DriftTimeTotalChecker final : public TotalRunChecker {
public:
    static constexpr const char* TypeName = "DriftTimeTotal";
    DriftTimeTotalChecker() : TotalRunChecker(TypeName, Run::Drift, Measure::Time) {}
};

}  // namespace GameClient

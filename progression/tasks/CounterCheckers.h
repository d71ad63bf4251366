#pragma once
// Checkers that count: each listens to one bus event, adds what the event brings to one counter of
// its task's store and tests itself; the goal is met when the counter reaches it. An event that
// fails the checker's condition changes nothing and runs no test.
#include <optional>
#include <string>

#include "progression/tasks/TaskChecker.h"

namespace GameClient {

class EventCounterChecker : public TaskChecker {
public:
    std::vector<EventEnum> EventEnums() const override { return {event_}; }
    int TaskProgress() override { return GetStatInt(key_); }
    void OnEvent(EventEnum eventType, const EventArgs& args) override;
    const std::string& StatKey() const { return key_; }

protected:
    EventCounterChecker(EventEnum event, std::string key) : event_(event), key_(std::move(key)) {}
    // What the event adds; none when it fails the condition.
    virtual std::optional<int> Amount(const EventArgs& args) const = 0;

    EventEnum event_;
    std::string key_;
};

// A counter of one thing named by the row's parameter: its key is the base name followed by the
// parameter ("GainProp" + 6666 gives "GainProp6666").
class ParamCounterChecker : public EventCounterChecker {
public:
    void SetTaskParam(const std::string& paramStr) override;
    int Param() const { return param_; }

protected:
    ParamCounterChecker(EventEnum event, std::string baseKey, const char* typeName)
        : EventCounterChecker(event, baseKey), baseKey_(std::move(baseKey)), typeName_(typeName) {}
    // Adds argument 1 when argument 0 is the parameter ([kind, amount] events).
    std::optional<int> KindAmount(const EventArgs& args) const;
    // Adds 1 when argument `at` is the parameter.
    std::optional<int> OneWhen(const EventArgs& args, std::size_t at) const;

    int param_ = 0;

private:
    std::string baseKey_;
    const char* typeName_;
};

// Items and currencies gained, by item type (every gain, task rewards included).
class GainItemChecker final : public ParamCounterChecker {
public:
    static constexpr const char* TypeName = "GainItem";
    GainItemChecker() : ParamCounterChecker(EventEnum::Item_Gain, TypeName, TypeName) {}

protected:
    std::optional<int> Amount(const EventArgs& args) const override { return KindAmount(args); }
};

// Items and currencies spent, by item type: the amount, not the number of purchases.
class UseItemChecker final : public ParamCounterChecker {
public:
    static constexpr const char* TypeName = "UseItem";
    UseItemChecker() : ParamCounterChecker(EventEnum::Item_Use, TypeName, TypeName) {}

protected:
    std::optional<int> Amount(const EventArgs& args) const override { return KindAmount(args); }
};

// Props picked up by the player's bike, by prop type (6666: the coins' value).
class GainPropChecker final : public ParamCounterChecker {
public:
    static constexpr const char* TypeName = "GainProp";
    GainPropChecker() : ParamCounterChecker(EventEnum::Game_GainProp, TypeName, TypeName) {}

protected:
    std::optional<int> Amount(const EventArgs& args) const override { return KindAmount(args); }
};

// Props the player used, by prop type.
class UsePropChecker final : public ParamCounterChecker {
public:
    static constexpr const char* TypeName = "UseProp";
    UsePropChecker() : ParamCounterChecker(EventEnum::Game_UseProp, TypeName, TypeName) {}

protected:
    std::optional<int> Amount(const EventArgs& args) const override { return KindAmount(args); }
};

// Upgrade steps of one bike.
class UpgradeBikeChecker final : public ParamCounterChecker {
public:
    static constexpr const char* TypeName = "UpgradeBike";
    UpgradeBikeChecker() : ParamCounterChecker(EventEnum::Bike_Upgrade, TypeName, TypeName) {}

protected:
    std::optional<int> Amount(const EventArgs& args) const override { return OneWhen(args, 0); }
};

// Level-ups of one hero.
class UpgradeHeroChecker final : public ParamCounterChecker {
public:
    static constexpr const char* TypeName = "UpgradeHero";
    UpgradeHeroChecker() : ParamCounterChecker(EventEnum::Hero_Upgrade, TypeName, TypeName) {}

protected:
    std::optional<int> Amount(const EventArgs& args) const override { return OneWhen(args, 0); }
};

// Upgrade steps of any bike; the key carries no id, so it never mixes with one bike's.
class UpgradeAnyBikeChecker final : public EventCounterChecker {
public:
    static constexpr const char* TypeName = "UpgradeAnyBike";
    UpgradeAnyBikeChecker() : EventCounterChecker(EventEnum::Bike_Upgrade, "UpgradeBike") {}

protected:
    std::optional<int> Amount(const EventArgs&) const override { return 1; }
};

class UpgradeAnyHeroChecker final : public EventCounterChecker {
public:
    static constexpr const char* TypeName = "UpgradeAnyHero";
    UpgradeAnyHeroChecker() : EventCounterChecker(EventEnum::Hero_Upgrade, "UpgradeHero") {}

protected:
    std::optional<int> Amount(const EventArgs&) const override { return 1; }
};

// Acceleration fields the player's bike drove through.
class PassAccelerateFieldChecker final : public EventCounterChecker {
public:
    static constexpr const char* TypeName = "PassAccelerateField";
    PassAccelerateFieldChecker() : EventCounterChecker(EventEnum::Game_PassAccelerateField, TypeName) {}

protected:
    std::optional<int> Amount(const EventArgs& args) const override { return EventInt(args, 0); }
};

}  // namespace GameClient

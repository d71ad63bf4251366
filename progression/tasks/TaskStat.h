#pragma once
// Where checkers keep their counters: one store per kind of task. A key names one counter, and every
// checker of the same store that uses the key shares it (the daily tasks share the daily store, the
// achievements the achievement store, one race's level tasks the level store).
#include <memory>
#include <string>

#include "foundation/json/Json.h"

namespace GameClient {

class ITaskStat {
public:
    using JObjectRef = Vantor::Data::Json::JRef<Vantor::Data::Json::JObject>;
    using JTokenRef = Vantor::Data::Json::JRef<Vantor::Data::Json::JToken>;

    virtual ~ITaskStat() = default;
    // The object that holds the statistics.
    virtual JObjectRef Root() = 0;
    // Stores the token under the key (an int stays an integer, a float keeps its fraction).
    virtual void SetStat(const std::string& key, JTokenRef value) = 0;
    // The token stored under the key; none when the key is absent or holds null.
    virtual JTokenRef GetStat(const std::string& key) = 0;
};

// The stores that keep their values in a JSON object.
class JsonTaskStat : public ITaskStat {
public:
    void SetStat(const std::string& key, JTokenRef value) override;
    JTokenRef GetStat(const std::string& key) override;
};

// The running race's level tasks: the task module's LevelStatValue, which the race replaces at
// every preparation. Never saved.
class LevelTaskStat final : public JsonTaskStat {
public:
    static const std::shared_ptr<LevelTaskStat>& Instance();
    JObjectRef Root() override;
};

// Today's daily tasks: the user record's daily statistics (the racer's copy during a race). Every
// write marks the task module for saving.
class DailyTaskStat final : public JsonTaskStat {
public:
    static const std::shared_ptr<DailyTaskStat>& Instance();
    JObjectRef Root() override;
    void SetStat(const std::string& key, JTokenRef value) override;
};

// A task of no kind: nothing is kept.
class NullTaskStat final : public ITaskStat {
public:
    JObjectRef Root() override { return Vantor::Data::Json::JObject::New(); }
    void SetStat(const std::string&, JTokenRef) override {}
    JTokenRef GetStat(const std::string&) override { return nullptr; }
};

}  // namespace GameClient

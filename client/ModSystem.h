#pragma once
// Tuning constants of the game data (table Misc) with typed lookups, the local and server clocks, and
// the day-change check that sends System_OverDay when the local date changes while the game runs.
#include <cstdint>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "client/ClientModule.h"
#include "engine/core/Log.h"
#include "foundation/json/JToken.h"
#include "foundation/time/DateTimeExt.h"

namespace GameClient {

class ModSystem : public ClientModule {
    VANTOR_COMPONENT(ModSystem, ClientModule, "GameClient.ModSystem")
public:
    std::unordered_map<std::string, std::string> miscDict;
    // The server clock in seconds of the time-stamp scale; counts from the module's creation until
    // the first server reply sets it.
    double _timeOnServer = 0.0;

    // The value's text, empty when the key is absent.
    std::string GetMiscValue(const std::string& key) const;
    // The value as int, float or text. A number that does not parse (a missing key included) is
    // logged and reads as 0; text is returned as it is.
    template <class T>
    T GetMiscValue(const std::string& key) const;

    std::string ServiceInfo() const { return GetMiscValue<std::string>("Service.Info"); }
    std::string AboutInfo() const { return GetMiscValue<std::string>("Service.About"); }

    void UpdateServerTime(std::int64_t time) { _timeOnServer = static_cast<double>(time); }
    std::int64_t TimeOnServer() const { return static_cast<std::int64_t>(_timeOnServer); }
    DateTime DateOnServer() const { return DateTimeExt::ToDateTime(TimeOnServer()); }
    std::int64_t TimeOnLocal() const { return DateTimeExt::ToTimeStamp(DateOnLocal()); }
    // The device's local date-time (the engine's injectable "now").
    static DateTime DateOnLocal();

    void InitData(Vantor::Data::SQLite::DbAccess& db) override;
    void ResetData() override { miscDict.clear(); }
    // Starts the day-change check (one per client: a start-up stops the previous one).
    void InitInfo(const std::string& text) override;
    void Update() override;

    bool IsCheckingDay() const { return crossDay_.IsRunning(); }

private:
    Engine::Routine CheckCrossDay();
    void LogMissing(const std::string& key) const;
    Engine::RoutineHandle crossDay_;
};

template <class T>
T ModSystem::GetMiscValue(const std::string& key) const {
    const std::string text = GetMiscValue(key);
    if constexpr (std::is_same_v<T, std::string>) {
        return text;
    } else if constexpr (std::is_integral_v<T>) {
        if (auto v = Vantor::Data::Json::ParseLongText(text)) return static_cast<T>(*v);
        LogMissing(key);
        return T{};
    } else {
        static_assert(std::is_floating_point_v<T>, "Misc values are read as int, float or text");
        if (auto v = Vantor::Data::Json::ParseDoubleText(text)) return static_cast<T>(*v);
        LogMissing(key);
        return T{};
    }
}

}  // namespace GameClient

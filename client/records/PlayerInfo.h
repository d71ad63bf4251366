#pragma once
// One racer: who it is, its hero, bike, weapon and props, how cleverly the computer drives it, its
// grid place and the statistics gathered during the race, with the JSON form online rooms send.
#include <any>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "client/records/ModBike.h"
#include "client/records/ModHero.h"
#include "client/records/ModProp.h"
#include "client/records/ModWeapon.h"
#include "foundation/json/Json.h"

namespace Engine {
class Component;
}

namespace GameClient {

class PlayerInfo;

// What an ability component of the race offers the loadout record (`SetAbilityActive`).
class IRacerAbility {
public:
    virtual ~IRacerAbility() = default;
    virtual void Init(float value) = 0;
    virtual void SetActive(PlayerInfo* info, bool active) = 0;
};

class PlayerInfo {
public:
    using JObjectRef = Vantor::Data::Json::JRef<Vantor::Data::Json::JObject>;

    PlayerInfo();
    // The online form; every member is required (JInvalidTypeException).
    explicit PlayerInfo(const JObjectRef& json);

    bool IsPlayer = false;
    std::string NickName;
    std::string Avatar;
    HeroInfoPtr ChoosedHero;
    BikeInfoPtr ChoosedBike;
    WeaponInfoPtr ChoosedWeapon;
    std::vector<PropInfoPtr> EquipedProps;
    // Computer driving level, 1 to 5.
    int AI = 5;
    // Grid position; -1 = not assigned.
    int SpawnPos = -1;
    // The racer's bike while a race runs (the race's `BikeBase`).
    Engine::Component* Bike = nullptr;
    JObjectRef LevelStatValue;
    JObjectRef DailyStatValue;
    JObjectRef AchieveStatValue;

    // 1 to 5, uniformly.
    static int RandomAILevel();
    // The name the standings and the label over the bike show: the nickname, else the hero's name.
    std::string DisplayName() const;

    template <class T>
    void SetStat(const std::string& key, const T& value) {
        LevelStatValue->Set(key, Vantor::Data::Json::JToken::Create(value));
    }
    // The plain value of a value token, the token itself otherwise; empty when absent or null.
    std::any GetStat(const std::string& key) const;
    // The statistic converted to T (numbers round to the nearest, halves to even); T{} when absent.
    template <class T>
    T GetStat(const std::string& key) const;

    // A new empty race statistic, and the user's daily and achievement statistics copied into the
    // player's own racer.
    void ResetStatValue();

    void SetAllAbilitiesActive(bool active);
    // Adds the race's ability component "Game.Ability<name>" to the bike; a name without such a
    // component is skipped.
    void SetAbilityActive(const std::string& abilityName, float value, bool active);

    // The online form {"NickName", "SpawnPos", "ChoosedHero", "ChoosedBike", "ChoosedWeapon"}.
    JObjectRef ToJson() const;

    // Byte forms of the online packet encoding (UTF-8 JSON text).
    static std::vector<std::uint8_t> OnlineSerialize(const PlayerInfo* info);
    static std::vector<std::uint8_t> OnlineSerializeList(const std::vector<std::shared_ptr<PlayerInfo>>& list);
    static std::shared_ptr<PlayerInfo> OnlineDeserialize(const std::vector<std::uint8_t>& bytes);
    static std::vector<std::shared_ptr<PlayerInfo>> OnlineDeserializeList(const std::vector<std::uint8_t>& bytes);

private:
    Vantor::Data::Json::JRef<Vantor::Data::Json::JToken> StatToken(const std::string& key) const;
};

using PlayerInfoPtr = std::shared_ptr<PlayerInfo>;

// Nothing in the game reads it.
struct PlayerData {
    std::string Name;
};

template <class T>
T PlayerInfo::GetStat(const std::string& key) const {
    const auto token = StatToken(key);
    if (!token) return T{};
    if constexpr (std::is_same_v<T, bool>) {
        return token->IsBool() ? token->AsBool() : token->AsDouble() != 0.0;
    } else if constexpr (std::is_integral_v<T>) {
        if (token->IsBool()) return static_cast<T>(token->AsBool());
        const double v = token->AsDouble();
        return static_cast<T>(std::nearbyint(v));
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(token->AsDouble());
    } else {
        static_assert(std::is_same_v<T, std::string>, "statistics are numbers, flags or texts");
        return token->AsString();
    }
}

}  // namespace GameClient

/*
 * Holds a racer's loadout and race statistics, switches the loadout's abilities on its bike, and
 * converts racers to and from the bytes that online rooms send. Sending goes from ToJson to text
 * to bytes; receiving parses the text, runs the JSON constructor and then KnownRows. Race
 * statistics are JSON tokens in LevelStatValue, read through StatToken and emptied by
 * ResetStatValue. Bike must be set before abilities are switched, since SetAbilityActive does
 * nothing without it.
 */
#include "client/records/PlayerInfo.h"

#include <stdexcept>

#include "client/records/Records.h"
#include "client/ClientSeams.h"
#include "client/records/UserInfo.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "foundation/util/NumberFormat.h"

namespace GameClient {

namespace Json = Vantor::Data::Json;

// Each statistic gets its own empty object, because SetStat writes through LevelStatValue without
// testing it.
PlayerInfo::PlayerInfo()
    : LevelStatValue(Json::JObject::New()), DailyStatValue(Json::JObject::New()), AchieveStatValue(Json::JObject::New()) {}

// Runs the default constructor first, so the statistics exist. IsPlayer, Avatar, AI and the props
// are not part of the online form and keep their defaults.
PlayerInfo::PlayerInfo(const JObjectRef& json) : PlayerInfo() {
    if (!json) throw Json::JInvalidTypeException("a racer's online form must be a JSON object");
    NickName = (*json)["NickName"]->AsString();
    SpawnPos = (*json)["SpawnPos"]->AsInt();
    ChoosedHero = std::make_shared<HeroInfo>((*json)["ChoosedHero"]->AsObject());
    ChoosedBike = std::make_shared<BikeInfo>((*json)["ChoosedBike"]->AsObject());
    ChoosedWeapon = std::make_shared<WeaponInfo>((*json)["ChoosedWeapon"]->AsObject());
}

std::string PlayerInfo::DisplayName() const {
    if (!NickName.empty()) return NickName;
    return ChoosedHero && ChoosedHero->Data ? ChoosedHero->Data->Name : std::string();
}

// The upper bound is left out, so 6 gives levels 1 to 5.
int PlayerInfo::RandomAILevel() { return Engine::Random::Range(1, 6); }

// Turns a missing object, a missing key and an invalid token into one null result, so both forms
// of GetStat need a single test.
Json::JRef<Json::JToken> PlayerInfo::StatToken(const std::string& key) const {
    if (!LevelStatValue) return nullptr;
    auto token = (*LevelStatValue)[key];
    if (!token || !token->IsValid()) return nullptr;
    return token;
}

std::any PlayerInfo::GetStat(const std::string& key) const {
    const auto token = StatToken(key);
    if (!token) return {};
    // An array or object is handed back as the token reference itself, so that is the type a
    // caller has to cast the std::any to.
    if (!token->IsValue()) return token;
    return std::visit(
        [](const auto& v) -> std::any {
            // A std::monostate stored in the std::any would make has_value() true; returning an
            // empty one makes a null statistic look like an absent one.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) return {};
            else return v;
        },
        token->AsValue());
}

void PlayerInfo::ResetStatValue() {
    LevelStatValue = Json::JObject::New();
    // Without a client or a user module only the race statistics are reset, so a racer can be used
    // before either exists.
    if (Client::Ins && Client::Ins->HasModule(ModuleSlot::User)) CurrentUser().SetGameData();
}

void PlayerInfo::SetAllAbilitiesActive(bool active) {
    if (ChoosedHero && ChoosedHero->Data) {
        // An ability's value depends on its place in the name list and on the hero's level.
        const auto& names = ChoosedHero->Data->AbilityFuncName;
        for (std::size_t i = 0; i < names.size(); ++i)
            SetAbilityActive(names[i], ChoosedHero->Data->GetAbilityValue(static_cast<int>(i), ChoosedHero->Level),
                             active);
    }
    if (ChoosedWeapon) {
        // Weapon abilities have no level; the value at the same index is used as it stands.
        if (auto row = ChoosedWeapon->WeaponData()) {
            for (std::size_t i = 0; i < row->AbilityFuncName.size(); ++i) {
                // A weapon row with fewer values than names gives the missing ones 0.
                const float value = i < row->AbilityValues.size() ? row->AbilityValues[i] : 0.0f;
                SetAbilityActive(row->AbilityFuncName[i], value, active);
            }
        }
    }
}

void PlayerInfo::SetAbilityActive(const std::string& abilityName, float value, bool active) {
    // The name "Boost", for example, looks for the type "Game.AbilityBoost".
    const std::string typeName = "Game.Ability" + abilityName;
    const Engine::TypeInfo* type = Engine::TypeRegistry::Find(typeName);
    // The second name comparison accepts nothing but an exact match of the full type name.
    if (!type || type->name != typeName || !Bike || !Bike->gameObject()) return;
    Engine::Component* component = Bike->gameObject()->AddComponent(*type);
    auto* ability = dynamic_cast<IRacerAbility*>(component);
    if (!ability) return;
    // Init comes before SetActive so that the ability already has its value when it starts;
    // switching off needs no value.
    if (active) ability->Init(value);
    Engine::Debug::Log("<color=yellow> [Ability] </color>" + NickName + " : " + abilityName + " - " +
                       Vantor::Foundation::NumberText::FormatFloat(value));
    ability->SetActive(this, active);
}

Json::JRef<Json::JObject> PlayerInfo::ToJson() const {
    auto o = Json::JObject::New();
    o->Set("NickName", NickName);
    o->Set("SpawnPos", SpawnPos);
    // A missing hero, bike or weapon is written as JSON null, so the key is present either way.
    o->Set("ChoosedHero", ChoosedHero ? Json::JRef<Json::JToken>(ChoosedHero->ToJson()) : Json::JToken::From(nullptr));
    o->Set("ChoosedBike", ChoosedBike ? Json::JRef<Json::JToken>(ChoosedBike->ToJson()) : Json::JToken::From(nullptr));
    o->Set("ChoosedWeapon",
           ChoosedWeapon ? Json::JRef<Json::JToken>(ChoosedWeapon->ToJson()) : Json::JToken::From(nullptr));
    return o;
}

namespace {

// Bytes and Text copy byte for byte and convert nothing, so the text's encoding passes through
// unchanged.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// A peer's racer names rows of this game's hero, bike and weapon tables; one naming a row this
// game lacks is refused whole, as a malformed one is.
PlayerInfoPtr KnownRows(PlayerInfoPtr info) {
    // A racer that gets through has a hero, a bike and a weapon, each with its table row, so
    // receivers need no null tests for them.
    if (!info->ChoosedHero || !info->ChoosedHero->Data) throw std::out_of_range("a racer with an unknown hero");
    if (!info->ChoosedBike || !info->ChoosedBike->Data) throw std::out_of_range("a racer with an unknown bike");
    if (!info->ChoosedWeapon || !info->ChoosedWeapon->WeaponData())
        throw std::out_of_range("a racer with an unknown weapon");
    return info;
}

}  // namespace

std::vector<std::uint8_t> PlayerInfo::OnlineSerialize(const PlayerInfo* info) {
    if (!info) throw std::invalid_argument("OnlineSerialize of no racer");
    return Bytes(info->ToJson()->ToString());
}

std::vector<std::uint8_t> PlayerInfo::OnlineSerializeList(const std::vector<PlayerInfoPtr>& list) {
    auto array = Json::JArray::New();
    for (const PlayerInfoPtr& info : list) {
        // One empty entry fails the whole list before any bytes are made; an empty list is allowed
        // and gives an empty array.
        if (!info) throw std::invalid_argument("OnlineSerializeList with no racer in the list");
        array->Add(Json::JRef<Json::JToken>(info->ToJson()));
    }
    return Bytes(array->ToString());
}

PlayerInfoPtr PlayerInfo::OnlineDeserialize(const std::vector<std::uint8_t>& bytes) {
    // If parsing yields no object, the constructor's own null test throws.
    return KnownRows(std::make_shared<PlayerInfo>(Json::JObject::Parse(Text(bytes))));
}

std::vector<PlayerInfoPtr> PlayerInfo::OnlineDeserializeList(const std::vector<std::uint8_t>& bytes) {
    const auto array = Json::JArray::Parse(Text(bytes));
    if (!array) throw Json::JsonException("a racer list must be a JSON array");
    std::vector<PlayerInfoPtr> list;
    // Keeps the sender's order. A single refused racer throws out of the loop, so the caller gets
    // the full list or none of it.
    for (int i = 0; i < array->Count(); ++i)
        list.push_back(KnownRows(std::make_shared<PlayerInfo>((*array)[i]->AsObject())));
    return list;
}

}  // namespace GameClient

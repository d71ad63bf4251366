#pragma once
// Weapons: the Weapon table joined with Item and the owned amounts. One is used up per race the
// player starts with a consumable weapon.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/ClientModule.h"
#include "client/records/Items.h"
#include "foundation/json/Json.h"

namespace GameClient {

enum class WeaponType : std::int32_t { Foot = 1, Stick = 2 };

class WeaponData : public ItemData {
public:
    int Sort = 0;
    std::string Prefab;
    ItemDataPtr Currency;
    int CurrencyAmount = 0;
    float AtkRange = 0.0f;
    std::string AbilityDesc;
    std::vector<std::string> AbilityFuncName;
    std::vector<float> AbilityValues;
    bool Consum = false;
    // How the rider attacks (hides the item kind, which stays reachable as ItemData::Type).
    WeaponType Type = WeaponType::Foot;

    // A row of "select * from Weapon left join Item on Item.ID == Weapon.ID".
    static std::shared_ptr<WeaponData> FromRow(const Vantor::Data::SQLite::SqliteDataReader& row);
};

using WeaponDataPtr = std::shared_ptr<WeaponData>;

class WeaponInfo : public ItemInfo {
public:
    using ItemInfo::ItemInfo;
    WeaponInfo() = default;
    // The online form {"ID"} (required, JInvalidTypeException); amount 0.
    explicit WeaponInfo(const Vantor::Data::Json::JRef<Vantor::Data::Json::JObject>& json);

    std::shared_ptr<GameClient::WeaponData> WeaponData() const;
    std::string AbilityDesc() const;
    // Stores itself among the owned weapons when absent, then marks the weapon module dirty.
    void SaveData() override;
    Vantor::Data::Json::JRef<Vantor::Data::Json::JObject> ToJson() const;

    static void JsonDescribe(Vantor::Data::Json::JsonTypeBuilder<WeaponInfo>& t) { t.Base<ItemInfo>(); }
};

using WeaponInfoPtr = std::shared_ptr<WeaponInfo>;

class ModWeapon : public ClientModule {
    VANTOR_COMPONENT(ModWeapon, ClientModule, "GameClient.ModWeapon")
public:
    std::map<int, WeaponDataPtr> WeaponDataList;

    WeaponDataPtr Item(int id) const;
    WeaponDataPtr Random() const;
    // The owned record, or a new zero record that stores itself on its first save.
    WeaponInfoPtr GetWeaponInfo(int id) const;
    std::vector<WeaponInfoPtr> GetSortedInfo() const;
    bool BuyWeapon(const WeaponInfoPtr& info);
    bool CheckRedPoint() const;
    void SetRedPointShowed(int id);

    void InitData(Vantor::Data::SQLite::DbAccess& db) override;
    void ResetData() override { WeaponDataList.clear(); }
    void InitInfo(const std::string& text) override;
    std::string ToJson(UserInfo* user) override;
};

}  // namespace GameClient

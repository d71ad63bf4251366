#pragma once
// The shipped bikes as a race builds them: the bike's own template with its game-data row at level 0
// (limits, power, drift share), offline, on a flat road. Shared by the shipped-bike tests and the
// start-profile benchmark, which rides each one from a standing start at full throttle.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "client/records/ModBike.h"
#include "client/records/PlayerInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "foundation/sqlite/DbAccess.h"
#include "foundation/sqlite/SqlReaderExt.h"
#include "online/room/RoomClient.h"
#include "race/bike/BikeControl.h"
#include "race/input/BikeInput.h"

namespace ShippedBike {

struct Bike {
    int id = 0;
    std::string prefab;
    GameClient::BikeDataPtr data;
};

// The Bike rows of the game data, in id order, with their four upgrade curves.
inline std::vector<Bike> FromGameData(const std::string& dbPath) {
    using Reader = Vantor::Data::SQLite::SqlReaderExt;
    std::vector<Bike> out;
    Vantor::Data::SQLite::DbAccess db;
    if (!db.OpenFromFile(dbPath, std::nullopt)) return out;
    auto rows = db.ExecuteQuery("SELECT ID, Prefab, LimitNormalSpeed, LimitBoostSpeed, Power, DriftReduce FROM Bike "
                                "ORDER BY ID");
    while (rows && rows->Read()) {
        Bike b;
        b.id = Reader::Get<int>(*rows, "ID");
        b.prefab = Reader::Get<std::string>(*rows, "Prefab");
        b.data = std::make_shared<GameClient::BikeData>();
        b.data->ID = b.id;
        b.data->Prefab = b.prefab;
        for (GameClient::BikeUpgradeType type : GameClient::kBikeUpgradeFillOrder) {
            std::vector<std::string> parts{""};
            for (char c : Reader::Get<std::string>(*rows, GameClient::BikeUpgradeName(type))) {
                if (c == '|')
                    parts.emplace_back();
                else
                    parts.back().push_back(c);
            }
            b.data->UpgradeItemDatas.emplace(type, GameClient::BikeUpgradeItemData(parts));
        }
        out.push_back(std::move(b));
    }
    return out;
}

// A flat road of the race's road layer, its top at y = 0.
inline void FlatRoad(Engine::Vector3 centre, Engine::Vector3 size) {
    auto* road = Engine::GameObject::Create("Road");
    road->SetLayer(Engine::LayerMask::NameToLayer("29_Road"));
    road->transform()->SetPosition(centre - Engine::Vector3{0, 0.5f, 0});
    road->AddComponent<Engine::BoxCollider>()->SetSize({size.x, 1, size.z});
}

// The bike made from its template at a place, set up with its row; offline, as a race runs it, so
// the bike's networked view stands aside. The info must outlive the bike.
inline Game::BikeControl* Spawn(const Bike& bike, GameClient::PlayerInfo& info, Engine::Vector3 pos,
                                Engine::Quaternion rot = Engine::Quaternion::identity()) {
    RoomBasedClient::RoomClient::OfflineMode = true;
    const auto* original = Engine::Resources::Load<Engine::GameObject>(bike.prefab);
    if (!original) return nullptr;
    Engine::GameObject* g = Engine::Instantiate(original, pos, rot);
    auto* control = g->GetComponent<Game::BikeControl>();
    if (!control) return nullptr;
    info.ChoosedBike = std::make_shared<GameClient::BikeInfo>(bike.data, 0, 0, 0, 0);
    control->Init(&info);
    return control;
}

struct Run {
    int id = 0;
    float limit = 0;             // the normal speed limit, km/h
    float at[4] = {0, 0, 0, 0};  // speed after 1, 2, 5 and 10 s, km/h
    float to25 = -1, to100 = -1;  // seconds to 25 and 100 km/h (-1: never)
    float toLimit = -1;          // seconds to 98 % of the limit
    float top = 0;               // highest speed within the run, km/h
    float slowAgain = 0;         // longest spell back under 25 km/h once past it, seconds
    bool grounded = true;        // on both wheels all the way
    float sideways = 0;          // largest distance from the straight, metres
};
inline constexpr float kMarks[4] = {1, 2, 5, 10};

// Rides one bike `seconds` from a standstill at full throttle, straight on; the world is reset
// before and after.
inline Run Ride(const Bike& bike, float seconds = 30) {
    using namespace Engine;
    Run run;
    run.id = bike.id;
    Runtime::Reset();
    FlatRoad({0, 0, 2900}, {40, 1, 6000});
    GameClient::PlayerInfo info;
    Game::BikeControl* control = Spawn(bike, info, {0, 0.1f, 0});
    if (!control) return run;
    auto* input = control->GetComponent<Game::BikeInput>();
    run.limit = control->bikeSetting.LimitNormalSpeed;
    // Settled on the grid first, as after the countdown.
    Runtime::RunFrames(60);
    control->ActiveControl = true;
    input->SetVertical(1);
    float t = 0, slow = 0;
    int next = 0;
    while (t < seconds) {
        Runtime::RunFrame();
        t += Time::deltaTime();
        const float v = control->Speed();
        run.top = std::max(run.top, v);
        run.grounded = run.grounded && control->Grounded();
        run.sideways = std::max(run.sideways, std::fabs(control->transform()->position().x));
        if (next < 4 && t >= kMarks[next] - 1e-4f) run.at[next++] = v;
        if (run.to25 < 0 && v >= 25) run.to25 = t;
        if (run.to100 < 0 && v >= 100) run.to100 = t;
        if (run.toLimit < 0 && v >= run.limit * 0.98f) run.toLimit = t;
        slow = run.to25 >= 0 && v < 25 ? slow + Time::deltaTime() : 0;
        run.slowAgain = std::max(run.slowAgain, slow);
    }
    Runtime::Reset();
    return run;
}

}  // namespace ShippedBike

/*
 * Draws a match from the client's data modules: GetMatchInfo picks a scene and its lines, then has
 * GetRandomPlayerInfo build each opponent through the static hero, bike and weapon helpers. A
 * missing module or row gives a null part or no prop, while a missing scene throws. Separately,
 * StartOnline and StopOnline switch the timer with which Update polls the network, and a failed
 * poll reaches the screen through the OnNetworkDisable callback.
 */
#include "screens/online/random/ModOnline.h"

#include "client/Client.h"
#include "client/ModScene.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "foundation/scene/UtilityExtension.h"

namespace GameClient {

ModOnline::ModOnline() {
    // Both members have their initialisers run before this body, so the list is already filled;
    // Timing is not in it and gets no reward entry.
    for (GameMode m : NetMatchModes) rewardList[m] = {OnlineReward{CoinId, 100}};
}

ModOnline* ModOnline::Current() { return Client::Ins ? Client::Online<ModOnline>() : nullptr; }

void ModOnline::Update() {
    ClientModule::Update();
    if (!_inOnlineMode) return;
    _timer += Engine::Time::unscaledDeltaTime();
    if (_timer >= RefreshTime) {
        CheckNetwork();
        // Reset to zero rather than reduced by RefreshTime, so a long frame causes one check and
        // not several in a row.
        _timer = 0.0f;
    }
}

bool ModOnline::CheckNetwork() {
    if (Engine::Application::internetReachability() != Engine::NetworkReachability::NotReachable) return true;
    // Calling an empty std::function would throw, and the callback is empty whenever no board has
    // set it.
    if (OnNetworkDisable) OnNetworkDisable();
    return false;
}

void ModOnline::StartOnline() {
    _inOnlineMode = true;
    // A new session waits a full RefreshTime before its first check, whatever an earlier one left
    // on the timer.
    _timer = 0.0f;
}

const std::vector<OnlineReward>* ModOnline::GetReward(GameMode mode) const {
    auto it = rewardList.find(mode);
    return it == rewardList.end() ? nullptr : &it->second;
}

int ModOnline::GetAlreadyInPlayerCount() { return Engine::Random::Range(0, 5); }

MatchInfoPtr ModOnline::GetMatchInfo(GameMode mode, MatchMode matchMode) const {
    ModScene* scenes = Client::Scene();
    if (!scenes || scenes->SceneDatas.empty()) throw std::runtime_error("ModOnline: no scene to race on");
    auto it = scenes->SceneDatas.begin();
    // The upper bound is exclusive, so the iterator moves at most size - 1 steps and cannot reach
    // end().
    std::advance(it, Engine::Random::Range(0, static_cast<int>(scenes->SceneDatas.size())));
    const SceneData& scene = it->second;
    std::string objLine;
    switch (mode) {
        case GameMode::Racing:
        case GameMode::Elimination: objLine = scene.RandomRaceObjLine(); break;
        case GameMode::RacingProp:
        case GameMode::EliminationProp: objLine = scene.RandomPropObjLine(); break;
        case GameMode::Timing: objLine = scene.RandomTimingObjLine(); break;
        default: break;
    }
    auto data = std::make_shared<MatchData>();
    data->ID = -1;
    data->GameMode = mode;
    // This points at the entry inside SceneDatas, not at a copy, so that entry must outlive the
    // match.
    data->Scene = &scene;
    data->RaceLine = scene.RandomRaceLine();
    // Gives 1 or 2.
    data->Turn = Engine::Random::Range(1, 3);
    data->ObjLine = objLine;
    std::vector<PlayerInfoPtr> enemies;
    if (mode != GameMode::Timing)
        for (int i = 0; i < 5; ++i) enemies.push_back(GetRandomPlayerInfo(i));
    return std::make_shared<MatchInfo>(data, std::move(enemies), matchMode);
}

PlayerInfoPtr ModOnline::GetRandomPlayerInfo(int spawnPos) const {
    auto p = std::make_shared<PlayerInfo>();
    p->NickName = RandomNickname ? RandomNickname() : std::string();
    p->ChoosedHero = GetRandomHeroInfo();
    p->ChoosedBike = GetRandomBikeInfo();
    p->AI = PlayerInfo::RandomAILevel();
    p->ChoosedWeapon = GetRandomWeaponInfo();
    if (ModProp* props = Client::Prop()) {
        if (PropDataPtr row = props->Random()) {
            auto prop = std::make_shared<PropInfo>(row, 0);
            // A computer player's props are never stored.
            if (const int n = Engine::Random::Range(0, 5); n > 0) prop->ChangeAmountWithoutSave(n);
            // A draw of 0 skips the amount change above, yet the prop is still equipped.
            p->EquipedProps.push_back(prop);
        }
    }
    p->SpawnPos = spawnPos;
    return p;
}

HeroInfoPtr ModOnline::GetRandomHeroInfo() {
    ModHero* heroes = Client::Hero();
    HeroDataPtr row = heroes ? heroes->Random() : nullptr;
    // A row implies that the module exists, which is why heroes can be dereferenced below.
    if (!row) return nullptr;
    return std::make_shared<HeroInfo>(row, Engine::Random::Range(1, heroes->MaxLevel()));
}

BikeInfoPtr ModOnline::GetRandomBikeInfo() {
    ModBike* bikes = Client::Bike();
    BikeDataPtr row = bikes ? bikes->Random() : nullptr;
    if (!row) return nullptr;
    const int cap = bikes->LevelMax();
    // The four levels are drawn independently, each from 1 to cap - 1.
    const int speed = Engine::Random::Range(1, cap), boost = Engine::Random::Range(1, cap),
              power = Engine::Random::Range(1, cap), drift = Engine::Random::Range(1, cap);
    return std::make_shared<BikeInfo>(row, speed, boost, power, drift);
}

WeaponInfoPtr ModOnline::GetRandomWeaponInfo() {
    ModWeapon* weapons = Client::Weapon();
    WeaponDataPtr row = weapons ? weapons->Random() : nullptr;
    if (!row) return nullptr;
    return std::make_shared<WeaponInfo>(row, 1);
}

}  // namespace GameClient

#include "screens/race/RivalNames.h"

#include <cstdint>
#include <memory>
#include <set>

#include "client/records/PlayerInfo.h"
#include "engine/core/Object.h"
#include "engine/math/Random.h"
#include "race/bike/BikeManager.h"
#include "race/game/GameModeBase.h"
#include "race/game/RacerInfo.h"
#include "services/nickname/ModNickName.h"

namespace GameUI {

namespace {

struct Draws {
    Engine::Ref<Game::GameModeBase> race;
    bool started = false;
    Engine::RandomGenerator random;
    std::set<std::string> given;
};

Draws& State() {
    static Draws draws;
    return draws;
}

// A seed from the engine's generator without drawing from it.
std::uint32_t SeedFromEngine() {
    const Engine::RandomGenerator::State s = Engine::Random::state();
    std::uint32_t h = 2166136261u;
    for (std::uint32_t word : {s.s0, s.s1, s.s2, s.s3}) h = (h ^ word) * 16777619u;
    return h;
}

const Vantor::NicknameLibrary* Library() {
    if (GameClient::ModNickName* module = GameClient::ModNickName::Current())
        if (module->Lib()) return module->Lib();
    // Without the module (a race started on its own) the list is read once.
    static std::unique_ptr<Vantor::NicknameLibrary> own;
    if (!own) own = std::make_unique<Vantor::NicknameLibrary>();
    return own.get();
}

// Names the grid holds or will hold: the racers made so far (the player among them) and the
// rivals the match names itself.
void AddGridNames(std::set<std::string>& taken) {
    if (Game::BikeManager* bikes = Game::BikeManager::Ins())
        for (const auto& racer : bikes->Bikes)
            if (racer && racer->info && !racer->info->NickName.empty()) taken.insert(racer->info->NickName);
    if (Game::GameModeBase* mode = Game::GameModeBase::Ins())
        for (const GameClient::PlayerInfo* rival : mode->facts().Enemys)
            if (rival && !rival->NickName.empty()) taken.insert(rival->NickName);
}

}  // namespace

std::string RivalNames::Next() {
    Draws& d = State();
    Game::GameModeBase* mode = Game::GameModeBase::Ins();
    if (!d.started || d.race.get() != mode) {
        d.started = true;
        d.race = mode;
        d.random.InitState(static_cast<int>(SeedFromEngine()));
        d.given.clear();
    }
    std::set<std::string> taken = d.given;
    AddGridNames(taken);

    const Vantor::NicknameLibrary* library = Library();
    constexpr int kTries = 64;
    std::string name;
    for (int i = 0; i < kTries; ++i) {
        name = library->Random(d.random);
        if (name.empty()) return name;
        if (!taken.count(name)) break;
    }
    // A list too short for the grid: the name gets a number.
    const std::string base = name;
    for (int n = 2; taken.count(name); ++n) name = base + " " + std::to_string(n);
    d.given.insert(name);
    return name;
}

}  // namespace GameUI

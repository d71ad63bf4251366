#include "race/game/GameModeBase.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/audio/SfxManager.h"

namespace Game {

using GameClient::GameMode;
using GameClient::MatchMode;

std::string GameModeBase::GameModeName(GameMode mode) {
    switch (mode) {
        case GameMode::None: return "None";
        case GameMode::Racing: return "Racing";
        case GameMode::Elimination: return "Elimination";
        case GameMode::Timing: return "Timing";
        case GameMode::RacingProp: return "RacingProp";
        case GameMode::EliminationProp: return "EliminationProp";
    }
    return std::to_string(static_cast<int>(mode));
}

RaceMode GameModeBase::GetRaceMode(GameMode mode) {
    switch (mode) {
        case GameMode::None: return RaceMode::None;
        case GameMode::Racing:
        case GameMode::RacingProp: return RaceMode::Racing;
        case GameMode::Elimination:
        case GameMode::EliminationProp: return RaceMode::Elimination;
        case GameMode::Timing: return RaceMode::Timing;
    }
    throw std::runtime_error("Game mode " + std::to_string(static_cast<int>(mode)) + " not exist");
}

GameModeBase* GameModeBase::InitGameModeIns(GameMode mode) {
    const RaceMode race = GetRaceMode(mode);
    // The component's registered name; the Elimination and Timing modes register under theirs.
    const char* type = nullptr;
    switch (race) {
        case RaceMode::Racing: type = "Game.GameModeRacing"; break;
        case RaceMode::Elimination: type = "Game.GameModeElimination"; break;
        case RaceMode::Timing: type = "Game.GameModeTiming"; break;
        default: break;
    }
    const Engine::TypeInfo* info = type ? Engine::TypeRegistry::Find(type) : nullptr;
    if (!info) throw std::runtime_error("Game mode " + GameModeName(mode) + "  not exist.");
    auto* g = Engine::GameObject::Create("__GameMode");
    auto* c = dynamic_cast<GameModeBase*>(g->AddComponent(*info));
    if (!c) {
        Engine::DestroyImmediate(g);
        throw std::runtime_error("Game mode " + GameModeName(mode) + "  not exist.");
    }
    return c;
}

void GameModeBase::Awake() { ins_ = this; }

void GameModeBase::OnDestroy() {
    if (ins_.get() == this) ins_.Reset();
}

void GameModeBase::Pause() {
    if (matchMode_ != MatchMode::Online && matchMode_ != MatchMode::OnlineRandom) Engine::Time::SetTimeScale(0.0f);
    if (auto* sfx = SfxManager::Ins()) sfx->SetPause(true);
    State = GameState::Pause;
}

void GameModeBase::Resume() {
    Engine::Time::SetTimeScale(1.0f);
    if (auto* sfx = SfxManager::Ins()) sfx->SetPause(false);
    State = GameState::Gaming;
}

}  // namespace Game

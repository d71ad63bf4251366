#pragma once
// The race boards over the real records, tasks and chapters of the built game data, with the UI
// root and the shipped text tables, and a race made by hand: a race manager, a mode component of the
// match's game mode in state Gaming, a bike manager and racers (the player first, tagged Player)
// whose places, laps and times the tests set. Sounds asked for are noted by clip path.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../../progression/TaskFixture.h"
#include "../ScreenTestSupport.h"
#include "client/ModConfig.h"
#include "client/records/ModProp.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "foundation/FoundationSeams.h"
#include "foundation/audio/SfxManager.h"
#include "foundation/util/DeviceLevel.h"
#include "progression/ModMatch.h"
#include "progression/challenge/ModChallenge.h"
#include "race/bike/BikeControl.h"
#include "race/bike/BikeHealth.h"
#include "race/bike/BikeManager.h"
#include "race/combat/BikeAttack.h"
#include "race/combat/BikeProp.h"
#include "race/game/GameModeBase.h"
#include "race/game/RaceManager.h"
#include "race/game/RacerInfo.h"
#include "race/game/StandInRacer.h"
#include "race/input/BikeInput.h"
#include "race/input/BikeInputSources.h"
#include "race/scene/LayersAndTags.h"
#include "screens/race/Wiring.h"
#include "ui/Wiring.h"
#include "screens/race/hud/GamePlayBoard.h"
#include "engine/resources/Resources.h"
#include "screens/race/story/StoryBoards.h"
#include "ui/UISeams.h"
#include "ui/common/Atlas.h"
#include "ui/common/Dialogs.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"

namespace BoardTests {

using namespace GameClient;
using namespace GameUI;

class BoardFixture : public TaskTests::TaskFixture {
protected:
    void SetUp() override {
        if (menuBoards) {
            // The menus' boards that the race screens open stand at their resource paths (this
            // folder's data): bare pages, and a purchase dialog that keeps the prop it is sent.
            std::vector<std::string> roots = Engine::Resources::DefaultRoots();
            roots.insert(roots.begin(), VANTOR_TEST_DATA);
            Engine::Resources::SetRoots(roots);
        }
        TaskFixture::SetUp();
        // Atlases are cached per run; each test's engine has its own.
        AtlasManager::Clear();
        // The UI's answers: sprites by atlas, tips, the text tables.
        UIWiring::Install();
        DeviceLevel::SetScore(90);
        Vantor::Foundation::FoundationSeams::LoadClip.Install([this](std::string_view path) {
            sounds.emplace_back(path);
            return Engine::AudioClip::Load(path);
        });
        Wire();
        RaceScreensWiring::Install();
        StartRecords([](Engine::GameObject* go) {
            go->AddComponent<ModGame>();
            go->AddComponent<ModTask>();
            go->AddComponent<ModMatch>();
            go->AddComponent<ModChallenge>();
        });
        ScreenTests::LoadEnglishTexts();
        ASSERT_NE(UIRoot::Create(), nullptr);
        Engine::Runtime::RunFrame();
    }
    void TearDown() override {
        Engine::Time::SetTimeScale(1.0f);
        LevelChooseBoard::GroupIns = nullptr;
        behind.clear();
        TaskFixture::TearDown();
        Engine::Resources::SetRoots(Engine::Resources::DefaultRoots());
        AtlasManager::Clear();
    }

    // The boards a race is left for, each standing as a group of its own on the menu layer below the
    // race: the level board's (LevelChooseBoard::GroupIns) and the menus' boards' (their stored
    // groups, which the menus answer by name).
    void BoardsBehindTheRace() {
        behind.clear();
        for (const char* name : {"LevelChooseBoard", "ChampionshipDetailBoard", "ChallengeBoard", "ChooseOnlineMode",
                                 "NetMatchBoard", "OnlineRoomBoard", "MainBoard"})
            behind[name] = ModMenu::Ins()->Cover({"UI/Dialog/DialogBlackBG"}, name);
        LevelChooseBoard::GroupIns = behind["LevelChooseBoard"];
        VantorUI::UISeams::StoredGroup.Install([this](std::string_view board) -> VantorUI::UIGroupPtr {
            auto it = behind.find(std::string(board));
            return it == behind.end() || board == "LevelChooseBoard" ? nullptr : it->second;
        });
    }
    // The board of those whose group is on top of the menu layer, or "".
    std::string BoardOnTop() const {
        for (const auto& [name, group] : behind)
            if (group == TopGroup()) return name;
        return "";
    }

    // A level of the game data (the chapter module's record).
    static MatchInfoPtr Level(int id) { return ModMatch::Current()->GetMatchInfo(id); }
    // A match of the level's row under another match mode.
    static MatchInfoPtr AsMode(int id, MatchMode mode) {
        auto m = std::make_shared<MatchInfo>(ModMatch::Current()->GetMatch(id));
        m->MatchMode = mode;
        return m;
    }

    // The race of `match` with `racers` racers (the player first), laid out by hand.
    void MakeRace(const MatchInfoPtr& match, int racers) {
        this->match = match;
        const GameMode gm = match->Data->GameMode;
        auto* rmObject = Engine::GameObject::Create("RaceManager");
        rm = rmObject->AddComponent<Game::RaceManager>();
        rm->RaceMode = Game::GameModeBase::GetRaceMode(gm);
        rm->SetPlayerNum(racers);
        rm->SetTurn(match->Data->Turn);
        rm->SetGamePhase(Game::GamePhase::Gaming);
        mode = Game::GameModeBase::InitGameModeIns(gm);
        mode->SetMatch(match.get());
        mode->State = Game::GameState::Gaming;
        bm = Engine::GameObject::Create("BikeManager")->AddComponent<Game::BikeManager>();
        const auto& rivals = match->Enemys();
        racersList.clear();  // a test may race again: the last race's racers are gone
        for (int i = 0; i < racers; ++i) {
            auto* racer = Game::MakeStandInRacer(i == 0 ? "player" : "rival" + std::to_string(i), i == 0);
            racer->info = i == 0 ? Client::User()->ChoosedPlayerInfo().get()
                                 : (static_cast<size_t>(i - 1) < rivals.size() ? rivals[i - 1].get() : nullptr);
            racer->SetDistance(1000.0f - 10.0f * static_cast<float>(i));
            racer->SetRunTime(0.0f);
            racersList.push_back(racer);
        }
        bm->SetCurrentBike(racersList.front());
    }
    Game::RacerInfo* Player() const { return racersList.front(); }
    Game::BikeControl* PlayerControl() const { return Player()->bikeControl(); }

    // Opens the HUD group and runs a frame.
    void ShowHud() {
        GamePlayBoard::Show(false);
        Engine::Runtime::RunFrame();
    }
    static GamePlayBoard* Hud() { return GamePlayBoard::Ins(); }

    static Engine::GameObject* Find(const std::string& path) { return Engine::GameObject::Find(path); }
    static std::string HudPath() { return "UI/Modules/Menu/Group/GamePlayBoard(Clone)/"; }
    // Clicks the object at that path (from the UI root).
    static bool Click(const std::string& path) { return Engine::EventSystem::Click(Find(path)); }
    static void Press(Engine::GameObject* g, bool down) {
        Engine::PointerEventData e;
        Engine::ExecuteEvents::ExecuteByName(g, down ? "OnPointerDown" : "OnPointerUp", e);
    }

    static VantorUI::UIGroupPtr TopGroup() { return ModMenu::Ins()->TopGroup(); }
    // The resource names of the items of the top group, in order.
    static std::vector<std::string> TopGroupItems() {
        std::vector<std::string> out;
        if (auto g = TopGroup())
            for (const auto& item : g->items) out.push_back(item.Prefab ? item.Prefab->name() : "");
        return out;
    }

    // The toast shown last (several may be up at once), or "".
    static std::string Toast() { return ScreenTests::LastToast(); }

    int Count(const std::string& sound) const {
        int n = 0;
        for (const auto& s : sounds) n += s == sound;
        return n;
    }

    void RunSeconds(float s) {
        const int frames = static_cast<int>(s * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) Engine::Runtime::RunFrame();
    }

    // Set by a fixture's constructor: the menus' boards are there.
    bool menuBoards = false;
    std::map<std::string, VantorUI::UIGroupPtr> behind;
    MatchInfoPtr match;
    Game::RaceManager* rm = nullptr;
    Game::GameModeBase* mode = nullptr;
    Game::BikeManager* bm = nullptr;
    std::vector<Game::RacerInfo*> racersList;
    std::vector<std::string> sounds;
};

}  // namespace BoardTests

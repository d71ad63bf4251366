#pragma once
// The race boards over the real records, tasks and chapters of the built game data, with the UI
// root and the shipped text tables, and a race made by hand: a race manager, a mode component of the
// match's game mode in state Gaming, a bike manager and racers (the player first, tagged Player)
// whose places, laps and times the tests set. Sounds asked for are noted by clip path.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../../progression/TaskFixture.h"
#include "../ScreenTestSupport.h"
#include "client/ModConfig.h"
#include "client/records/ModProp.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/input/Input.h"
#include "ui/focus/FocusManager.h"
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
#include "screens/race/modes/ChallengeBoard.h"
#include "screens/race/modes/ChampionshipBoards.h"
#include "screens/race/story/StoryBoards.h"
#include "ui/UISeams.h"
#include "ui/common/Atlas.h"
#include "ui/common/Dialogs.h"
#include "ui/layers/Layers.h"
#include "tests/ui/layers/MenuLayerView.h"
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
        StartRecords([this](Engine::GameObject* go) {
            go->AddComponent<ModGame>();
            go->AddComponent<ModTask>();
            go->AddComponent<ModMatch>();
            go->AddComponent<ModChallenge>();
            if (moreModules) moreModules(go);
        });
        ScreenTests::LoadEnglishTexts();
        ASSERT_NE(UIRoot::Create(), nullptr);
        Engine::Runtime::RunFrame();
    }
    void TearDown() override {
        Engine::Time::SetTimeScale(1.0f);
        LevelChooseBoard::GroupIns = nullptr;
        ChampionshipDetailBoard::GroupIns = nullptr;
        ChallengeBoard::GroupIns = nullptr;
        behind.clear();
        TaskFixture::TearDown();
        Engine::Resources::SetRoots(Engine::Resources::DefaultRoots());
        AtlasManager::Clear();
    }

    // The boards a race is left for, each standing as a group of its own on the menu layer below the
    // race: the level board's (LevelChooseBoard::GroupIns) and the menus' boards' (their stored
    // groups, which the menus answer by name), the championship detail and challenge boards' own.
    void BoardsBehindTheRace() {
        behind.clear();
        for (const char* name : {"LevelChooseBoard", "ChampionshipDetailBoard", "ChallengeBoard", "ChooseOnlineMode",
                                 "NetMatchBoard", "OnlineRoomBoard", "MainBoard"})
            behind[name] = ModMenu::Ins()->Cover({"UI/Dialog/DialogBlackBG"}, name);
        LevelChooseBoard::GroupIns = behind["LevelChooseBoard"];
        ChampionshipDetailBoard::GroupIns = behind["ChampionshipDetailBoard"];
        ChallengeBoard::GroupIns = behind["ChallengeBoard"];
        VantorUI::UISeams::StoredGroup.Install([this](std::string_view board) -> VantorUI::UIGroupPtr {
            auto it = behind.find(std::string(board));
            const bool ours = board == "LevelChooseBoard" || board == "ChampionshipDetailBoard" || board == "ChallengeBoard";
            return it == behind.end() || ours ? nullptr : it->second;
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
    static std::vector<std::string> TopGroupItems() { return UITestView::TopGroupItems(); }
    static std::string Toast() { return UITestView::Toast(); }

    int Count(const std::string& sound) const {
        int n = 0;
        for (const auto& s : sounds) n += s == sound;
        return n;
    }

    // TV mode on, the UI rebuilt for it.
    static void RemoteOn() {
        Client::Config()->TVMode = true;
        ASSERT_NE(UIRoot::Rebuild(), nullptr);
        Engine::Runtime::RunFrames(2);
        ASSERT_TRUE(Joystick::FocusManager::TVMode());
    }
    static Joystick::FocusItemBase* Current() {
        Joystick::FocusManager* m = Joystick::FocusManager::Ins();
        return m ? m->CurrentFocusItem.get() : nullptr;
    }
    static void Press(Engine::KeyCode key) {
        Engine::InputFeed::Tap(key);
        Engine::Runtime::RunFrames(2);
    }
    // The names of the top group's active controls the direction keys do not reach from the focused
    // one (none when all are reached), or "no focus".
    static std::vector<std::string> Unreached() {
        auto& roots = Joystick::FocusManager::Ins()->Containers;
        Joystick::FocusItemBase* start = Current();
        if (roots.empty() || !start) return {"no focus"};
        Joystick::FocusRoot* root = roots.back().get();
        std::set<Joystick::FocusItemBase*> reached{start};
        std::vector<Joystick::FocusItemBase*> open{start};
        while (!open.empty()) {
            Joystick::FocusItemBase* at = open.back();
            open.pop_back();
            for (auto d : {Joystick::DirType::Left, Joystick::DirType::Right, Joystick::DirType::Up,
                           Joystick::DirType::Down})
                if (Joystick::FocusItemBase* next = at->Get(d, root->Items); next && reached.insert(next).second)
                    open.push_back(next);
        }
        std::vector<std::string> missing;
        auto group = TopGroup();
        for (size_t i = 0; group && i < group->size(); ++i)
            if (Engine::GameObject* g = group->Instance(i))
                for (auto* f : g->GetComponentsInChildren<Joystick::FocusItemBase>())
                    if (f->gameObject()->activeInHierarchy() && !reached.count(f)) missing.push_back(f->gameObject()->name());
        return missing;
    }

    void RunSeconds(float s) {
        const int frames = static_cast<int>(s * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) Engine::Runtime::RunFrame();
    }

    // Set by a fixture's constructor: the menus' boards are there; more client modules.
    bool menuBoards = false;
    std::function<void(Engine::GameObject*)> moreModules;
    std::map<std::string, VantorUI::UIGroupPtr> behind;
    MatchInfoPtr match;
    Game::RaceManager* rm = nullptr;
    Game::GameModeBase* mode = nullptr;
    Game::BikeManager* bm = nullptr;
    std::vector<Game::RacerInfo*> racersList;
    std::vector<std::string> sounds;
};

}  // namespace BoardTests

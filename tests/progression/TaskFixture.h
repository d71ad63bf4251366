#pragma once
// A client with the record modules, the match start and the task module over the built game data,
// started as a new single-player user on a fixed clock, with the progression wiring installed. A
// race is simulated by the `racing` switch (the match start's "a race manager exists").
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "../client/records/RecordsFixture.h"
#include "client/ModGame.h"
#include "client/ClientSeams.h"
#include "engine/core/Log.h"
#include "progression/Wiring.h"
#include "progression/tasks/ModTask.h"
#include "progression/tasks/RaceCheckers.h"
#include "progression/tasks/RaceTasks.h"
#include "progression/tasks/TaskChecker.h"
#include "engine/core/Seam.h"
#include "race/RaceEvents.h"
#include "race/RaceSeams.h"

namespace TaskTests {

using namespace GameClient;

// A checker store in memory, for checkers tested apart from any task.
class MemoryStat final : public JsonTaskStat {
public:
    JObjectRef root = Vantor::Data::Json::JObject::New();
    JObjectRef Root() override { return root; }
};

class TaskFixture : public RecordTests::RecordsFixture {
protected:
    void SetUp() override {
        RecordsFixture::SetUp();
        ClientSeams::RaceRunning.Install([this] { return racing; });
        TaskChecker::ClearRegistedChecker();
        KillEnemyChecker::KeyCount = 0;
    }
    void TearDown() override {
        RaceTasks::Close();
        Engine::SeamBase::ResetAll();
        RecordsFixture::TearDown();
    }

    // Progression on the records and the race.
    static void Wire() { ProgressionWiring::Install(); }

    // Builds and starts up with the match start and the task module.
    void StartTasks() {
        Wire();
        StartRecords([](Engine::GameObject* go) { go->AddComponent<ModTask>(); });
    }

    // Lets the modules save (unless told not to), then starts a new client on what was saved (the
    // same login).
    void Restart(bool letSave = true) {
        if (letSave) RunFrames(2);
        RaceTasks::Close();
        Engine::Runtime::Reset();  // which also forgets the clock
        Engine::Time::SetNowSource([this] { return Engine::LocalDateTime::FromUnix(nowMs, 0); });
        BuildRecords([](Engine::GameObject* go) { go->AddComponent<ModTask>(); });
        ASSERT_FALSE(StartUp());
    }

    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) Engine::Runtime::RunFrame();
    }

    // A race starts or ends: the user's statistics go to the racer and come back at the finish.
    void SetRacing(bool on) {
        if (on && !racing) {
            racing = true;
            Client::User()->ChoosedPlayerInfo()->ResetStatValue();
        } else if (!on && racing) {
            User().SaveGameData();
            racing = false;
        }
    }

    static ModTask& Tasks() { return *ModTask::Current(); }
    static void Send(EventEnum e, const EventArgs& args = {}) { Client::EventMgr()->SendEvent(e, args); }

    // The race's end as the race announces it (after its report) for a match of that mode; the new
    // stars its judging sent with Game_Star, 0 when it sent none.
    static int Finish(MatchInfo& match, MatchMode mode = MatchMode::Normal) {
        int stars = 0;
        const auto listener = EventListener([&stars](EventEnum, const EventArgs& a) { stars += std::any_cast<int>(a.at(0)); });
        Client::EventMgr()->AddListener(EventEnum::Game_Star, listener);
        RaceResult result;
        result.Match = &match;
        result.MatchId = match.Data ? match.Data->ID : 0;
        result.MatchMode = mode;
        Game::RaceEvents::Finished(result);
        Client::EventMgr()->RemoveListener(EventEnum::Game_Star, listener);
        return stars;
    }

    // The end-of-race report.
    static EventArgs GameEnd(int rank, int seconds, int crashes, bool complete, int hero = 3001, int bike = 4001,
                             GameMode mode = GameMode::Racing, MatchMode match = MatchMode::Normal) {
        return {mode,  101,     match == MatchMode::Online || match == MatchMode::OnlineRandom,
                match == MatchMode::Championship,
                hero,  bike,    rank, seconds, crashes, complete, match};
    }

    // A row made up for a test.
    static TaskDataPtr Row(const std::string& type, const std::string& param, int goal, TaskMode mode,
                           int id = 990001, std::optional<int> required = std::nullopt) {
        auto d = std::make_shared<TaskData>();
        d->ID = id;
        d->Name = type + " " + std::to_string(id);
        d->TaskMode = mode;
        d->TaskType = type;
        d->TaskParam = param;
        d->TaskGoal = goal;
        d->RequireTaskID = required;
        d->RewardList.emplace_back(1001, 50);
        return d;
    }

    bool racing = false;
};

}  // namespace TaskTests

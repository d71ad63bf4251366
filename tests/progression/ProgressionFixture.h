#pragma once
// The task fixture's client with the chapter, story, challenge, championship, leaderboard, sign-in
// and guide modules too, started as a new single-player user on a fixed clock (local time is UTC).
#include "../services/net/LocalGameServer.h"
#include "TaskFixture.h"
#include "client/ModConfig.h"
#include "progression/ModMatch.h"
#include "progression/ModStory.h"
#include "progression/challenge/ModChallenge.h"
#include "progression/championship/ModChampionship.h"
#include "progression/guide/ModGuide.h"
#include "progression/guide/StoryTaskQueue.h"
#include "progression/rank/ModRank.h"
#include "progression/sign/ModSign.h"

namespace ProgressionTests {

using namespace GameClient;

class ProgressionFixture : public TaskTests::TaskFixture {
protected:
    void TearDown() override {
        StoryTaskQueue::Reset();
        TaskFixture::TearDown();
    }

    static void AddModules(Engine::GameObject* go) {
        go->AddComponent<ModGame>();
        go->AddComponent<ModTask>();
        go->AddComponent<ModMatch>();
        go->AddComponent<ModStory>();
        go->AddComponent<ModChampionship>();
        go->AddComponent<ModGuide>();
        go->AddComponent<ModSign>();
        go->AddComponent<ModChallenge>();
        go->AddComponent<ModRank>();
    }

    void StartProgression() {
        Wire();
        StartRecords(&AddModules);
    }

    // Lets the modules save, then starts a new client on what was saved (the same login).
    void Reboot() {
        RunFrames(2);
        RaceTasks::Close();
        Engine::Runtime::Reset();
        Engine::Time::SetNowSource([this] { return Engine::LocalDateTime::FromUnix(nowMs, 0); });
        BuildRecords(&AddModules);
        ASSERT_FALSE(StartUp());
    }

    // The clock at the given hour and minute of day `day` after the start (2026-01-01).
    void SetClock(int day, int hour = 12, int minute = 0) {
        nowMs = kStartUnixMs + ((static_cast<std::int64_t>(day) * 24 + hour) * 60 + minute) * 60'000;
    }

    static ModChallenge& Challenges() { return *ModChallenge::Current(); }
    static ModChampionship& Championships() { return *ModChampionship::Current(); }
    static ModGuide& Guides() { return *ModGuide::Current(); }
    static ModSign& Sign() { return *ModSign::Current(); }
    static ModRank& Ranks() { return *ModRank::Current(); }

    int Seen(EventEnum e) const {
        return static_cast<int>(std::count_if(events.begin(), events.end(), [e](const auto& s) { return s.type == e; }));
    }
};

// Started against the local game server, as player 77 named "Me" in the given region.
class ServedFixture : public ProgressionFixture {
protected:
    void Serve(RegionEnum region) {
        StartProgression();
        link.Start();
        link.RunFrames(1);
        User().Setting->SetUserId(77);
        User().Setting->SetNickname("Me");
        User().Setting->SetRegion(region);
    }
    void TearDown() override {
        link.Stop();
        ProgressionFixture::TearDown();
    }

    LinkTest::LocalGameServer link;
};

}  // namespace ProgressionTests

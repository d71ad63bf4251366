// The checker framework: creation by type name, counters and their conversions, the base test and
// its texts, switching, and the combinations.
#include <gtest/gtest.h>

#include "../TaskFixture.h"
#include "progression/tasks/CounterCheckers.h"

namespace TaskTests {
namespace {

namespace Json = Vantor::Data::Json;

// Each test gets its own fixture object, so it starts with the tasks running and an empty counter
// store; nothing counted in one test can reach the next.
class TaskCheckerTest : public TaskFixture {
protected:
    void SetUp() override {
        TaskFixture::SetUp();
        StartTasks();
    }
    // Shared between the test and the checkers it creates: a test can plant a raw value under a
    // counter's name and then see how the checker reads it.
    std::shared_ptr<MemoryStat> store = std::make_shared<MemoryStat>();
};

TEST_F(TaskCheckerTest, CreatesTheCheckerOfEachTypeAndTheNullCheckerOtherwise) {
    for (const char* type : {"Game", "GameRank", "KillEnemy", "GainItem", "UpgradeAnyHero", "DriftTimeTotal",
                             "BoostDisSingle", "ComboAnd", "TaskLess", "NotOpen"}) {
        auto c = TaskChecker::CreateChecker(type, "3", 5, store);
        ASSERT_TRUE(c) << type;
        // An unknown name does not give a null pointer but a NullTaskChecker object, so the
        // pointer test above is not enough and the cast has to tell the two apart.
        EXPECT_EQ(dynamic_cast<NullTaskChecker*>(c.get()), nullptr) << type;
        EXPECT_FALSE(c->Enabled());
        EXPECT_FALSE(c->Completed());
        EXPECT_EQ(c->TaskStat(), store);
    }
    struct Case { std::string name; std::string logged; };
    // The empty name leaves two blanks in the message. "GameChecker" fails because the lookup name
    // is "Game", without the "Checker" of the class name.
    for (const Case& c : {Case{"", "TaskChecker  not found!"}, Case{"Nonsense", "TaskChecker Nonsense not found!"},
                          Case{"GameChecker", "TaskChecker GameChecker not found!"}}) {
        Engine::LogCapture log;
        auto checker = TaskChecker::CreateChecker(c.name, "", 5, nullptr);
        EXPECT_NE(dynamic_cast<NullTaskChecker*>(checker.get()), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(c.logged, Engine::LogLevel::Error)) << c.name;
        // No store given: a store that keeps nothing.
        ASSERT_TRUE(checker->TaskStat());
        // The 5 passed in is not what the null checker reports: its goal reads 1, and its test
        // fails, so a task with a mistyped type can't complete.
        EXPECT_EQ(checker->TaskGoal(), 1);
        EXPECT_FALSE(checker->Check());
    }
}

TEST_F(TaskCheckerTest, RegisteredFactoriesComeBeforeTheBuiltInClassesUntilCleared) {
    // No name is given here; the checker is found below as "DefaultTask", the class name without
    // "Checker".
    TaskChecker::RegisterCheckerClass<DefaultTaskChecker>();
    TaskChecker::RegisterChecker("Game", [] { return std::unique_ptr<TaskChecker>(std::make_unique<NotOpenChecker>()); });
    EXPECT_NE(dynamic_cast<NotOpenChecker*>(TaskChecker::CreateChecker("Game", "", 1, store).get()), nullptr);
    EXPECT_NE(dynamic_cast<DefaultTaskChecker*>(TaskChecker::CreateChecker("DefaultTask", "", 1, store).get()), nullptr);
    // A factory that gives nothing is no checker.
    TaskChecker::RegisterChecker("Broken", [] { return std::unique_ptr<TaskChecker>(); });
    EXPECT_NE(dynamic_cast<NullTaskChecker*>(TaskChecker::CreateChecker("Broken", "", 1, store).get()), nullptr);
    // After clearing, "Game" gives GameChecker again: the registered factory hid the built-in
    // class and did not replace it.
    TaskChecker::ClearRegistedChecker();
    EXPECT_NE(dynamic_cast<GameChecker*>(TaskChecker::CreateChecker("Game", "", 1, store).get()), nullptr);
    auto typed = TaskChecker::CreateChecker<GameStarChecker>("", 10, store);
    EXPECT_EQ(typed->TaskGoal(), 10);
    EXPECT_TRUE(TaskChecker::CreateDefaultChecker()->Check());
}

TEST_F(TaskCheckerTest, CountersReadAsWholeNumbersAndABadValueAsZero) {
    auto checker = TaskChecker::CreateChecker("Game", "", 5, store);
    struct Case { Json::JRef<Json::JToken> value; int expected; bool logged; };
    // Each row holds the stored token, the int expected from it and whether an error is logged.
    // Numbers, number texts and booleans convert; 1 << 40 does not fit an int and reads as 0 with
    // an error, like a word or an object. A JSON null or a missing key is an ordinary 0 and logs
    // nothing.
    const std::vector<Case> cases = {
        {Json::JToken::Create(7), 7, false},
        {Json::JToken::Create(std::int64_t{9}), 9, false},
        {Json::JToken::Create(2.5f), 2, false},   // halves to the even neighbour
        {Json::JToken::Create(3.5f), 4, false},
        {Json::JToken::Create(99.6f), 100, false},
        {Json::JToken::Create(-2.5), -2, false},
        {Json::JToken::Create(std::string("12")), 12, false},
        {Json::JToken::Create(true), 1, false},
        {Json::JToken::Create(std::string("twelve")), 0, true},
        {Json::JToken::Create(std::int64_t{1} << 40), 0, true},
        {Json::JObject::New(), 0, true},
        {Json::MakeJ<Json::JNull>(), 0, false},
        {nullptr, 0, false},
    };
    for (const Case& c : cases) {
        // The null pointer stands for a missing key. The key must be removed, or the value of the
        // row before would be read again.
        if (c.value)
            store->root->Set("K", c.value);
        else
            store->root->Remove("K");
        // A new capture for each row, so an error logged for an earlier row can't count for this
        // one.
        Engine::LogCapture log;
        EXPECT_EQ(checker->GetStatInt("K"), c.expected) << (c.value ? c.value->ToString() : "none");
        EXPECT_EQ(log.Contains("\"K\"", Engine::LogLevel::Error), c.logged) << (c.value ? c.value->ToString() : "none");
    }
    // Writing keeps int and float apart.
    checker->SetStat("I", 3);
    checker->SetStat("F", 3.0f);
    // 3 and 3.0f have the same value, so only the token's class shows that the float was not
    // stored as an int.
    EXPECT_TRUE(dynamic_cast<const Json::JInt*>(store->root->Get("I").get()));
    EXPECT_TRUE(dynamic_cast<const Json::JFloat*>(store->root->Get("F").get()));
}

TEST_F(TaskCheckerTest, ABadCounterInsideABusListenerNeitherThrowsNorSkipsTheListenersAfterIt) {
    store->root->Set("Game", std::string("broken"));
    auto broken = TaskChecker::CreateChecker("Game", "", 5, store);
    // A store of its own: this checker counts from a clean 0, whatever happens to the bad counter
    // next door.
    auto other = TaskChecker::CreateChecker("Game", "", 5, std::make_shared<MemoryStat>());
    broken->SetEnabled(true);
    other->SetEnabled(true);
    int after = 0;
    // Added after both checkers were switched on, so it shows whether the bus still reaches a
    // listener behind the broken one.
    Client::EventMgr()->AddListener(EventEnum::Game_End, EventListener([&](EventEnum, const EventArgs&) { ++after; }));
    Engine::LogCapture log;
    Send(EventEnum::Game_End, GameEnd(1, 60, 0, true));
    EXPECT_EQ(broken->TaskProgress(), 1);  // counted from 0
    EXPECT_EQ(other->TaskProgress(), 1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains("not a whole number", Engine::LogLevel::Error));
    EXPECT_FALSE(log.Contains("failed", Engine::LogLevel::Error));
}

TEST_F(TaskCheckerTest, TheBaseTestItsTextAndItsCallbacks) {
    auto c = TaskChecker::CreateChecker("Game", "", 5, store);
    int completes = 0, fails = 0;
    c->OnTaskComplete.Add([&] { ++completes; });
    c->OnTaskFail.Add([&] { ++fails; });
    store->root->Set("Game", 7);
    // The text caps the progress at the goal: 7 of 5 reads "5/5", while the stored counter stays
    // 7.
    EXPECT_EQ(c->ProgressStr(), "5/5");
    EXPECT_TRUE(c->Check());
    EXPECT_EQ(completes, 1);
    // OnTaskComplete marks the change to completed, not each passed test, so a second Check adds
    // no call.
    EXPECT_TRUE(c->Check());
    EXPECT_EQ(completes, 1);
    // A counter that drops from 7 to 2 takes the completion back: the next Check fails and
    // OnTaskFail is called once.
    store->root->Set("Game", 2);
    EXPECT_EQ(c->ProgressStr(), "2/5");
    EXPECT_FALSE(c->Check());
    EXPECT_EQ(fails, 1);

    // Goal 0: met at the first test, before any event. An "at most" checker without a value
    // (progress -1) with goal 0 too.
    EXPECT_TRUE(TaskChecker::CreateChecker("Game", "", 0, std::make_shared<MemoryStat>())->Check());
    EXPECT_TRUE(TaskChecker::CreateChecker("TaskLess", "", 0, std::make_shared<MemoryStat>())->Check());
    // NotOpen fails even with goal 0, where a counting checker passes at once.
    EXPECT_FALSE(TaskChecker::CreateChecker("NotOpen", "", 0, store)->Check());
}

TEST_F(TaskCheckerTest, SwitchingOnTwiceListensOnceAndCompletionStopsTheListening) {
    auto c = TaskChecker::CreateChecker("Game", "", 3, store);
    c->SetEnabled(true);
    c->SetEnabled(true);
    c->OnEnable();  // even a stray second subscription is not doubled
    Send(EventEnum::Game_End, GameEnd(1, 60, 0, true));
    // One event counts 1, not 2 or 3, after two switch-ons and a direct OnEnable.
    EXPECT_EQ(c->TaskProgress(), 1);
    Send(EventEnum::Game_End, GameEnd(1, 60, 0, true));
    Send(EventEnum::Game_End, GameEnd(1, 60, 0, true));
    // The third event reaches the goal of 3 and the checker completes while handling it, without a
    // Check from the test. The fourth event then leaves the count at 3.
    EXPECT_TRUE(c->Completed());
    EXPECT_FALSE(c->Enabled());  // a checker stops by itself; its task switches it on again
    Send(EventEnum::Game_End, GameEnd(1, 60, 0, true));
    EXPECT_EQ(c->TaskProgress(), 3);
    // Switching on again keeps the count and is not refused for a completed checker, so the next
    // event makes it 4, past the goal.
    c->SetEnabled(true);
    Send(EventEnum::Game_End, GameEnd(1, 60, 0, true));
    EXPECT_EQ(c->TaskProgress(), 4);
    c->SetEnabled(false);
    Send(EventEnum::Game_End, GameEnd(1, 60, 0, true));
    EXPECT_EQ(c->TaskProgress(), 4);
    // A checker that goes away while listening leaves nothing behind on the bus.
    c->SetEnabled(true);
    c.reset();
    // Nothing is compared here: if the destroyed checker were still subscribed, this event would
    // call into freed memory.
    Send(EventEnum::Game_End, GameEnd(1, 60, 0, true));
}

TEST_F(TaskCheckerTest, CombinationsJudgeTheirChildren) {
    // With no children, "all are met" holds and "one is met" does not.
    EXPECT_TRUE(TaskChecker::CreateChecker("ComboAnd", "", 0, store)->Check());
    EXPECT_FALSE(TaskChecker::CreateChecker("ComboOr", "", 0, store)->Check());

    auto both = TaskChecker::CreateChecker<ComboAndChecker>("", 0, store);
    // The combination takes ownership below; this raw pointer stays usable for as long as `both`
    // lives.
    auto* game = new GameChecker();
    both->Add(std::unique_ptr<TaskChecker>(game));
    both->Add(TaskChecker::CreateChecker("DefaultTask", "", 0, store));
    // Made with new and not by CreateChecker, so its goal and store have to be set by hand before
    // it is switched on.
    game->SetTaskGoal(1);
    game->SetTaskStat(store);
    both->SetEnabled(true);  // switches the children on
    EXPECT_TRUE(game->Enabled());
    // The DefaultTask child is met from the start, so the result hangs on the Game child alone;
    // one event brings that to 1 of 1.
    EXPECT_FALSE(both->Completed());
    Send(EventEnum::Game_End, GameEnd(1, 60, 0, true));
    EXPECT_TRUE(both->Completed());
}

}  // namespace
}  // namespace TaskTests

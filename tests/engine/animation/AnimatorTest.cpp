#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"

#include "../core/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace AnimTests {

// Receives animation events; only its registered methods are callable by name.
class Receiver : public MonoBehaviour {
    VANTOR_COMPONENT(Receiver, MonoBehaviour, "Tests.AnimReceiver")
public:
    void AttackReceiver() { EngineTest::Note("hit@" + std::to_string(Time::frameCount())); }
    void Step(int foot) { EngineTest::Note("step" + std::to_string(foot)); }
    void Throws() { throw std::runtime_error("boom"); }
    void NotRegistered() { EngineTest::Note("unregistered"); }
    static void Reflect(TypeBuilder<Receiver>& t) {
        t.Method("AttackReceiver", &Receiver::AttackReceiver).Method("Step", &Receiver::Step).Method("Throws", &Receiver::Throws);
    }
};

class Leave : public StateMachineBehaviour {
    VANTOR_COMPONENT(Leave, StateMachineBehaviour, "Tests.AnimLeave")
public:
    void OnStateEnter(Animator&, const AnimatorStateInfo& s, int) override { EngineTest::Note("enter " + s.stateName); }
    void OnStateExit(Animator&, const AnimatorStateInfo& s, int) override {
        EngineTest::Note("leave " + s.stateName + (s.normalizedTime >= 1.0f ? " done" : " cut"));
    }
};

class Hands : public MonoBehaviour, public AnimatorIKReceiver {
    VANTOR_COMPONENT(Hands, MonoBehaviour, "Tests.AnimHands")
public:
    float weight = 1.0f;
    int passes = 0;
    void OnAnimatorIK(int layer) override {
        ++passes;
        auto* a = GetComponent<Animator>();
        a->SetIKPositionWeight(AvatarIKGoal::LeftHand, weight);
        a->SetIKPosition(AvatarIKGoal::LeftHand, {1, 2, 3});
        a->SetIKRotationWeight(AvatarIKGoal::RightFoot, 5.0f);
    }
};

}  // namespace AnimTests

namespace {

const char* kController = R"({
  "parameters": [ {"name": "speed", "type": "float", "default": 0.5}, {"name": "armed", "type": "bool"},
                  {"name": "attack", "type": "trigger"} ],
  "defaultState": "ride",
  "ikPass": true,
  "states": [
    {"name": "idle", "length": 1},
    {"name": "ride", "length": 0.5, "loop": true,
     "events": [ {"time": 0.25, "function": "Step", "arg": 2}, {"time": 0, "function": "Step", "arg": 1} ],
     "transitions": [ {"to": "attack", "conditions": [ {"parameter": "attack"}, {"parameter": "armed", "mode": "if"} ]},
                      {"to": "idle", "conditions": [ {"parameter": "speed", "mode": "less", "threshold": 0.1} ]} ]},
    {"name": "attack", "length": 0.6,
     "events": [ {"time": 0.25, "function": "AttackReceiver"} ],
     "behaviours": [ "Tests.AnimLeave", "No.SuchBehaviour" ],
     "transitions": [ {"to": "ride", "exitTime": 1} ]}
  ],
  "anyState": [ {"to": "idle", "conditions": [ {"parameter": "speed", "mode": "greater", "threshold": 100} ],
                 "canTransitionToSelf": false} ]
})";

class AnimatorTest : public EngineTest {
protected:
    void TearDown() override {
        EngineTest::TearDown();
        Resources::SetRoots(Resources::DefaultRoots());
    }
    Animator* Make(const char* json = kController) {
        std::string error;
        auto c = AnimatorController::ParseText(json, error);
        EXPECT_TRUE(c) << error;
        GameObject* g = GameObject::Create("Rider");
        g->AddComponent<AnimTests::Receiver>();
        Animator* a = g->AddComponent<Animator>();
        a->SetRuntimeAnimatorController(c);
        return a;
    }
    static std::string State(const Animator* a) { return a->GetCurrentAnimatorStateInfo(0).stateName; }
};

}  // namespace

TEST_F(AnimatorTest, ParametersKeepDefaultsAndRefuseWrongNamesAndTypes) {
    LogCapture logs;
    Animator* a = Make();
    EXPECT_FLOAT_EQ(a->GetFloat("speed"), 0.5f);
    a->SetFloat("speed", 3.0f);
    a->SetBool("armed", true);
    EXPECT_FLOAT_EQ(a->GetFloat("speed"), 3.0f);
    EXPECT_TRUE(a->GetBool("armed"));
    a->SetBool("speed", true);  // a float
    a->SetBool("speed", true);
    a->SetFloat("nope", 1.0f);
    EXPECT_FLOAT_EQ(a->GetFloat("speed"), 3.0f);
    EXPECT_EQ(logs.Count(LogLevel::Warning), 3u);  // each wrong name once, and the behaviour that can't be made
    EXPECT_TRUE(logs.Contains("'speed' is a float, not a bool"));
    EXPECT_TRUE(logs.Contains("'nope' does not exist"));
    EXPECT_TRUE(logs.Contains("No.SuchBehaviour"));
}

TEST_F(AnimatorTest, EventsFireAtTheirClipTimeAndLoopWithTheClip) {
    Animator* a = Make();
    // 1/60 s frames; the ride clip loops every 0.5 s with steps at 0 and 0.25.
    Runtime::RunFrames(61);
    std::vector<std::string> expected = {"step1", "step2", "step1", "step2", "step1"};
    EXPECT_EQ(Trace(), expected);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("ride"));
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 61.0f / 60.0f / 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, TriggerTransitionConsumesTheTriggerAndTheHitLandsAtTheControllersTime) {
    Animator* a = Make();
    Runtime::RunFrame();
    Trace().clear();
    a->SetTrigger("attack");
    Runtime::RunFrames(3);
    EXPECT_EQ(State(a), "ride") << "the bool condition is not met yet";
    a->SetBool("armed", true);
    const int start = Time::frameCount() + 1;
    Runtime::RunFrame();
    EXPECT_EQ(State(a), "attack");
    // The trigger is used up: back in ride later, nothing attacks again.
    Runtime::RunFrames(60);
    EXPECT_EQ(State(a), "ride");
    // 0.25 s of clip time = 15 frames of 1/60 s, counting the frame the state began in.
    const std::vector<std::string> expected = {"enter attack", "hit@" + std::to_string(start + 14), "leave attack done"};
    std::vector<std::string> seen;
    for (const auto& s : Trace())
        if (s.rfind("step", 0) != 0) seen.push_back(s);
    EXPECT_EQ(seen, expected);
}

TEST_F(AnimatorTest, PlayTakesEffectAtTheNextUpdateAndLeavingEarlyIsReported) {
    LogCapture logs;
    Animator* a = Make();
    Runtime::RunFrame();
    a->Play("attack");
    EXPECT_EQ(State(a), "ride");
    Runtime::RunFrame();
    EXPECT_EQ(State(a), "attack");
    a->Play("idle", 0, 0.5f);
    Runtime::RunFrame();
    EXPECT_EQ(State(a), "idle");
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f + 1.0f / 60.0f, 1e-4f);
    EXPECT_EQ(Trace().back(), "leave attack cut");
    a->Play("attack", 0, 0.9f);  // past the hit: starting late skips it
    a->Play("missing");
    Runtime::RunFrames(3);
    EXPECT_TRUE(logs.Contains("no state 'missing'"));
    EXPECT_EQ(std::count_if(Trace().begin(), Trace().end(), [](const std::string& s) { return s.rfind("hit@", 0) == 0; }),
              0);
    EXPECT_EQ(a->GetBehaviours<AnimTests::Leave>().size(), 1u);
}

TEST_F(AnimatorTest, FloatConditionsAndAnyStateTransitions) {
    Animator* a = Make();
    a->SetFloat("speed", 0.05f);
    Runtime::RunFrames(2);
    EXPECT_EQ(State(a), "idle");
    a->Play("ride");
    a->SetFloat("speed", 200.0f);
    Runtime::RunFrames(2);
    EXPECT_EQ(State(a), "idle") << "any state leads to idle above 100";
    const float t = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
    Runtime::RunFrame();
    EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, t) << "no self transition restarts idle";
}

TEST_F(AnimatorTest, EventsReachOnlyRegisteredMethodsAndAMissingReceiverIsAnError) {
    LogCapture logs;
    Animator* a = Make(R"({"states": [ {"name": "s", "length": 1,
        "events": [ {"time": 0, "function": "NotRegistered"}, {"time": 0, "function": "Throws"},
                    {"time": 0, "function": "AttackReceiver"} ]} ]})");
    Runtime::RunFrame();
    EXPECT_EQ(Trace(), (std::vector<std::string>{"hit@1"})) << "an event after a throwing one still fires";
    EXPECT_TRUE(logs.Contains("'NotRegistered'", LogLevel::Error));
    EXPECT_TRUE(logs.Contains("boom", LogLevel::Error));
    Runtime::RunFrame();
    a->Play("s", 0, 0.0f);  // restarting the playing state plays its start again
    Runtime::RunFrame();
    EXPECT_EQ(Trace(), (std::vector<std::string>{"hit@1", "hit@3"}));
    a->SetEnabled(false);
    Runtime::RunFrames(3);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f / 60.0f) << "a disabled animator stands still";
}

TEST_F(AnimatorTest, IkPassSetsClampedGoalsOnEnabledReceivers) {
    Animator* a = Make();
    auto* hands = a->gameObject()->AddComponent<AnimTests::Hands>();
    hands->weight = 0.25f;
    Runtime::RunFrame();
    EXPECT_EQ(hands->passes, 1);
    EXPECT_FLOAT_EQ(a->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.25f);
    EXPECT_FLOAT_EQ(a->GetIKPosition(AvatarIKGoal::LeftHand).y, 2.0f);
    EXPECT_FLOAT_EQ(a->GetIKRotationWeight(AvatarIKGoal::RightFoot), 1.0f);
    EXPECT_FLOAT_EQ(a->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.0f);
    hands->SetEnabled(false);
    Runtime::RunFrame();
    EXPECT_EQ(hands->passes, 1);
}

TEST_F(AnimatorTest, ManualUpdateAndABigStepFiresEachRoundOnce) {
    Animator* a = Make();
    a->SetEnabled(false);
    a->Update(1.1f);  // two full rounds and a bit of the 0.5 s ride clip
    EXPECT_EQ(Trace(), (std::vector<std::string>{"step1", "step2", "step1", "step2", "step1"}));
}

TEST_F(AnimatorTest, MalformedControllersAreRefusedWithAReason) {
    const std::pair<const char*, const char*> bad[] = {
        {R"({"states": []})", "no states"},
        {R"({"states": [{"name": "a", "length": 0}]})", "length above 0"},
        {R"({"states": [{"name": "a"}, {"name": "a"}]})", "listed twice"},
        {R"({"states": [{"name": "a", "transitions": [{"to": "b"}]}]})", "no known state"},
        {R"({"states": [{"name": "a", "transitions": [{"to": "a"}]}]})", "conditions or an exit time"},
        {R"({"states": [{"name": "a", "length": 1, "events": [{"time": 2, "function": "F"}]}]})", "within the clip"},
        {R"({"parameters": [{"name": "p", "type": "int"}], "states": [{"name": "a"}]})", "unknown type 'int'"},
        {R"({"parameters": [{"name": "p"}], "states": [{"name": "a",
             "transitions": [{"to": "a", "conditions": [{"parameter": "p", "mode": "if"}]}]}]})", "does not fit"},
        {R"({"states": [{"name": "a"}], "defaultState": "b"})", "default state 'b'"},
        {R"({"states": [{"name": "a", "events": "x"}]})", "must be lists"},
    };
    for (const auto& [json, fragment] : bad) {
        std::string error;
        EXPECT_FALSE(AnimatorController::ParseText(json, error)) << json;
        EXPECT_NE(error.find(fragment), std::string::npos) << json << " -> " << error;
    }
    LogCapture logs;
    EXPECT_FALSE(AnimatorController::Load("Animators/Missing"));
    EXPECT_TRUE(logs.Contains("not found", LogLevel::Error));
}

TEST_F(AnimatorTest, TheRiderControllerLandsItsHitThroughTheAttackEvent) {
    // The shipped controller, on a template that names it.
    Resources::SetRoots({VANTOR_TEST_DATA "/Resources", VANTOR_ASSETS_DIR});
    const GameObject* tmpl = Resources::Load<GameObject>("AnimTests/Rider");
    ASSERT_TRUE(tmpl);
    Animator* a = Instantiate(tmpl)->GetComponent<Animator>();
    ASSERT_TRUE(a && a->runtimeAnimatorController());
    for (const char* p : {"speed", "steer"}) EXPECT_GE(a->runtimeAnimatorController()->FindParameter(p), 0) << p;
    for (const char* p : {"attack_right", "kick_right", "attack", "kick"})
        EXPECT_GE(a->runtimeAnimatorController()->FindParameter(p), 0) << p;
    Runtime::RunFrame();
    a->SetBool("attack_right", true);
    a->SetTrigger("attack");
    a->Play("attack_hand_left");
    const int start = Time::frameCount() + 1;
    Runtime::RunFrames(60);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"hit@" + std::to_string(start + 14)}));
    EXPECT_EQ(State(a), "ride");
    a->Play("attack_kick_left");
    Runtime::RunFrames(60);
    EXPECT_EQ(Trace().size(), 2u);
}

namespace {

TEST_F(AnimatorTest, PosesTurnTheirObjectByTheParameterFromWhereItRests) {
    Animator* a = Make(R"({"parameters": [{"name": "steer"}], "states": [{"name": "ride", "length": 1, "loop": true}],
                           "poses": [{"parameter": "steer", "path": "hips", "rotation": [0, 0, -20]}]})");
    GameObject* hips = GameObject::Create("hips");
    hips->transform()->SetParent(a->transform(), false);
    hips->transform()->SetLocalRotation(Quaternion::Euler(10, 0, 0));
    a->SetFloat("steer", 0.5f);
    a->Update(0.1f);
    const Vector3 e = hips->transform()->localEulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3f);
    EXPECT_NEAR(e.z, 350, 1e-3f);
    // Beyond 1 the pose stays at its full turn; back at 0 the object rests again.
    a->SetFloat("steer", 3);
    a->Update(0.1f);
    EXPECT_NEAR(hips->transform()->localEulerAngles().z, 340, 1e-3f);
    a->SetFloat("steer", 0);
    a->Update(0.1f);
    EXPECT_NEAR(hips->transform()->localEulerAngles().z, 0, 1e-3f);
    std::string error;
    EXPECT_FALSE(AnimatorController::ParseText(
        R"({"states": [{"name": "a", "length": 1}], "poses": [{"parameter": "none", "path": "x", "rotation": [0, 0, 1]}]})",
        error));
    EXPECT_NE(error.find("float parameter"), std::string::npos);
}

}  // namespace

/*
 * Drives the engine's frame loop by hand and checks when hooks run, how objects die and what
 * lookups find. Recorder writes its hooks to the trace it shares with the fixture, and tests clear
 * that trace just before the frames they compare. The fixture resets the engine around each test,
 * so time and frame count start afresh, and the worked step counts below depend on that. Some
 * tests swap in their own clock or capture the log instead of reading the trace.
 */
#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <stdexcept>

using namespace Engine;

namespace {

// Notes every hook as "<object>.<hook>".
class Recorder : public MonoBehaviour {
    VANTOR_COMPONENT(Recorder, MonoBehaviour, "Tests.Recorder")
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // The object's name is read at the time of the hook, so it must still be readable in OnDisable
    // and OnDestroy.
    void Note(const char* hook) { EngineTest::Note(name() + "." + hook); }
};

// Only a creation hook: must not end up in any per-frame list.
class AwakeOnly : public MonoBehaviour {
    VANTOR_COMPONENT(AwakeOnly, MonoBehaviour, "Tests.AwakeOnly")
public:
    void Awake() override { EngineTest::Note("AwakeOnly.Awake"); }
};

// Throws once at creation and again in each Update, so the engine's handling is seen both inside
// AddComponent and inside the frame loop.
class Thrower : public MonoBehaviour {
    VANTOR_COMPONENT(Thrower, MonoBehaviour, "Tests.Thrower")
public:
    void Awake() override { throw std::runtime_error("awake failed"); }
    void Update() override { throw std::runtime_error("update failed"); }
};

struct Base : MonoBehaviour {
    VANTOR_COMPONENT(Base, MonoBehaviour, "Tests.Base")
};
struct Derived : Base {
    VANTOR_COMPONENT(Derived, Base, "Tests.Derived")
};

// Reflect registers Add and Say under their names, which is how SendMessage reaches them with
// loosely typed values.
struct Counter : MonoBehaviour {
    VANTOR_COMPONENT(Counter, MonoBehaviour, "Tests.Counter")
    int total = 0;
    std::string last;
    void Add(int n) { total += n; }
    void Say(std::string s) { last = s; }
    static void Reflect(TypeBuilder<Counter>& t) {
        t.Method("Add", &Counter::Add).Method("Say", &Counter::Say);
    }
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(EngineTest, HooksRunInEngineOrderAcrossFrames) {
    GameObject* g = GameObject::Create("A");
    g->AddComponent<Recorder>();
    EXPECT_EQ(Trace(), (Lines{"A.Awake", "A.OnEnable"})) << "creation hooks run inside AddComponent";

    Trace().clear();
    Runtime::RunFrame();  // 1/60 s: no fixed step owed yet
    EXPECT_EQ(Trace(), (Lines{"A.Start", "A.Update", "A.LateUpdate"}));

    Trace().clear();
    Runtime::RunFrame();  // 2/60 s: one fixed step of 0.02 s owed
    EXPECT_EQ(Trace(), (Lines{"A.FixedUpdate", "A.Update", "A.LateUpdate"}));

    Trace().clear();
    Destroy(g);
    EXPECT_TRUE(g->IsAlive()) << "destruction waits for the end of the frame";
    // At 0.05 s two steps of 0.02 s fit. One ran in the frame before, so one is left. The object
    // still gets its full set of steps before the two closing hooks.
    Runtime::RunFrame();  // 3/60 s: the second fixed step
    EXPECT_EQ(Trace(), (Lines{"A.FixedUpdate", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(EngineTest, InactiveObjectDefersAwakeAndDisableSkipsSteps) {
    GameObject* g = GameObject::Create("B");
    g->SetActive(false);
    auto* r = g->AddComponent<Recorder>();
    EXPECT_TRUE(Trace().empty()) << "no hooks on an inactive object";
    // This frame runs while the object is inactive. It must leave no trace and must not use up the
    // Awake still to come.
    Runtime::RunFrame();
    EXPECT_TRUE(Trace().empty());

    g->SetActive(true);
    EXPECT_EQ(Trace(), (Lines{"B.Awake", "B.OnEnable"}));
    // Start runs in this frame and its line is then cleared, so a second Start after enabling
    // again would stand out below.
    Runtime::RunFrame();
    Trace().clear();

    r->SetEnabled(false);
    Runtime::RunFrame();
    EXPECT_EQ(Trace(), (Lines{"B.OnDisable"}));

    Trace().clear();
    r->SetEnabled(true);
    Runtime::RunFrame();
    // A fixed step may be due in this frame. Its line is taken out so that the comparison does not
    // hang on how many frames ran before.
    Trace().erase(std::remove(Trace().begin(), Trace().end(), "B.FixedUpdate"), Trace().end());
    EXPECT_EQ(Trace(), (Lines{"B.OnEnable", "B.Update", "B.LateUpdate"})) << "Start runs only once";

    // Deactivating a parent disables the child's behaviours.
    GameObject* parent = GameObject::Create("P");
    g->transform()->SetParent(parent->transform());
    Trace().clear();
    parent->SetActive(false);
    EXPECT_EQ(Trace(), (Lines{"B.OnDisable"}));
    // The child's own flag stays set. What changes is the combined state, which also counts the
    // parents, so activating the parent again needs no change on the child.
    EXPECT_FALSE(g->activeInHierarchy());
    EXPECT_TRUE(g->activeSelf());
}

TEST_F(EngineTest, BehavioursWithoutStepsLeaveTheFrameLists) {
    for (int i = 0; i < 3; ++i) GameObject::Create("x")->AddComponent<AwakeOnly>();
    GameObject::Create("y")->AddComponent<Recorder>();
    Runtime::RunFrames(2);
    // The three AwakeOnly behaviours take no place in the list, which leaves the single Recorder.
    EXPECT_EQ(Runtime::UpdateListSize(), 1u);
}

TEST_F(EngineTest, ExceptionInHookIsLoggedWithNameAndLoopGoesOn) {
    // The capture has to exist before the component is added, because Awake throws inside
    // AddComponent.
    LogCapture log;
    GameObject* bad = GameObject::Create("Bad");
    bad->AddComponent<Thrower>();
    EXPECT_TRUE(log.Contains("Awake of 'Bad'", LogLevel::Error));
    bad->AddComponent<Recorder>();  // later component on the same object
    GameObject::Create("Good")->AddComponent<Recorder>();
    Trace().clear();
    // A failed Awake does not take the Thrower out of the loop: its Update is still called, and
    // that is what the next check finds in the log.
    Runtime::RunFrames(2);
    EXPECT_TRUE(log.Contains("Update of 'Bad'", LogLevel::Error));
    EXPECT_TRUE(log.Contains("update failed"));
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "Good.Update"), 2);
    // This Recorder comes after the Thrower on the same object. Two updates in two frames show
    // that the throw skips neither later components nor later objects.
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "Bad.Update"), 2);
}

TEST_F(EngineTest, HandlesReadMissingAfterDestroy) {
    GameObject* g = GameObject::Create("H");
    auto* r = g->AddComponent<Recorder>();
    Ref<GameObject> go(g);
    Ref<Recorder> comp(r);
    Ref<Transform> tr(g->transform());
    Ref<Recorder> empty;
    EXPECT_TRUE(go && comp && tr);
    // A handle that was never set is empty but not destroyed. After the destruction below, comp
    // compares equal to null too, and IsDestroyed is what tells the two apart.
    EXPECT_FALSE(empty.IsDestroyed());

    DestroyImmediate(r);
    EXPECT_FALSE(comp);
    EXPECT_TRUE(comp == nullptr);
    EXPECT_TRUE(comp.IsDestroyed());
    // Going through a dead handle throws, so the caller gets an exception and not an access to a
    // dead component.
    EXPECT_THROW(comp->name(), MissingReferenceException);
    EXPECT_TRUE(go) << "destroying a component leaves its object";
    EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);

    GameObject* child = GameObject::Create("C");
    child->transform()->SetParent(g->transform());
    Ref<GameObject> childRef(child);
    // Destroying the parent is enough. The child and the transform are reached through it, and all
    // three handles read missing once the frame has ended.
    Destroy(g);
    Runtime::RunFrame();
    EXPECT_FALSE(go);
    EXPECT_FALSE(tr);
    EXPECT_FALSE(childRef) << "children die with their parent";
    EXPECT_EQ(GameObject::Find("C"), nullptr);
}

TEST_F(EngineTest, DestroyImmediateDuringUpdateStopsTheVictimAtOnce) {
    // Holds a raw pointer that is stale after the first Update, so the test runs a single frame.
    struct Killer : MonoBehaviour {
        GameObject* victim = nullptr;
        void Update() override { DestroyImmediate(victim); }
    };
    // K comes before V on purpose: the expected trace needs K's Update to run first, while V is
    // still waiting for its turn in the same pass.
    GameObject* k = GameObject::Create("K");
    auto* killer = k->AddComponent<Killer>();
    GameObject* v = GameObject::Create("V");
    v->AddComponent<Recorder>();
    killer->victim = v;
    Trace().clear();
    Runtime::RunFrame();
    // The victim's Start ran at the frame start; it never updates.
    EXPECT_EQ(Trace(), (Lines{"V.Start", "V.OnDisable", "V.OnDestroy"}));
}

TEST_F(EngineTest, ComponentQueriesHonourBaseTypesAndInactiveSubtrees) {
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid");
    GameObject* leaf = GameObject::Create("Leaf");
    mid->transform()->SetParent(root->transform());
    leaf->transform()->SetParent(mid->transform());
    auto* d = leaf->AddComponent<Derived>();

    EXPECT_EQ(leaf->GetComponent<Base>(), d);
    EXPECT_EQ(leaf->GetComponent("Tests.Base"), d) << "by name includes derived types";
    EXPECT_EQ(leaf->GetComponent("Derived"), d) << "short name";
    EXPECT_EQ(root->GetComponentInChildren<Base>(), d);
    // The search upwards begins at the component's own object, so the leaf's transform is found
    // before those of Mid and Root.
    EXPECT_EQ(d->GetComponentInParent<Transform>(), leaf->transform());

    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Base>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Base>(true), d);
    // Root's own transform counts, and the inactive Mid hides itself and the still active Leaf
    // under it: 1 found. With inactive objects included it is Root, Mid and Leaf, 3 in all.
    EXPECT_EQ(root->GetComponentsInChildren<Transform>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Transform>(true).size(), 3u);
    EXPECT_EQ(GameObject::Find("Leaf"), nullptr) << "global find skips inactive objects";
    mid->SetActive(true);
    EXPECT_EQ(GameObject::Find("Leaf"), leaf);
    EXPECT_EQ(GameObject::Find("Root/Mid/Leaf"), leaf);
    EXPECT_EQ(FindObjectOfType<Derived>(), d);

    // A path goes on through a later sibling of the same name when the first one lacks the rest.
    GameObject* twin = GameObject::Create("Mid");
    GameObject* other = GameObject::Create("Other");
    twin->transform()->SetParent(root->transform());
    other->transform()->SetParent(twin->transform());
    // The first Mid holds just Leaf, so the search has to back out of it and try the twin.
    // Stopping at the first match would give null here.
    EXPECT_EQ(GameObject::Find("Root/Mid/Other"), other);
    EXPECT_EQ(GameObject::Find("Root/Mid/Leaf"), leaf);
    twin->SetActive(false);
    // Other is active itself, but its inactive parent takes it out of the global search.
    EXPECT_EQ(GameObject::Find("Root/Mid/Other"), nullptr);
}

TEST_F(EngineTest, AddComponentByNameAndCallMethodByName) {
    LogCapture log;
    GameObject* g = GameObject::Create("M");
    auto* c = dynamic_cast<Counter*>(g->AddComponent("Tests.Counter"));
    ASSERT_NE(c, nullptr);
    g->SendMessage("Add", {Value(5)});
    // A floating-point value is accepted for an int parameter, so the total is 5 + 2 = 7.
    g->SendMessage("Add", {Value(2.0)});
    g->SendMessage("Say", {Value("hi")});
    // No component has this method. The call does nothing to the counter and does not throw.
    g->SendMessage("Nobody");
    EXPECT_EQ(c->total, 7);
    EXPECT_EQ(c->last, "hi");
    EXPECT_EQ(g->AddComponent("Tests.NoSuchThing"), nullptr);
    EXPECT_TRUE(log.Contains("NoSuchThing", LogLevel::Error));
    // The engine's own base class is registered as well and can be added by name like a derived
    // one.
    EXPECT_EQ(g->AddComponent("Engine.MonoBehaviour")->GetType().name, "Engine.MonoBehaviour");
}

TEST_F(EngineTest, FixedStepsFollowScaledTimeAndAreBounded) {
    struct Stepper : MonoBehaviour {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto* s = GameObject::Create("S")->AddComponent<Stepper>();
    // A frame of 0.1 s holds 0.1 / 0.02 = 5 fixed steps.
    Time::SetClock(std::make_unique<FixedStepClock>(0.1));
    Runtime::RunFrame();
    EXPECT_EQ(s->fixed, 5);
    Time::SetTimeScale(0.0f);
    Runtime::RunFrame();
    EXPECT_EQ(s->fixed, 5) << "time scale 0 owes no fixed steps";
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1f, 1e-6);
    Time::SetTimeScale(1.0f);
    // Uncut, 5 s would owe 250 steps. Cut to 1/3 s it owes 16 whole ones, since 0.333 / 0.02 is
    // about 16.7.
    Time::SetClock(std::make_unique<FixedStepClock>(5.0));  // a very long frame
    Runtime::RunFrame();
    EXPECT_EQ(s->fixed, 5 + 16) << "a frame's scaled time is cut at maximumDeltaTime (1/3 s)";
    // The frame at time scale 0 counts too: it owes no fixed steps but is still a frame.
    EXPECT_EQ(Time::frameCount(), 3);
}

TEST_F(EngineTest, CloningAnUnregisteredClassIsRefusedNotTurnedIntoItsBase) {
    // Without the macro its objects report the type of their base, so a copy made by type alone
    // would be a plain MonoBehaviour that has lost its Update.
    struct Unregistered : MonoBehaviour {
        void Update() override {}
    };
    GameObject* g = GameObject::Create("U");
    g->AddComponent<Unregistered>();
    g->AddComponent<Recorder>();
    LogCapture log;
    GameObject* copy = Instantiate(g);
    EXPECT_TRUE(log.Contains("not registered", LogLevel::Error));
    // Just the Recorder was copied. A count of 2 would mean that the unregistered component came
    // back as its base class. The refusal drops that component, not the whole copy.
    EXPECT_EQ(copy->GetComponents<MonoBehaviour>().size(), 1u);
    EXPECT_NE(copy->GetComponent<Recorder>(), nullptr);
}

TEST_F(EngineTest, EngineSystemsRunInTheirPhases) {
    GameObject::Create("A")->AddComponent<Recorder>();
    // Declared ahead of the call because the callback needs the id, which is known only once
    // AddSystem returns. It is captured by reference and has to outlive the frames run below.
    int self = 0;
    Runtime::AddSystem(Runtime::Phase::FrameStart, [] { Note("input"); });
    Runtime::AddSystem(Runtime::Phase::FixedStep, [] { Note("physics"); });
    Runtime::AddSystem(Runtime::Phase::Render, [] { Note("render"); });
    self = Runtime::AddSystem(Runtime::Phase::EndOfFrame, [&self] {
        Note("once");
        // The system removes itself while its own phase is running, so the list must stand being
        // changed during the pass. "once" therefore shows up in the first frame alone.
        Runtime::RemoveSystem(self);
    });
    Runtime::RunFrames(2);
    // The first frame, at 1/60 s, owes no fixed step, so "physics" is missing there. In the second
    // it follows the FixedUpdate hooks of the same step.
    EXPECT_EQ(Trace(),
              (Lines{"A.Awake", "A.OnEnable", "input", "A.Start", "A.Update", "A.LateUpdate", "render",
                     "once", "input", "A.FixedUpdate", "physics", "A.Update", "A.LateUpdate", "render"}));
}

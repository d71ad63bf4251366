/*
 * Runs scene loads from outside and inside frames and checks when objects wake, when the old ones
 * go and when the active scene changes. The probe component writes its Awake and OnDestroy into a
 * shared trace, so the order of events can be compared as a list of lines. The loader component
 * awaits an asynchronous load from a routine and records how far it got. A load called outside a
 * frame takes effect at once, while one asked for within a frame waits at least until that frame
 * ends, so the tests count frames between the request and the check.
 */
#include "../resources/ResourcesFixture.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"

using namespace Engine;

namespace {

class SceneProbe : public MonoBehaviour {
    VANTOR_COMPONENT(SceneProbe, MonoBehaviour, "Tests.SceneProbe")
public:
    bool Survive = false;
    Ref<GameObject> Other;
    // Recorded during Awake, because once LoadScene has returned the other object exists whatever
    // the order was.
    bool otherAtAwake = false;
    void Awake() override {
        // Looking for the component as well as the reference shows that the other object was
        // already fitted out, not just allocated.
        otherAtAwake = Other && Other->GetComponent<SceneProbe>() != nullptr;
        EngineTest::Note(name() + ".Awake");
        // Takes the object out of the scene being loaded, so the next load leaves it alive.
        if (Survive) DontDestroyOnLoad(gameObject());
    }
    void OnDestroy() override { EngineTest::Note(name() + ".OnDestroy"); }
    static void Reflect(TypeBuilder<SceneProbe>& t) {
        t.Field("Survive", &SceneProbe::Survive).Field("Other", &SceneProbe::Other);
    }
};

class Loader : public MonoBehaviour {
public:
    // Starts outside the range of a progress value, so reading 0 proves that the routine ran as
    // far as its await.
    float progressSeen = -1.0f;
    bool resumed = false;
    // The name is taken by value because a coroutine keeps its own copy of such a parameter; a
    // reference could dangle once the routine is suspended.
    Routine Load(std::string scene) {
        auto op = SceneManager::LoadSceneAsync(scene);
        progressSeen = op->progress();
        co_await op;
        resumed = true;
    }
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(ResourcesTest, SceneLoadCreatesAllThenAwakesThenNotifies) {
    SceneManager::sceneLoaded().Add([](Scene s, LoadSceneMode) { EngineTest::Note("first:" + s.name()); });
    SceneManager::sceneLoaded().Add([](Scene, LoadSceneMode) { EngineTest::Note("second"); });
    SceneManager::LoadScene("Boot");  // outside a frame: at once
    EXPECT_EQ(Trace(), (Lines{"Keeper.Awake", "Ground.Awake", "first:Boot", "second"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boot");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    EXPECT_EQ(SceneManager::GetBuildIndexByName("Next"), 1);
    GameObject* keeper = GameObject::Find("Keeper");
    ASSERT_NE(keeper, nullptr);
    EXPECT_TRUE(keeper->GetComponent<SceneProbe>()->otherAtAwake)
        << "later objects exist before the first Awake";
    GameObject* bike = GameObject::Find("PlayerBike");
    ASSERT_NE(bike, nullptr) << "a template placed in a scene keeps the scene's name for it";
    EXPECT_EQ(bike->transform()->position().x, 5.0f);
    EXPECT_EQ(GameObject::Find("World/Ground")->scene(), SceneManager::GetActiveScene());
}

TEST_F(ResourcesTest, LoadInsideFrameWaitsForFrameEndAndKeepsSurvivors) {
    SceneManager::LoadScene("Boot");
    Runtime::RunFrames(3);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 3.0f / 60.0f, 1e-5f);
    // A Ref turns false when its object is destroyed, so both objects can still be asked about
    // after the load; a raw pointer could not.
    Ref<GameObject> keeper(GameObject::Find("Keeper"));
    Ref<GameObject> ground(GameObject::Find("Ground"));
    struct Asker : MonoBehaviour {
        void Update() override {
            if (!asked) SceneManager::LoadScene(1);
            asked = true;
        }
        bool asked = false;
    };
    GameObject::Create("Asker")->AddComponent<Asker>();
    // Drops the notes from loading Boot, leaving those of the second load alone.
    Trace().clear();
    Runtime::RunFrame();  // the asker's first frame: Start, then Update asks for the load
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Next");
    EXPECT_TRUE(keeper) << "marked to survive loads";
    EXPECT_EQ(keeper->scene().name(), "DontDestroyOnLoad");
    EXPECT_FALSE(ground);
    // The old scene is torn down before the new one wakes. Keeper has no line here because it had
    // left Boot for the surviving scene.
    EXPECT_EQ(Trace(), (Lines{"Ground.OnDestroy", "NextThing.Awake"}));
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0f, 1e-6f);
    EXPECT_EQ(GameObject::Find("Asker"), nullptr);

    LogCapture log;
    SceneManager::LoadScene("NoSuchScene");
    EXPECT_TRUE(log.Contains("NoSuchScene", LogLevel::Error));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Next");
}

TEST_F(ResourcesTest, AsyncLoadReportsProgressAndResumesItsRoutine) {
    SceneManager::LoadScene("Boot");
    // Keeper outlives the load, so the routine started on it is still there to be resumed.
    auto* loader = GameObject::Find("Keeper")->AddComponent<Loader>();
    loader->StartRoutine(loader->Load("Next"));
    EXPECT_EQ(loader->progressSeen, 0.0f);
    Runtime::RunFrame();  // read at the end of this frame
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boot");
    Runtime::RunFrame();  // takes effect at the end of this one
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Next");
    // The load finishes at the end of the frame, after routines have had their turn, so the await
    // returns one frame later.
    EXPECT_FALSE(loader->resumed);
    Runtime::RunFrame();
    EXPECT_TRUE(loader->resumed);

    auto held = SceneManager::LoadSceneAsync("Boot");
    held->allowSceneActivation = false;
    // Three frames are more than the two an unheld load needed above, so it is the hold that keeps
    // this one at 0.9.
    Runtime::RunFrames(3);
    EXPECT_FLOAT_EQ(held->progress(), 0.9f);
    EXPECT_FALSE(held->isDone());
    held->allowSceneActivation = true;
    Runtime::RunFrame();
    EXPECT_TRUE(held->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boot");
}

TEST_F(ResourcesTest, LoadAskedBySceneLoadedCallbackWaitsForNextFrame) {
    SceneManager::LoadScene("Boot");
    bool asked = false;
    // The request is made within the frame, so Next arrives at its end. Without the flag the
    // second frame would ask for Next again.
    Runtime::AddSystem(Runtime::Phase::FrameStart, [&asked] {
        if (!asked) SceneManager::LoadScene("Next");
        asked = true;
    });
    SceneManager::sceneLoaded().Add([](Scene s, LoadSceneMode) {
        // The name check stops Boot's own notification from asking for Boot once more.
        if (s.name() == "Next") SceneManager::LoadScene("Boot");
    });
    Runtime::RunFrame();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Next");
    Runtime::RunFrame();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boot");
}

TEST_F(ResourcesTest, UnreadableSceneKeepsTheCurrentOne) {
    SceneManager::LoadScene("Boot");
    LogCapture log;
    SceneManager::LoadScene("Broken");
    // The same scene by the asynchronous route, whose operation must finish even though nothing
    // was loaded.
    auto op = SceneManager::LoadSceneAsync("Broken");
    Runtime::RunFrame();
    EXPECT_TRUE(log.Contains("Can't read scene 'Broken'", LogLevel::Error));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boot");
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_TRUE(op->isDone()) << "a routine awaiting the load is not left hanging";
}

/*
 * Checks how resources are loaded by path and type, and how loaded templates or live objects are
 * copied into the scene. The small component and asset types below register their fields by name,
 * so values read from the test data can be compared with what the tests expect. Load hands out a
 * shared, dormant template; Instantiate copies it, points inner references at the copy and runs
 * Awake before it returns; Start waits for the next RunFrame. The fixture sets the resource roots
 * before a test body runs, and the last test swaps them for a temporary folder.
 */
#include "ResourcesFixture.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/scene/SceneManager.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace Engine;

namespace {

// Stands for a part with a reference inside its own hierarchy: Hub must follow the copy, while
// Radius shows whether a value set by the outer template wins.
class WheelLike : public MonoBehaviour {
    VANTOR_COMPONENT(WheelLike, MonoBehaviour, "Tests.WheelLike")
public:
    float Radius = 1.0f;
    Ref<Transform> Hub;
    static void Reflect(TypeBuilder<WheelLike>& t) {
        t.Field("Radius", &WheelLike::Radius).Field("Hub", &WheelLike::Hub);
    }
};

// Mixes the kinds of field a template can fill: numbers, text, a list, an object reference, a
// component reference and a reference to another template. The counters record which hooks ran.
class BikeLike : public MonoBehaviour {
    VANTOR_COMPONENT(BikeLike, MonoBehaviour, "Tests.BikeLike")
public:
    float Mass = 1.0f;
    int Seats = 2;  // not in the template: keeps its default
    std::string Label;
    std::vector<float> Gears;
    Ref<GameObject> MainBody;
    Ref<WheelLike> FrontWheel;
    Ref<GameObject> Spare;
    // What Awake saw, to prove the fields were in place before the creation hook.
    float massAtAwake = 0.0f;
    bool bodyAtAwake = false;
    int awakes = 0, starts = 0;

    // Runs within Instantiate, so it stores what it sees for the test to read afterwards; checking
    // the fields only after the call could not tell whether they were set before or after this
    // hook.
    void Awake() override {
        ++awakes;
        massAtAwake = Mass;
        // The null test comes first because the reference is then followed. Comparing the parent
        // with this object's own transform tells the copy's body from the template's, whose parent
        // would be the template's transform.
        bodyAtAwake = MainBody && MainBody->transform()->parent() == transform();
    }
    void Start() override { ++starts; }

    // Only the fields named here are reflected. The hook counters and the AtAwake values stay out,
    // since they are records of the test rather than data.
    static void Reflect(TypeBuilder<BikeLike>& t) {
        t.Field("Mass", &BikeLike::Mass)
            .Field("Seats", &BikeLike::Seats)
            .Field("Label", &BikeLike::Label)
            .Field("Gears", &BikeLike::Gears)
            .Field("MainBody", &BikeLike::MainBody)
            .Field("FrontWheel", &BikeLike::FrontWheel)
            .Field("Spare", &BikeLike::Spare);
    }
};

class LayersAsset : public ScriptableObject {
    VANTOR_ASSET(LayersAsset, ScriptableObject, "Tests.LayersAsset")
public:
    int Road = 0;
    std::vector<std::string> Names;
    static void Reflect(TypeBuilder<LayersAsset>& t) {
        t.Field("Road", &LayersAsset::Road).Field("Names", &LayersAsset::Names);
    }
};

// Has no fields; it serves only as a wrong type to request for a file that holds a LayersAsset.
class OtherAsset : public ScriptableObject {
    VANTOR_ASSET(OtherAsset, ScriptableObject, "Tests.OtherAsset")
};

// Compares by axis with a tolerance of 0.0001. The checks are non-fatal, so one bad axis does not
// hide the others.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST_F(ResourcesTest, TemplateLoadsDormantAndIsCached) {
    GameObject* t = Resources::Load<GameObject>("Bikes/Bike");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->IsTemplate());
    EXPECT_EQ(t->name(), "Bike");
    EXPECT_EQ(t->tag(), "Player");
    EXPECT_EQ(t->layer(), 8);
    EXPECT_EQ(t->GetComponent<BikeLike>()->awakes, 0) << "templates never run hooks";
    // Compares addresses, not contents: a second load must give the very same object, so a change
    // made to a template would be seen by later loads.
    EXPECT_EQ(Resources::Load<GameObject>("Bikes/Bike"), t);
    EXPECT_EQ(GameObject::Find("Bike"), nullptr) << "templates are not scene objects";
}

TEST_F(ResourcesTest, InstantiateRunsCreationInsideAndRemapsReferences) {
    const GameObject* t = Resources::Load<GameObject>("Bikes/Bike");
    ASSERT_NE(t, nullptr);
    Transform* parent = GameObject::Create("Track")->transform();
    parent->SetPosition({100, 0, 0});
    GameObject* g = Instantiate(t, Vector3{10, 0, 0}, Quaternion::identity(), parent);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->name(), "Bike(Clone)");
    // The position passed in is a world position. With the parent at x = 100 the copy still ends
    // at x = 10, which makes its local x -90.
    ExpectNear(g->transform()->position(), {10, 0, 0});
    EXPECT_EQ(g->transform()->parent(), parent);

    auto* bike = g->GetComponent<BikeLike>();
    ASSERT_NE(bike, nullptr);
    EXPECT_EQ(bike->awakes, 1) << "Awake ran inside Instantiate";
    EXPECT_EQ(bike->massAtAwake, 3500.0f) << "fields were set before Awake";
    EXPECT_TRUE(bike->bodyAtAwake) << "references point into the instance";
    // Still zero because no frame has run since the copy was made; the RunFrame below brings it to
    // 1.
    EXPECT_EQ(bike->starts, 0);
    EXPECT_EQ(bike->Seats, 2);
    EXPECT_EQ(bike->Label, "fast");
    EXPECT_EQ(bike->Gears, (std::vector<float>{1.5f, 2.5f}));
    EXPECT_EQ(bike->MainBody.get(), g->transform()->Find("main")->gameObject());

    // The nested template: its own reference follows the copy, and the outer file's override wins.
    GameObject* wheelObj = g->transform()->Find("f_wheel_pos")->gameObject();
    auto* wheel = wheelObj->GetComponent<WheelLike>();
    EXPECT_EQ(bike->FrontWheel.get(), wheel);
    EXPECT_EQ(wheel->Radius, 0.5f);
    EXPECT_EQ(wheel->Hub.get(), wheelObj->transform()->Find("hub"));
    ExpectNear(wheelObj->transform()->localPosition(), {0, 0, 1});
    // Exactly one component means the outer file's override changed the nested WheelLike instead
    // of adding a second one beside it.
    EXPECT_EQ(wheelObj->GetComponents<WheelLike>().size(), 1u);
    // A reference to another template stays a template reference.
    EXPECT_EQ(bike->Spare.get(), Resources::Load<GameObject>("Bikes/Wheel"));
    EXPECT_FALSE(g->transform()->Find("hidden")->gameObject()->activeSelf());

    Runtime::RunFrame();
    EXPECT_EQ(bike->starts, 1);

    // A second instance is independent of the first.
    GameObject* g2 = Instantiate(t);
    g2->GetComponent<BikeLike>()->Mass = 1.0f;
    EXPECT_EQ(bike->Mass, 3500.0f);
    // No position was passed, so the copy takes the one stored in the template.
    ExpectNear(g2->transform()->position(), {1, 2, 3});
    // Cloning a live instance copies its current field values.
    bike->Mass = 42.0f;
    GameObject* g3 = Instantiate(g);
    EXPECT_EQ(g3->name(), "Bike(Clone)(Clone)");
    EXPECT_EQ(g3->GetComponent<BikeLike>()->Mass, 42.0f);
    // The copy of a live object is remapped too: its MainBody hangs under g3, not under g.
    EXPECT_EQ(g3->GetComponent<BikeLike>()->MainBody->transform()->parent(), g3->transform());
}

TEST_F(ResourcesTest, MissingMismatchedAndBrokenResources) {
    // One failing load per row. The lambdas capture nothing, so they convert to plain function
    // pointers, and the casts to Object* give the different result types one signature.
    struct Case {
        const char* what;
        Object* (*load)();
        const char* error;  // nullptr: silently null
    };
    const Case cases[] = {
        {"missing template", [] { return (Object*)Resources::Load<GameObject>("Bikes/Nope"); }, nullptr},
        {"template read as text", [] { return (Object*)Resources::Load<TextAsset>("Bikes/Bike"); },
         "object template"},
        {"text read as template", [] { return (Object*)Resources::Load<GameObject>("Texts/Hello"); },
         "text asset"},
        {"asset of another type", [] { return (Object*)Resources::Load<OtherAsset>("Settings/Layers"); },
         "Tests.LayersAsset"},
        {"malformed file", [] { return (Object*)Resources::Load<GameObject>("Bad/Broken"); },
         "Can't read template"},
        {"path out of the root",
         [] { return (Object*)Resources::Load<TextAsset>("../data/Resources/Texts/Hello"); }, "Refused"},
    };
    for (const Case& c : cases) {
        // A new capture for each row keeps an error logged by an earlier row from satisfying this
        // one.
        LogCapture log;
        EXPECT_EQ(c.load(), nullptr) << c.what;
        if (c.error)
            EXPECT_TRUE(log.Contains(c.error, LogLevel::Error)) << c.what;
        else
            EXPECT_EQ(log.Count(LogLevel::Error), 0u) << c.what;
    }
    // Opened before the two loads because the messages are logged while the files are read. Both
    // loads must report their error and yet return a usable template.
    LogCapture log;
    GameObject* self = Resources::Load<GameObject>("Bad/SelfNest");
    EXPECT_TRUE(log.Contains("contains itself", LogLevel::Error));
    ASSERT_NE(self, nullptr) << "the rest of the template still loads";
    GameObject* t = Resources::Load<GameObject>("Bikes/Bike");
    EXPECT_TRUE(log.Contains("Tests.NoSuchType", LogLevel::Error));
    ASSERT_NE(t, nullptr);
}

TEST_F(ResourcesTest, TextAndDataAssetsFromBothRoots) {
    const TextAsset* hello = Resources::Load<TextAsset>("Texts/Hello");
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->text(), "generated text") << "build-time files come first";
    EXPECT_EQ(hello->name(), "Hello");
    const TextAsset* table = Resources::Load<TextAsset>("Texts/Table");
    ASSERT_NE(table, nullptr);
    // The raw bytes are compared, including the final newline.
    EXPECT_EQ(table->bytes(), "a,b\n1,2\n");

    auto* layers = Resources::Load<LayersAsset>("Settings/Layers");
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(layers->Road, 29);
    EXPECT_EQ(layers->Names, (std::vector<std::string>{"Road", "Wall"}));
    EXPECT_EQ(layers->name(), "Layers");
    EXPECT_EQ(Resources::Load<ScriptableObject>("Settings/Layers"), layers) << "a base type finds it too";
    // The overload taking a runtime type must give the same object as the typed calls, even when
    // asked for the root type Object.
    EXPECT_EQ(Resources::Load(std::string_view("Settings/Layers"), Object::StaticType()), layers);
}

namespace {
// Instantiates another template from its own creation hook, as loaders of sub-objects do.
class SpawnOnAwake : public MonoBehaviour {
public:
    Ref<WheelLike> spawned;
    bool spawnedWasAwake = false;
    void Awake() override {
        // This call is nested in the AddComponent that triggered the hook, so the wheel must be
        // fully created while its parent is still in its own creation.
        GameObject* w = Instantiate(Resources::Load<GameObject>("Bikes/Wheel"), transform());
        spawned = w->GetComponent<WheelLike>();
        spawnedWasAwake = spawned->isAwake();
    }
};
}  // namespace

TEST_F(ResourcesTest, InstantiateInsideAwakeCompletesBeforeItReturns) {
    GameObject* g = GameObject::Create("Loader");
    // No frame is run here: Awake has already happened when AddComponent returns, so the results
    // can be checked at once.
    auto* s = g->AddComponent<SpawnOnAwake>();
    ASSERT_TRUE(s->spawned);
    EXPECT_TRUE(s->spawnedWasAwake);
    EXPECT_EQ(s->spawned->transform()->parent(), g->transform());
    EXPECT_EQ(s->spawned->Hub.get(), s->spawned->transform()->Find("hub"));
    EXPECT_EQ(s->spawned->gameObject()->scene(), g->scene());
}

TEST_F(ResourcesTest, InstantiateOverloadsPlaceTheCopy) {
    const GameObject* t = Resources::Load<GameObject>("Bikes/Wheel");
    ASSERT_NE(t, nullptr);
    Transform* parent = GameObject::Create("P")->transform();
    parent->SetPosition({0, 10, 0});
    Transform* src = GameObject::Create("Src")->transform();
    src->SetPosition({1, 0, 0});
    src->gameObject()->AddComponent<WheelLike>();

    // The source's local (1, 0, 0) is reused under a parent at (0, 10, 0), which gives the world
    // position (1, 10, 0).
    GameObject* local = Instantiate(src->gameObject(), parent);  // keeps the local values under the parent
    ExpectNear(local->transform()->position(), {1, 10, 0});
    // Here the world position (1, 0, 0) is kept, so the local one has to become (1, -10, 0).
    GameObject* world = Instantiate(src->gameObject(), parent, true);  // keeps the world placement
    ExpectNear(world->transform()->position(), {1, 0, 0});
    EXPECT_EQ(world->transform()->parent(), parent);

    const WheelLike* original = t->GetComponent<WheelLike>();
    // Passing a component copies the whole object it sits on and returns the matching component of
    // the copy, which is why the new object's name and hub child can be checked through it.
    WheelLike* copy = Instantiate(original, Vector3{0, 0, 7}, Quaternion::Euler(0, 90, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->gameObject()->name(), "Wheel(Clone)");
    ExpectNear(copy->transform()->position(), {0, 0, 7});
    EXPECT_EQ(copy->Hub.get(), copy->transform()->Find("hub"));

    LogCapture log;
    // A bare nullptr has no pointee type to choose an overload by, so the cast picks the
    // GameObject one.
    EXPECT_EQ(Instantiate(static_cast<const GameObject*>(nullptr)), nullptr);
    EXPECT_TRUE(log.Contains("null or destroyed", LogLevel::Error));
}

TEST_F(ResourcesTest, DeepNestingFailsWithAnErrorNamingTheFile) {
    // 40,000 levels would exhaust the stack of a reader that recursed without a limit.
    auto nested = [](const std::string& head, const std::string& open, const std::string& close, int levels) {
        // Puts all openings before all closings: an empty head, "[", "]" and 2 levels give "[[]]".
        std::string text = head;
        for (int i = 0; i < levels; ++i) text += open;
        for (int i = 0; i < levels; ++i) text += close;
        return text;
    };
    // mkdtemp overwrites the six X characters in place, so the string must be writable and the
    // root path is built from it only after the call.
    std::string folder = (std::filesystem::temp_directory_path() / "vantor-deep-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::filesystem::path root(folder);
    std::filesystem::create_directories(root / "Deep");
    std::filesystem::create_directories(root / "Scenes");
    auto write = [](const std::filesystem::path& file, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned. The tests look for that path in the log.
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    };
    // Each level opens an object and an array, so 20000 levels nest 40000 deep. In the same way
    // the 256 levels of the edge file make exactly 512.
    const std::string deepTemplate =
        write(root / "Deep/Template.template.json", nested("", "{\"children\":[", "]}", 20000));
    const std::string deepScene = write(root / "Scenes/Deep.scene.json", "{\"objects\":" + nested("", "[", "]", 40000) + "}");
    // Exactly 512 levels still read.
    write(root / "Deep/Edge.template.json", nested("", "{\"children\":[", "]}", 256));
    // Replaces the fixture's roots, leaving the temporary folder as the only place to search;
    // TearDown restores the defaults.
    Resources::SetRoots({folder});

    LogCapture log;
    EXPECT_EQ(Resources::Load<GameObject>("Deep/Template"), nullptr);
    EXPECT_TRUE(log.Contains(deepTemplate + " nests objects and arrays deeper than 512 levels", LogLevel::Error));
    SceneManager::LoadScene("Deep");
    EXPECT_TRUE(log.Contains(deepScene + " nests objects and arrays deeper than 512 levels", LogLevel::Error));
    const GameObject* edge = Resources::Load<GameObject>("Deep/Edge");
    ASSERT_NE(edge, nullptr);
    int depth = 0;
    // Counts steps down from the root, not objects: 256 nested objects are joined by 255
    // parent-child links.
    for (const Transform* t = edge->transform(); t->childCount() > 0; t = t->GetChild(0)) ++depth;
    EXPECT_EQ(depth, 255);
    std::filesystem::remove_all(root);
}

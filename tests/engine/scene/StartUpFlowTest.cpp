// A start-up in the shape the client host uses: a surviving host object collects its modules at
// creation, then a routine walks them one per frame, loads the menu scene and reports a frame later.
#include "../resources/ResourcesFixture.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"

using namespace Engine;

namespace {

class ModuleLike : public MonoBehaviour {
    VANTOR_COMPONENT(ModuleLike, MonoBehaviour, "Tests.ModuleLike")
public:
    int initFrame = -1;
};

class ClientLike : public MonoBehaviour {
    VANTOR_COMPONENT(ClientLike, MonoBehaviour, "Tests.ClientLike")
public:
    std::vector<ModuleLike*> modules;
    bool done = false;
    int doneFrame = -1;

    void Awake() override {
        DontDestroyOnLoad(gameObject());
        modules = GetComponentsInChildren<ModuleLike>(true);
    }
    void Start() override { StartRoutine(Init()); }

private:
    Routine InitModules() {
        for (ModuleLike* m : modules) {
            m->initFrame = Time::frameCount();
            co_await NextFrame{};
        }
    }
    Routine Init() {
        co_await InitModules();
        SceneManager::LoadScene("Next");
        co_await NextFrame{};
        done = true;
        doneFrame = Time::frameCount();
    }
};

}  // namespace

TEST_F(ResourcesTest, SurvivingHostRunsItsStartUpAcrossASceneLoad) {
    SceneManager::LoadScene("Host");
    GameObject* client = GameObject::Find("Client");
    ASSERT_NE(client, nullptr);
    auto* c = client->GetComponent<ClientLike>();
    ASSERT_EQ(c->modules.size(), 2u);
    Runtime::RunFrames(4);
    EXPECT_EQ(c->modules[0]->initFrame, 1) << "Start, then the first module in the first frame";
    EXPECT_EQ(c->modules[1]->initFrame, 2);
    // Frame 3 asks for the menu scene; it takes effect at the end of frame 3; frame 4 reports.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Next");
    EXPECT_EQ(GameObject::Find("Scenery"), nullptr);
    EXPECT_TRUE(c->done);
    EXPECT_EQ(c->doneFrame, 4);
    EXPECT_EQ(GameObject::Find("Client/Modules"), c->modules[0]->gameObject()) << "children survive with it";
}

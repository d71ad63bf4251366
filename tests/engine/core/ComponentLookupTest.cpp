#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"

using namespace Engine;

namespace {

// Lookups go by registered type where the asked class registers its own, and by C++ cast where it
// only inherits a registration or is no engine class at all: both must give what a cast would.
class Mount : public MonoBehaviour {
    VANTOR_COMPONENT(Mount, MonoBehaviour, "Tests.Mount")
};
class Steerable {
public:
    virtual ~Steerable() = default;
    virtual int Lock() const { return 30; }
};
class Cycle : public Mount, public Steerable {
    VANTOR_COMPONENT(Cycle, Mount, "Tests.Cycle")
};
// Registers nothing: its objects report Cycle's type.
class Tandem : public Cycle {};

}  // namespace

TEST_F(EngineTest, LookupsByTypeMatchTheClassHierarchy) {
    GameObject* g = GameObject::Create("Rack");
    Mount* mount = g->AddComponent<Mount>();
    Tandem* tandem = g->AddComponent<Tandem>();
    Cycle* cycle = g->AddComponent<Cycle>();

    EXPECT_EQ(g->GetComponent<Mount>(), mount) << "the first of the type or a derived one";
    EXPECT_EQ(g->GetComponent<Cycle>(), tandem) << "a class that registers nothing is still its base";
    EXPECT_EQ(g->GetComponent<Tandem>(), tandem) << "and is found as itself";
    EXPECT_EQ(g->GetComponents<Tandem>(), std::vector<Tandem*>{tandem}) << "a Cycle is no Tandem";
    EXPECT_EQ(g->GetComponents<Cycle>(), (std::vector<Cycle*>{tandem, cycle}));
    EXPECT_EQ(g->GetComponents<Mount>().size(), 3u);
    EXPECT_EQ(g->GetComponent<MonoBehaviour>(), mount);
    EXPECT_EQ(g->GetComponent<Component>(), g->transform());

    Steerable* steer = g->GetComponent<Steerable>();
    ASSERT_EQ(steer, static_cast<Steerable*>(tandem)) << "an interface beside the engine base";
    EXPECT_EQ(steer->Lock(), 30);

    GameObject* bare = GameObject::Create("Bare");
    EXPECT_EQ(bare->GetComponent<Mount>(), nullptr);
    EXPECT_EQ(bare->GetComponent<Steerable>(), nullptr);
    bare->transform()->SetParent(g->transform());
    EXPECT_EQ(bare->GetComponentInParent<Cycle>(), tandem);
    EXPECT_EQ(g->GetComponentInChildren<Transform>(), g->transform());
}

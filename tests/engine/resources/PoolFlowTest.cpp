// Reuse of instances in the shape an object pool uses: spawn from a template, hide and park under
// the pool, show again somewhere else; a parked instance destroyed by hand reads as missing.
#include "ResourcesFixture.h"
#include "engine/core/MonoBehaviour.h"

using namespace Engine;

namespace {

class Pooled : public MonoBehaviour {
public:
    int enables = 0, disables = 0, starts = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    void Start() override { ++starts; }
};

}  // namespace

TEST_F(ResourcesTest, ParkedInstancesComeBackWithFreshEnableButNoSecondStart) {
    Transform* pool = GameObject::Create("Pool")->transform();
    pool->SetPosition({0, -100, 0});
    GameObject* inst =
        Instantiate(Resources::Load<GameObject>("Bikes/Wheel"), Vector3{3, 0, 0}, Quaternion::identity());
    auto* p = inst->AddComponent<Pooled>();
    Runtime::RunFrame();
    EXPECT_EQ(p->starts, 1);

    // Park: hide, then move under the pool keeping the world placement.
    inst->SetActive(false);
    inst->transform()->SetParent(pool, true);
    EXPECT_EQ(p->disables, 1);
    EXPECT_NEAR(inst->transform()->position().x, 3.0f, 1e-5f);
    Runtime::RunFrames(2);

    // Reuse elsewhere.
    inst->transform()->SetPosition({7, 0, 0});
    inst->SetActive(true);
    Runtime::RunFrame();
    EXPECT_EQ(p->enables, 2);
    EXPECT_EQ(p->starts, 1) << "Start runs once in an object's life";
    EXPECT_NEAR(inst->transform()->localPosition().y, 100.0f, 1e-4f);

    // Destroyed by hand while parked.
    inst->SetActive(false);
    Ref<GameObject> parked(inst);
    DestroyImmediate(inst);
    EXPECT_FALSE(parked);
    EXPECT_EQ(pool->childCount(), 0);
}

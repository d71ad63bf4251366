#include "EngineFixture.h"
#include "engine/core/GameObject.h"

using namespace Engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST_F(EngineTest, WorldPlacementComposesThroughParents) {
    Transform* p = GameObject::Create("P")->transform();
    Transform* c = GameObject::Create("C")->transform();
    p->SetPosition({10, 0, 0});
    p->SetRotation(Quaternion::Euler(0, 90, 0));
    p->SetLocalScale({2, 2, 2});
    c->SetParent(p, false);
    c->SetLocalPosition({0, 0, 1});
    // Local forward of a parent turned 90 degrees about up points along world right; scale doubles it.
    ExpectNear(c->position(), {12, 0, 0});
    ExpectNear(p->InverseTransformPoint(c->position()), {0, 0, 1});
    ExpectNear(c->lossyScale(), {2, 2, 2});
    ExpectNear(c->forward(), {1, 0, 0});

    c->SetPosition({10, 5, 0});
    ExpectNear(c->localPosition(), {0, 2.5f, 0});
    c->SetEulerAngles({0, 180, 0});
    ExpectNear(c->localEulerAngles(), {0, 90, 0});

    Matrix4x4 m = c->localToWorldMatrix();
    ExpectNear(m.MultiplyPoint3x4({0, 0, 1}), c->TransformPoint({0, 0, 1}));
}

TEST_F(EngineTest, EulerAnglesReadBackInZeroTo360) {
    Transform* t = GameObject::Create("T")->transform();
    t->SetLocalEulerAngles({-30, -90, 370});
    ExpectNear(t->localEulerAngles(), {330, 270, 10}, 1e-3f);
}

TEST_F(EngineTest, SetParentKeepsWorldPlacementOnlyWhenAsked) {
    Transform* p = GameObject::Create("P")->transform();
    p->SetPosition({1, 2, 3});
    p->SetLocalScale({2, 1, 1});
    Transform* a = GameObject::Create("A")->transform();
    Transform* b = GameObject::Create("B")->transform();
    a->SetPosition({5, 5, 5});
    b->SetPosition({5, 5, 5});
    a->SetParent(p);         // keeps the world placement
    b->SetParent(p, false);  // keeps the local values
    ExpectNear(a->position(), {5, 5, 5});
    ExpectNear(a->localScale(), {0.5f, 1, 1});
    ExpectNear(b->localPosition(), {5, 5, 5});
    ExpectNear(b->position(), {11, 7, 8});

    LogCapture log;
    p->SetParent(a);  // would make a cycle
    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_TRUE(log.Contains("ancestor", LogLevel::Error));

    a->SetParent(nullptr);
    ExpectNear(a->position(), {5, 5, 5});
    EXPECT_EQ(p->childCount(), 1);
}

TEST_F(EngineTest, ChildrenKeepOrderAndFindByPath) {
    Transform* root = GameObject::Create("Root")->transform();
    Transform* kids[3];
    const char* names[3] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
        kids[i] = GameObject::Create(names[i])->transform();
        kids[i]->SetParent(root);
    }
    Transform* deep = GameObject::Create("deep")->transform();
    deep->SetParent(kids[1]);
    EXPECT_EQ(root->GetChild(2), kids[2]);
    EXPECT_EQ(kids[1]->GetSiblingIndex(), 1);
    kids[2]->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), kids[2]);
    EXPECT_EQ(kids[0]->GetSiblingIndex(), 1);
    kids[2]->SetSiblingIndex(5);
    EXPECT_EQ(kids[2]->GetSiblingIndex(), 2);

    EXPECT_EQ(root->Find("b/deep"), deep);
    EXPECT_EQ(root->Find("b"), kids[1]);
    EXPECT_EQ(root->Find("deep"), nullptr) << "only direct children or paths";
    EXPECT_EQ(root->Find("b/missing"), nullptr);
    EXPECT_EQ(deep->root(), root);
    EXPECT_TRUE(deep->IsChildOf(root));
    EXPECT_THROW(root->GetChild(3), std::out_of_range);
}

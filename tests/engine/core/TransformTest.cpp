/*
 * Checks how local position, rotation and scale combine with those of the parents into world
 * values, and how parenting, sibling order, path lookup and the active switch behave in the
 * hierarchy. Most tests build a small tree, change one link or value and compare the result with
 * numbers worked out by hand. The test of kept values instead compares a long-lived chain with
 * newly built ones, since there the two must agree exactly.
 */
#include "EngineFixture.h"
#include "engine/core/GameObject.h"

#include <array>
#include <functional>
#include <string>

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

    // Going back to local values undoes the parent's placement: (10, 5, 0) less (10, 0, 0) is (0,
    // 5, 0), the turn about up leaves that alone, and the scale of 2 halves it to 2.5.
    c->SetPosition({10, 5, 0});
    ExpectNear(c->localPosition(), {0, 2.5f, 0});
    // A world turn of 180 degrees under a parent turned by 90 leaves 90 as the local turn.
    c->SetEulerAngles({0, 180, 0});
    ExpectNear(c->localEulerAngles(), {0, 90, 0});

    Matrix4x4 m = c->localToWorldMatrix();
    ExpectNear(m.MultiplyPoint3x4({0, 0, 1}), c->TransformPoint({0, 0, 1}));
}

TEST_F(EngineTest, EulerAnglesReadBackInZeroTo360) {
    Transform* t = GameObject::Create("T")->transform();
    // Whole turns are added or taken away: -30 reads back as 330, -90 as 270 and 370 as 10.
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
    // Staying in place under a parent scaled by 2 along x needs a local x scale of 1/2.
    a->SetParent(p);         // keeps the world placement
    // The same numbers now count from the parent, so the object moves: x is 1 + 2 * 5 = 11, y is 2
    // + 5 and z is 3 + 5.
    b->SetParent(p, false);  // keeps the local values
    ExpectNear(a->position(), {5, 5, 5});
    ExpectNear(a->localScale(), {0.5f, 1, 1});
    ExpectNear(b->localPosition(), {5, 5, 5});
    ExpectNear(b->position(), {11, 7, 8});

    LogCapture log;
    // The call is refused as a whole: p stays a root, and an error is logged instead of an
    // exception being thrown.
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
    // The order becomes c, a, b, so a moves from index 0 to 1.
    kids[2]->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), kids[2]);
    EXPECT_EQ(kids[0]->GetSiblingIndex(), 1);
    // An index past the end means the last place, here 2. GetChild is stricter and throws for an
    // index that has no child.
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

// World values are kept between reads; every change up the chain (a local value, a world value
// set, a new parent) must show in the next read, to the bit of composing the chain anew.
TEST_F(EngineTest, KeptWorldValuesFollowEveryChangeUpTheChain) {
    // Parents are linked before the local values are set, and with false, so the numbers below
    // stay local. The prefix gives each chain its own object names.
    const auto chain = [](const char* name) {
        Transform* a = GameObject::Create(std::string(name) + "A")->transform();
        Transform* b = GameObject::Create(std::string(name) + "B")->transform();
        Transform* c = GameObject::Create(std::string(name) + "C")->transform();
        b->SetParent(a, false);
        c->SetParent(b, false);
        a->SetLocalPosition({1, 2, 3});
        a->SetLocalRotation(Quaternion::Euler(10, 20, 30));
        b->SetLocalPosition({0.3f, -1, 7});
        b->SetLocalRotation(Quaternion::Euler(-40, 5, 60));
        b->SetLocalScale({1.5f, 1.5f, 1.5f});
        c->SetLocalPosition({2, 0.25f, -1});
        return std::array<Transform*, 3>{a, b, c};
    };
    // Exactly equal, not within the math types' tolerance.
    const auto expectSame = [](const Transform* x, const Transform* y) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(x->position()[i], y->position()[i]) << i;
            EXPECT_EQ(x->lossyScale()[i], y->lossyScale()[i]) << i;
        }
        for (int i = 0; i < 4; ++i) EXPECT_EQ(x->rotation()[i], y->rotation()[i]) << i;
        const Matrix4x4 mx = x->localToWorldMatrix(), my = y->localToWorldMatrix();
        for (int i = 0; i < 16; ++i) EXPECT_EQ(mx[i], my[i]) << i;
    };
    auto kept = chain("K");
    expectSame(kept[2], chain("F1")[2]);  // the first read is kept...

    // ...and each change below is read against a chain built fresh with the same change.
    const std::function<void(std::array<Transform*, 3>&)> changes[] = {
        [](auto& t) { t[0]->SetLocalPosition({-4, 0, 9}); },
        [](auto& t) { t[0]->SetLocalRotation(Quaternion::Euler(0, 90, 0)); },
        [](auto& t) { t[1]->SetLocalScale({2, 1, 0.5f}); },
        [](auto& t) { t[1]->SetPosition({5, 5, 5}); },
        [](auto& t) { t[0]->SetRotation(Quaternion::Euler(1, 2, 3)); },
        [](auto& t) { t[2]->SetLocalEulerAngles({0, 45, 0}); },
        [](auto& t) { t[1]->SetParent(nullptr); },
        [](auto& t) { t[1]->SetParent(t[0], false); },
    };
    // After the increment, n is the number of changes made to the kept chain so far. In the third
    // round it is 3, the new chain is named F4 and changes 0 to 2 are replayed on it.
    int n = 0;
    for (const auto& change : changes) {
        // The changes pile up on the kept chain, whose world values were read in the round before.
        // A value that was not refreshed would therefore differ from the new chain. The order
        // matters too: the last change puts b back under a after the one before has detached it.
        change(kept);
        auto fresh = chain(("F" + std::to_string(++n + 1)).c_str());
        for (int k = 0; k < n; ++k) changes[k](fresh);
        SCOPED_TRACE(n);
        expectSame(kept[2], fresh[2]);
        expectSame(kept[1], fresh[1]);
    }
}

TEST_F(EngineTest, ActiveInHierarchyFollowsSwitchesAndParents) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    b->transform()->SetParent(a->transform());
    c->transform()->SetParent(b->transform());
    EXPECT_TRUE(c->activeInHierarchy());
    a->SetActive(false);
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_FALSE(b->activeInHierarchy());
    // The object's own switch was never turned off, so leaving the inactive parent is enough to
    // make it active again.
    c->transform()->SetParent(nullptr);
    EXPECT_TRUE(c->activeInHierarchy());
    c->transform()->SetParent(b->transform());
    EXPECT_FALSE(c->activeInHierarchy());
    a->SetActive(true);
    EXPECT_TRUE(c->activeInHierarchy());
    b->SetActive(false);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_FALSE(c->activeInHierarchy());
}

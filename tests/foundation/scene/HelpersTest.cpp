/*
 * Exercises small helpers for collections, the transform tree, layers, angles, timed interpolation
 * and animation loops. The collection, layer and animation tests need no scene, while those that
 * build objects or step frames use the engine fixture. Expected values pin down the edge cases
 * callers rely on, such as what a failed lookup returns and which nodes a search visits.
 */
#include <gtest/gtest.h>

#include <map>
#include <unordered_map>

#include "../EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/scene/NodeHelpers.h"
#include "foundation/scene/Relays.h"
#include "foundation/scene/UtilityExtension.h"

using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;
using namespace TransformExtensionMethods;

namespace {

class HelpersTest : public VantorTest::EngineFixture {};

TEST(CollectionHelpers, LookupsAndInserts) {
    std::vector<int> v{0, 3, 4};
    EXPECT_EQ(UtilityExtension::Has(v, [](int x) { return x > 3; }), 4);
    // A found 0 and "nothing found" read the same.
    EXPECT_EQ(UtilityExtension::Has(v, [](int x) { return x == 0; }), 0);
    EXPECT_EQ(UtilityExtension::Has(v, [](int x) { return x > 9; }), 0);

    EXPECT_EQ(UtilityExtension::IndexOf(v, 4), 2);
    EXPECT_EQ(UtilityExtension::IndexOf(v, 9), -1);
    // A null list and an empty one give the same -1 as a missing value, so callers need no check
    // of their own.
    EXPECT_EQ(UtilityExtension::IndexOf(static_cast<const std::vector<int>*>(nullptr), 1), -1);
    EXPECT_EQ(UtilityExtension::IndexOf(std::vector<int>{}, 1), -1);

    // 3 is already in the list and changes nothing, while 5 is appended at the end.
    UtilityExtension::AddNotRepeat(v, 3);
    UtilityExtension::AddNotRepeat(v, 5);
    EXPECT_EQ(v, (std::vector<int>{0, 3, 4, 5}));

    std::map<std::string, std::string> m;
    EXPECT_TRUE(UtilityExtension::TryAdd(m, "k", "first"));
    EXPECT_FALSE(UtilityExtension::TryAdd(m, "k", "second"));
    EXPECT_EQ(m["k"], "first");
    UtilityExtension::AddOrReplace(m, "k", "third");
    EXPECT_EQ(UtilityExtension::GetValue(m, "k"), "third");
    // A missing key reads as a default-constructed value, here the empty string.
    EXPECT_EQ(UtilityExtension::GetValue(m, "none"), "");
    EXPECT_EQ(UtilityExtension::Random(std::vector<int>{}), 0);
    EXPECT_EQ(UtilityExtension::Random(std::map<int, int>{}), 0);
}

TEST(CollectionHelpers, RandomValueOfAMapReachesEveryValueEvenly) {
    // The fixed seed repeats the same draws on each run, so the tolerance below can't fail now and
    // then by chance.
    Engine::Random::InitState(7);
    // The keys don't start at zero or follow each other, so a draw that used its random number as
    // a key would miss them.
    std::unordered_map<int, char> m{{10, 'a'}, {20, 'b'}, {30, 'c'}};
    std::map<char, int> counts;
    const int draws = 30000;
    for (int k = 0; k < draws; ++k) ++counts[UtilityExtension::Random(m)];
    ASSERT_EQ(counts.size(), 3u);
    // Each value is expected 10000 times, give or take 1000.
    for (auto [value, n] : counts) EXPECT_NEAR(n, draws / 3, draws / 30) << value;
}

TEST_F(HelpersTest, FindingSkipsInactiveSubtreesAndFindOrCreateLooksOnlyAtPaths) {
    GameObject* root = GameObject::Create("root");
    GameObject* body = GameObject::Create("body");
    GameObject* hidden = GameObject::Create("hidden");
    GameObject* wheel = GameObject::Create("front_wheel");
    GameObject* lamp = GameObject::Create("lamp");
    body->transform()->SetParent(root->transform());
    wheel->transform()->SetParent(body->transform());
    hidden->transform()->SetParent(root->transform());
    lamp->transform()->SetParent(hidden->transform());
    hidden->SetActive(false);

    // The search starts with the given node itself, not with its children.
    EXPECT_EQ(FindInAllChild(root->transform(), "root"), root->transform());
    EXPECT_EQ(FindInAllChild(root->transform(), "front_wheel"), wheel->transform());
    // The plain search wants the whole name; only the fuzzy one accepts a part of it.
    EXPECT_EQ(FindInAllChild(root->transform(), "wheel"), nullptr);
    EXPECT_EQ(FindInAllChildFuzzy(root->transform(), "wheel"), wheel->transform());
    EXPECT_EQ(FindInAllChild(root->transform(), "lamp"), nullptr);

    EXPECT_EQ(FindOrCreate(root->transform(), "body/front_wheel"), wheel->transform());
    Transform* made = FindOrCreate(root->transform(), "front_wheel");  // only deeper: a new child
    EXPECT_NE(made, wheel->transform());
    EXPECT_EQ(made->parent(), root->transform());
    EXPECT_EQ(made->localPosition(), Vector3::zero());
    // The child made by the first call is found by the second, so repeated calls don't pile up
    // nodes.
    EXPECT_EQ(FindOrCreate(root->transform(), "front_wheel"), made);

    TagUtility::SetTagRecursion(root, "Bike");
    // The call takes a mask, 1 << 9, but the nodes store the layer index, 9.
    QelUtility::LayerUtility::SetLayerRecursion(root, 1 << 9);
    EXPECT_EQ(lamp->tag(), "Bike");  // inactive ones included
    EXPECT_EQ(lamp->layer(), 9);
}

TEST_F(HelpersTest, CounteractLocalScaleUndoesTheAncestors) {
    GameObject* grand = GameObject::Create("grand");
    GameObject* parent = GameObject::Create("parent");
    GameObject* node = GameObject::Create("node");
    parent->transform()->SetParent(grand->transform());
    node->transform()->SetParent(parent->transform());
    grand->transform()->SetLocalScale({0.5f, 1, 1});
    parent->transform()->SetLocalScale({2, 4, 1});
    // The ancestors multiply to (0.5 * 2, 1 * 4, 1 * 1) = (1, 4, 1), and the result is its
    // reciprocal. The call also sets it on the node, or the world scale below would still be (1,
    // 4, 1).
    EXPECT_EQ(CounteractLocalScale(node->transform()), Vector3(1, 0.25f, 1));
    EXPECT_EQ(node->transform()->lossyScale(), Vector3::one());

    SetLocalPositionY(node->transform(), 3);
    SetPositionX(node->transform(), 1);
    EXPECT_NEAR(node->transform()->position().x, 1, 1e-5);
    EXPECT_NEAR(node->transform()->localPosition().y, 3, 1e-5);
}

TEST(LayerHelpers, LayerIndexOfAMask) {
    Engine::Debug::SetConsoleEnabled(false);
    struct Case {
        int mask;
        int index;
    } cases[] = {{1 << 8, 8}, {(1 << 3) | (1 << 8), 8}, {1, 0}, {0, -1}, {static_cast<int>(1u << 31), -1}};
    // With several bits set the highest one wins, so bits 3 and 8 give 8. An empty mask and bit
    // 31, which makes the int negative, both give -1 and log an error. The capture is made anew
    // for each case so that an earlier message can't satisfy a later check.
    for (const Case& c : cases) {
        Engine::LogCapture log;
        EXPECT_EQ(QelUtility::LayerUtility::GetLayerIndex(c.mask), c.index) << c.mask;
        EXPECT_EQ(log.Contains("获取layermask的序号时出错", Engine::LogLevel::Error), c.index < 0) << c.mask;
    }
    // 33 wraps round the 32 layers to 1, and 1 << 1 is 2.
    EXPECT_EQ(QelUtility::LayerUtility::GetLayerMaskFromIndex(33), 2);
    Engine::Debug::SetConsoleEnabled(true);
}

TEST_F(HelpersTest, AngleStepsGoTheShortWayAndUniformLerpArrivesOnTime) {
    using QelUtility::MathUtility;
    // x has 20 degrees to go upwards through 360, y has 20 to go downwards through 0, and z simply
    // climbs; each moves by 5.
    const Vector3 r = MathUtility::MoveTowardsAngle({350, 10, 0}, {10, 350, 90}, 5);
    EXPECT_NEAR(r.x, 355, 1e-4);  // through 360, not back through 180
    EXPECT_NEAR(r.y, 5, 1e-4);
    EXPECT_NEAR(r.z, 5, 1e-4);
    // Only 4 degrees remain, less than the step, so the result stops at the target instead of
    // passing it.
    EXPECT_EQ(MathUtility::MoveTowardsAngle({358, 0, 0}, {2, 0, 0}, 5).x, 2);  // the target itself

    // UniformLerp advances this timer itself, so the caller must keep one timer for each run and
    // call once per frame. After 30 frames half of the one second has passed, giving 5; after 70
    // the value is held at exactly 10.
    float timer = 0;
    float value = 0;
    for (int k = 0; k < 30; ++k) {
        Engine::Runtime::RunFrame();
        value = MathUtility::UniformLerp(0.0f, 10.0f, timer, 1.0f);
    }
    EXPECT_NEAR(value, 5, 0.01);
    for (int k = 0; k < 40; ++k) {
        Engine::Runtime::RunFrame();
        value = MathUtility::UniformLerp(0.0f, 10.0f, timer, 1.0f);
    }
    EXPECT_EQ(value, 10);
}

TEST(AnimationLoopWatcher, FiresOncePerLoopAndOnceForAHeldEnd) {
    AnimatorCheckEnd w;
    int fired = 0;
    w.OnAnimatorStateEnd = [&fired] { ++fired; };
    // 0.92 passes 90 % of the first loop and fires, and 0.95 is the same loop and stays silent.
    // 1.91 fires for the second loop, and 2.2 and 2.5 are too early in the third.
    for (float t : {0.1f, 0.5f, 0.92f, 0.95f, 1.1f, 1.5f, 1.91f, 2.2f, 2.5f}) w.Check(t);
    EXPECT_EQ(fired, 2);
    w.Check(3.3f);  // jumped into the next loop without being seen past 90 %
    EXPECT_EQ(fired, 3);

    AnimatorCheckEnd once;
    int held = 0;
    once.OnAnimatorStateEnd = [&held] { ++held; };
    // 0.97 fires; the 1.0 that follows is the same end being held, not a new loop.
    for (float t : {0.3f, 0.8f, 0.97f, 1.0f, 1.0f, 1.0f, 1.0f}) once.Check(t);
    EXPECT_EQ(held, 1);
}

}  // namespace

namespace {

TEST_F(HelpersTest, ScreenPositionIsTheOriginWhileThereIsNoCamera) {
    GameObject* g = GameObject::Create("marker");
    // The object stands away from the origin, so a zero result can't come from its own position.
    g->transform()->SetPosition({2, 3, 10});
    EXPECT_EQ(ScreenPos(g->transform()), Engine::Vector2(0, 0));
    EXPECT_EQ(ScreenPosRate(g->transform()), Engine::Vector2(0, 0));
}

}  // namespace

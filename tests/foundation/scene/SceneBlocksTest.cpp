/*
 * Covers the building blocks that put objects into a scene: a registered single instance per
 * component type, handles that name a template directly or by path, an instance pool, and small
 * components that act when created. The tests load templates such as Templates/Crate and compare
 * clones by identity, parent and placement. Destruction is either immediate or carried out while a
 * frame runs, so several checks need a RunFrame first.
 */
#include <gtest/gtest.h>

#include "../EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "foundation/scene/NormalPrefab.h"
#include "foundation/scene/TemplatePool.h"
#include "foundation/scene/Singleton.h"
#include "foundation/scene/UtilityComponents.h"

using Engine::GameObject;
using Engine::Vector3;

namespace SceneBlocksTests {

class Radio : public Singleton<Radio> {
    VANTOR_COMPONENT(Radio, Singleton<Radio>, "Tests.Radio")
};

// Reads the singleton from its own creation hook, as a component earlier in a scene load would.
class RadioWatcher : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(RadioWatcher, Engine::MonoBehaviour, "Tests.RadioWatcher")
public:
    void Awake() override { seen = Radio::Ins(); }
    // Starts as a non-null marker that is never dereferenced. Finding null there later proves that
    // Awake ran and read the singleton, not that the field was left untouched.
    Radio* seen = reinterpret_cast<Radio*>(1);
};

class EffectPool : public QelUtility::PoolT<EffectPool> {
    VANTOR_COMPONENT(EffectPool, QelUtility::PoolT<EffectPool>, "Tests.EffectPool")
};

class Spawner : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(Spawner, Engine::MonoBehaviour, "Tests.Spawner")
public:
    NormalPrefab Effect, Direct;
    PrefabWithSpawnPos AtMuzzle;
    NormalAsset<Engine::TextAsset> Notes;
    // Registers the handles by name, so that the Templates/Spawner asset can fill them when it is
    // loaded.
    static void Reflect(Engine::TypeBuilder<Spawner>& t) {
        t.Field("Effect", &Spawner::Effect)
            .Field("Direct", &Spawner::Direct)
            .Field("AtMuzzle", &Spawner::AtMuzzle)
            .Field("Notes", &Spawner::Notes);
    }
};

}  // namespace SceneBlocksTests

using namespace SceneBlocksTests;

namespace {

class SceneBlocksTest : public VantorTest::EngineFixture {};

TEST_F(SceneBlocksTest, SingletonRegistersTheLastInstanceAndOnlyItsOwnDestructionClearsIt) {
    auto* watcher = GameObject::Create("watcher")->AddComponent<RadioWatcher>();
    EXPECT_EQ(watcher->seen, nullptr);  // before any creation hook

    Radio* first = GameObject::Create("first")->AddComponent<Radio>();
    EXPECT_EQ(Radio::Ins(), first);
    // A later instance takes over the registration without destroying the first one.
    Radio* second = GameObject::Create("second")->AddComponent<Radio>();
    EXPECT_EQ(Radio::Ins(), second);

    // A stray earlier instance going away leaves the registered one in place.
    Engine::DestroyImmediate(first->gameObject());
    EXPECT_EQ(Radio::Ins(), second);
    Engine::DestroyImmediate(second->gameObject());
    EXPECT_EQ(Radio::Ins(), nullptr);
}

TEST_F(SceneBlocksTest, NormalPrefabPrefersTheDirectTemplateThenThePath) {
    NormalPrefab none;
    EXPECT_EQ(none.Prefab(), nullptr);
    // With neither a template nor a path, asking for the prefab gives null, but spawning throws.
    EXPECT_THROW(none.Spawn(), std::invalid_argument);

    NormalPrefab byPath("Templates/Crate");
    GameObject* crate = byPath.Spawn();
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(byPath.Ins(), crate);
    EXPECT_EQ(crate->transform()->position(), Vector3(1, 2, 3));  // the template's own placement
    EXPECT_EQ(crate->transform()->parent(), nullptr);

    NormalPrefab both("Templates/Crate");
    // Both sources are set to different templates, so the clone's name shows which one was used.
    both._prefab = Engine::Resources::Load<GameObject>("Templates/Barrel");
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    // Given a parent, the clone sits at the parent's origin and drops the template's own
    // placement, unlike the spawn without a parent above.
    GameObject* barrel = both.Spawn(parent->transform());
    EXPECT_EQ(barrel->name(), "Barrel(Clone)");
    EXPECT_EQ(barrel->transform()->parent(), parent->transform());
    EXPECT_EQ(barrel->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(barrel->transform()->position(), Vector3(10, 0, 0));

    PrefabWithSpawnPos atPos;
    atPos.ResourcePath = "Templates/Crate";
    // This handle's Spawn takes no parent argument; the spawn point itself becomes the parent.
    atPos.SpawnPos = parent->transform();
    GameObject* placed = atPos.Spawn();
    EXPECT_EQ(placed->transform()->parent(), parent->transform());
    EXPECT_EQ(placed->transform()->localScale(), Vector3::one());
}

TEST_F(SceneBlocksTest, PoolReusesFirstReturnedFirstAndSkipsDestroyedOnes) {
    auto* pool = GameObject::Create("pool")->AddComponent<EffectPool>();
    EXPECT_EQ(EffectPool::Ins(), pool);
    const GameObject* crate = Engine::Resources::Load<GameObject>("Templates/Crate");

    GameObject* a = pool->Spawn(crate, {1, 0, 0});
    GameObject* b = pool->Spawn(crate);
    GameObject* c = pool->Spawn(crate);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform()->parent(), pool->transform());
    EXPECT_EQ(a->transform()->position(), Vector3(1, 0, 0));

    // Returned in the order b, a, c, which differs from the order of creation, so the reuse below
    // shows that the queue goes by return.
    pool->Despawn(b);
    pool->Despawn(a);
    pool->Despawn(c);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool->DespawnedCount(crate), 3u);

    // The pool isn't told, so its waiting list still has an entry for b when the next Spawn looks
    // at it.
    Engine::DestroyImmediate(b);  // destroyed by hand while waiting
    Engine::LogCapture log;
    // The dead entry is reported and dropped, and the search goes on to a, which is activated and
    // moved to the new position.
    GameObject* reused = pool->Spawn(crate, {0, 7, 0});
    EXPECT_TRUE(log.Contains("回收池中的一个实例为空", Engine::LogLevel::Error));
    EXPECT_EQ(reused, a);  // b was first in line but is gone
    EXPECT_TRUE(reused->activeSelf());
    EXPECT_EQ(reused->transform()->position(), Vector3(0, 7, 0));
    EXPECT_EQ(pool->Spawn(crate), c);
    // a and c are out again, and b no longer counts on either side.
    EXPECT_EQ(pool->SpawnedCount(crate), 2u);
    EXPECT_EQ(pool->DespawnedCount(crate), 0u);
}

TEST_F(SceneBlocksTest, PoolDespawnErrorsAndClean) {
    auto* pool = GameObject::Create("pool")->AddComponent<QelUtility::Pool>();
    EXPECT_THROW(pool->Despawn(nullptr), std::invalid_argument);
    EXPECT_THROW(pool->Spawn(nullptr), std::invalid_argument);

    // A Ref can still be asked whether its object was destroyed, which a raw pointer could not
    // answer.
    Engine::Ref<GameObject> stranger = GameObject::Create("stranger");
    Engine::LogCapture log;
    // An object the pool never handed out is reported and destroyed rather than kept; the
    // destruction needs a frame to take effect.
    pool->Despawn(stranger);
    EXPECT_TRUE(log.Contains("stranger 没有找到回收实例对应的列表", Engine::LogLevel::Error));
    Engine::Runtime::RunFrame();
    EXPECT_TRUE(stranger.IsDestroyed());

    const GameObject* crate = Engine::Resources::Load<GameObject>("Templates/Crate");
    Engine::Ref<GameObject> kept = pool->Spawn(crate);
    Engine::Ref<GameObject> gone = pool->Spawn(crate);
    pool->Despawn(gone);
    // Without destruction, Clean only empties the pool's records of both spawned and waiting
    // instances. The next Spawn therefore makes a new clone instead of reusing the one returned
    // earlier.
    pool->Clean(false);
    EXPECT_EQ(pool->SpawnedCount(crate), 0u);
    EXPECT_TRUE(kept);  // forgotten, not destroyed
    EXPECT_NE(pool->Spawn(crate), gone.get());

    // By now the pool knows only the clone from the last Spawn, so the destroying form can't reach
    // the earlier ones.
    pool->Clean(true);
    Engine::Runtime::RunFrame();
    EXPECT_TRUE(kept);  // forgotten by the first Clean
    EXPECT_EQ(pool->SpawnedCount(crate), 0u);
}

TEST_F(SceneBlocksTest, TemplatesFillHandlesAndCreationComponentsRun) {
    GameObject* g = Engine::Instantiate(Engine::Resources::Load<GameObject>("Templates/Spawner"));
    auto* s = g->GetComponent<Spawner>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Effect.Prefab(), Engine::Resources::Load<GameObject>("Templates/Crate"));
    EXPECT_EQ(s->Direct.Prefab(), Engine::Resources::Load<GameObject>("Templates/Barrel"));
    // The spawn point follows the clone, not the template.
    Engine::Transform* muzzle = g->transform()->Find("muzzle");
    EXPECT_EQ(s->AtMuzzle.SpawnPos.get(), muzzle);
    // This crate hangs under the muzzle, so it doesn't add to the direct children counted below.
    EXPECT_EQ(s->AtMuzzle.Spawn()->transform()->parent(), muzzle);
    ASSERT_NE(s->Notes.Assets(), nullptr);
    EXPECT_EQ(s->Notes.Assets()->text(), "hello\n");

    // LoadPrefabOnAwake: direct templates first, then by path, as children keeping local placement.
    ASSERT_EQ(g->transform()->childCount(), 3);  // muzzle, then the two loaded
    EXPECT_EQ(g->transform()->GetChild(1)->gameObject()->name(), "Barrel(Clone)");
    EXPECT_EQ(g->transform()->GetChild(2)->gameObject()->name(), "Crate(Clone)");
    // Here the template's placement is kept as the local position, whereas a handle spawned under
    // a parent resets it to zero.
    EXPECT_EQ(g->transform()->GetChild(2)->localPosition(), Vector3(1, 2, 3));

    Engine::Ref<GameObject> doomed = GameObject::Create("doomed");
    doomed->AddComponent<QelUtility::DestroyOnAwake>();
    Engine::Runtime::RunFrame();
    EXPECT_TRUE(doomed.IsDestroyed());

    GameObject::Create("settings")->AddComponent<QelUtility::CommonPlayerSetting>();
    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
    // The frame rate belongs to the application, not to the scene, so it would outlast this test's
    // objects.
    Engine::Application::SetTargetFrameRate(-1);
}

TEST_F(SceneBlocksTest, LayerCullDistancesAndBadLayers) {
    // The list pairs a layer with its distance, and layers it doesn't name stay at 0. Valid layers
    // run from 0 to 31, so 32 and -1 are the nearest values that must throw.
    auto d = QelUtility::CameraLayerCull::BuildDistances({{5, 80}});
    for (int k = 0; k < 32; ++k) EXPECT_EQ(d[k], k == 5 ? 80.0f : 0.0f) << k;
    EXPECT_THROW(QelUtility::CameraLayerCull::BuildDistances({{32, 1}}), std::out_of_range);
    EXPECT_THROW(QelUtility::CameraLayerCull::BuildDistances({{-1, 1}}), std::out_of_range);
}

}  // namespace

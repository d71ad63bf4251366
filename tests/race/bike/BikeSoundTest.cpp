// The bike's voice and effects: clips that own their sources and fade, the engine's six gears,
// the event sounds, rivals without an engine, and the drift, brake and boost effects gated by the
// device score, the bike's side and the templates' switches.
#include "../combat/CombatFixture.h"

#include "client/records/PlayerInfo.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"
#include "foundation/util/DeviceLevel.h"
#include "race/bike/BikeFx.h"
#include "race/bike/BikeSound.h"

using namespace CombatTest;
using Game::BikeAudioClip;
using Game::BikeFx;
using Game::BikeSound;

namespace {

// A sound device as far as the fades can tell.
struct HeardBackend : Engine::AudioBackend {
    bool sounds() const override { return true; }
};

class BikeSoundTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        clip = Engine::AudioClip::Create("Loop", 44100, 1, 44100);
        DeviceLevel::SetScore(90);
    }
    void TearDown() override {
        Engine::AudioSystem::SetBackend(nullptr);
        DeviceLevel::SetScore(0);
        CombatFixture::TearDown();
    }
    BikeSound* SoundedBike(bool player, Bike* out = nullptr) {
        BikeSound* sound = nullptr;
        Bike b = MakeBike(player ? "player" : "rival", player, {}, [&](Engine::GameObject* g) {
            sound = g->AddComponent<BikeSound>();
            for (BikeAudioClip* c : {&sound->EngineAudio, &sound->StartAudio, &sound->DriftAudio, &sound->ImpactAudio,
                                     &sound->RubAudio, &sound->BoostStartAudio, &sound->BoostStopAudio, &sound->LandAudio,
                                     &sound->CrashAudio}) {
                c->Clip = clip;
                c->FadeDelta = 0.25f;
            }
            sound->EngineAudio.Loop = true;
        });
        Engine::Runtime::RunFrame();  // Start
        if (out) *out = b;
        return sound;
    }
    Engine::AudioClip* clip = nullptr;
};

TEST_F(BikeSoundTest, AClipOwnsAPositionalSourceAndFadesInOnPlayAndOutOnStop) {
    Engine::AudioSystem::SetBackend(std::make_unique<HeardBackend>());
    Bike b;
    BikeSound* s = SoundedBike(true, &b);
    Engine::AudioSource* land = s->LandAudio.Source();
    ASSERT_NE(land, nullptr);
    EXPECT_EQ(land->gameObject()->name(), "audio Loop");
    EXPECT_EQ(land->transform()->parent(), b.go->transform());
    EXPECT_EQ(land->spatialBlend(), 1.0f);
    EXPECT_EQ(land->minDistance(), 5.0f);
    EXPECT_EQ(land->maxDistance(), 100.0f);
    EXPECT_FALSE(land->isPlaying());  // not playing on creation
    EXPECT_TRUE(s->EngineAudio.Source()->loop());

    s->LandAudio.Volume = 0.6f;
    s->LandAudio.Play();
    EXPECT_EQ(land->volume(), 0.0f);
    EXPECT_TRUE(land->isPlaying());
    std::vector<float> up;
    for (int k = 0; k < 4; ++k) {
        Engine::Runtime::RunFrame();
        up.push_back(land->volume());
    }
    EXPECT_NEAR(up[0], 0.25f, 1e-5);
    EXPECT_NEAR(up[1], 0.5f, 1e-5);
    EXPECT_NEAR(up[2], 0.6f, 1e-5);
    EXPECT_NEAR(up[3], 0.6f, 1e-5);
    s->LandAudio.Stop();
    Engine::Runtime::RunFrame();
    EXPECT_NEAR(land->volume(), 0.35f, 1e-5);
    Engine::Runtime::RunFrames(2);
    EXPECT_EQ(land->volume(), 0.0f);
    EXPECT_TRUE(land->isPlaying());  // silent, still running
    // Played again mid-fade: from silence once more.
    s->LandAudio.Play();
    Engine::Runtime::RunFrame();
    EXPECT_NEAR(land->volume(), 0.25f, 1e-5);
    Engine::AudioSystem::SetBackend(nullptr);

    // With no device nobody hears a fade: the volume is where the fade leads at once.
    s->LandAudio.Play();
    EXPECT_NEAR(land->volume(), 0.6f, 1e-6);
    s->LandAudio.Stop();
    EXPECT_EQ(land->volume(), 0.0f);
    EXPECT_TRUE(land->isPlaying());
}

TEST_F(BikeSoundTest, AtTheFinishTheEngineFadesOutAndDriftAndBoostGoMuteForGood) {
    BikeSound* s = SoundedBike(true);
    s->EngineAudio.Volume = 1;
    s->EngineAudio.Play();
    s->DriftAudio.Volume = 0.8f;
    s->DriftAudio.Play();
    Engine::Runtime::RunFrames(4);
    ASSERT_GT(s->EngineAudio.Source()->volume(), 0.5f);
    s->Silence();
    EXPECT_EQ(s->DriftAudio.Source()->volume(), 0.0f);
    Engine::Runtime::RunFrames(5);
    EXPECT_EQ(s->EngineAudio.Source()->volume(), 0.0f) << "faded out";
    // A drift or boost after the finish stays silent.
    s->DriftAudio.Play();
    s->BoostStartAudio.Play();
    Engine::Runtime::RunFrames(4);
    EXPECT_EQ(s->DriftAudio.Source()->volume(), 0.0f);
    EXPECT_EQ(s->BoostStartAudio.Source()->volume(), 0.0f);
}

TEST_F(BikeSoundTest, TheEnginesPitchClimbsThroughSixGearsAndRivalsHaveNoEngine) {
    BikeSound* s = SoundedBike(true);
    Engine::AudioSource* engine = s->EngineAudio.Source();
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(engine->isPlaying());
    // Full boost speed: the ratio climbs by dt a frame; the gear goes up at each threshold.
    std::vector<int> gears;
    std::vector<float> pitches;
    for (int k = 0; k < 90; ++k) {
        s->UpdateEngine(200, 200, true, 1.0f / 60);
        if (gears.empty() || gears.back() != s->currentGear) gears.push_back(s->currentGear), pitches.push_back(engine->pitch());
    }
    EXPECT_EQ(gears, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_NEAR(s->rpm, 1.0f, 1e-5);
    EXPECT_LE(s->currentGear, 5);
    // Settled at the top: a × rpm² + 0.5 of the sixth gear.
    for (int k = 0; k < 120; ++k) s->UpdateEngine(200, 200, true, 1.0f / 60);
    EXPECT_NEAR(engine->pitch(), 1 * 1 * 1 + 0.5f, 1e-3);
    EXPECT_NEAR(s->RubAudio.Source()->pitch(), engine->pitch(), 1e-6);
    // In the air the ratio drops by 0.7 a frame; standing still it falls back through the gears.
    s->UpdateEngine(200, 200, false, 1.0f / 60);
    EXPECT_NEAR(s->rpm, 0.7f, 1e-5);
    for (int k = 0; k < 200; ++k) s->UpdateEngine(0, 200, true, 1.0f / 60);
    EXPECT_EQ(s->currentGear, 0);
    EXPECT_NEAR(engine->pitch(), 0.5f, 1e-3);

    BikeSound* rival = SoundedBike(false);
    EXPECT_EQ(rival->EngineAudio.Source(), nullptr);
    const float rub = rival->RubAudio.Source()->pitch();
    rival->UpdateEngine(200, 200, true, 0.1f);
    EXPECT_EQ(rival->rpm, 0.0f);
    EXPECT_EQ(rival->RubAudio.Source()->pitch(), rub);
}

TEST_F(BikeSoundTest, TheBikesEventsPlayTheirClipsAtTheLevelsTheEventsGive) {
    Bike b;
    BikeSound* s = SoundedBike(true, &b);
    b.control->OnGround(0.3f);
    EXPECT_FLOAT_EQ(s->LandAudio.Volume, 0.3f);
    EXPECT_TRUE(s->LandAudio.Source()->isPlaying());
    b.control->OnGround(2.0f);
    EXPECT_FLOAT_EQ(s->LandAudio.Volume, 1.0f);

    b.control->SetBoosting(false);  // not boosting before: the stop clip all the same
    EXPECT_TRUE(s->BoostStopAudio.Source()->isPlaying());
    EXPECT_FALSE(s->BoostStartAudio.Source()->isPlaying());
    b.control->OnBoost(true);
    EXPECT_TRUE(s->BoostStartAudio.Source()->isPlaying());

    b.control->OnDrift(true);
    EXPECT_FLOAT_EQ(s->DriftAudio.targetVolume(), 1.0f);
    b.control->OnDrift(false);
    EXPECT_FLOAT_EQ(s->DriftAudio.targetVolume(), 0.0f);

    Engine::Collision hit;
    hit.relativeVelocity = {0, 0, 30};
    b.control->OnImpact(hit);
    EXPECT_FLOAT_EQ(s->ImpactAudio.Volume, 0.3f);
    EXPECT_TRUE(s->ImpactAudio.Source()->isPlaying());
    b.control->OnRub(hit, true);
    EXPECT_FLOAT_EQ(s->RubAudio.Volume, 0.6f);
    hit.relativeVelocity = {0, 0, 10};
    b.control->OnRubStay(hit);
    EXPECT_FLOAT_EQ(s->RubAudio.Volume, 0.1f);
    EXPECT_FLOAT_EQ(s->RubAudio.targetVolume(), 0.6f);  // heard from the next play
    b.control->OnRub(hit, false);
    EXPECT_FLOAT_EQ(s->RubAudio.targetVolume(), 0.0f);

    b.state->ProcessEvent(Game::BikeFSM::Event::Ride);
    b.state->ProcessEvent(Game::BikeFSM::Event::Crash, Game::BikeDeathType::Crash);
    EXPECT_TRUE(s->CrashAudio.Source()->isPlaying());
}

class BikeFxTest : public BikeSoundTest {
protected:
    // An effect template: an inactive object whose root switches on and off.
    Engine::GameObject* Template(const char* name) {
        auto* g = Engine::GameObject::Create(name);
        g->AddComponent<Game::FadeObjectToggle>();
        g->SetActive(false);
        return g;
    }
    BikeFx* FxBike(bool player, bool enemyTag, const std::function<void(BikeFx&)>& setUp, Bike* out = nullptr) {
        BikeFx* fx = nullptr;
        Bike b = MakeBike(player ? "player" : "rival", !enemyTag, {}, [&](Engine::GameObject* g) {
            fx = g->AddComponent<BikeFx>();
            fx->BrakeEffectTemplate._prefab = drift;
            fx->BrakeLightTemplate._prefab = light;
            setUp(*fx);
        });
        if (player) fx->info = &playerInfo;
        Engine::Runtime::RunFrame();
        if (out) *out = b;
        return fx;
    }
    static bool Lit(const Engine::Ref<Game::FadeEffectBase>& e) { return e && e->gameObject()->activeSelf(); }

    void SetUp() override {
        BikeSoundTest::SetUp();
        drift = Template("Drift");
        light = Template("BrakeLight");
        flame = Template("Flame");
        trail = Template("Trail");
        playerInfo.IsPlayer = true;
    }
    Engine::GameObject *drift = nullptr, *light = nullptr, *flame = nullptr, *trail = nullptr;
    GameClient::PlayerInfo playerInfo;
};

TEST_F(BikeFxTest, DeviceScoreSideAndSwitchesDecideWhichEffectsExist) {
    struct Case {
        int score;
        bool player, enemy, lightOnAi, lightLow;
        bool hasLight, reactions;
        size_t boosts;  // of: flame (off on rivals), trail (weak devices)
    } cases[] = {
        {90, true, false, false, false, true, true, 2},   // the player on a strong device
        {90, false, true, false, false, true, true, 1},   // a rival: no flame
        {90, true, false, true, false, false, true, 2},   // DisableOnAi takes the light off the player too
        {20, true, false, false, true, false, true, 2},   // a light for weak devices needs above 20
        {20, false, true, false, false, true, false, 1},  // rivals react to drift and boost only above 20
        {19, true, false, false, false, true, true, 1},   // weak-device boost effects need above 19
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.score << (c.player ? " player" : " rival"));
        DeviceLevel::SetScore(c.score);
        BikeFx* fx = FxBike(c.player, c.enemy, [&](BikeFx& f) {
            f.BrakeLightTemplate.DisableOnAi = c.lightOnAi;
            f.BrakeLightTemplate.DisableOnLowDevice = c.lightLow;
            Game::AiDisabledFxPrefab a, w;
            a._prefab = flame;
            a.DisableOnAi = true;
            w._prefab = trail;
            w.DisableOnLowDevice = true;
            f.BoostEffectTemplates = {a, w};
        });
        EXPECT_EQ(fx->_brakeLightEffect.get() != nullptr, c.hasLight);
        EXPECT_EQ(fx->_boostEffects.size(), c.boosts);
        EXPECT_EQ(fx->driftSubscribed(), c.reactions);
        EXPECT_EQ(fx->boostSubscribed(), c.reactions);
        ASSERT_NE(fx->_driftParticle[0].Effect.get(), nullptr);
        ASSERT_NE(fx->_driftParticle[1].Effect.get(), nullptr);
        for (const auto& e : fx->_boostEffects) EXPECT_FALSE(Lit(e));  // spawned faded out
        EXPECT_FALSE(Lit(fx->_driftParticle[1].Effect));
    }
}

TEST_F(BikeFxTest, DriftBoostAndTheBrakeLightFollowTheBike) {
    Bike b;
    BikeFx* fx = FxBike(true, false, [&](BikeFx& f) {
        Game::AiDisabledFxPrefab a;
        a._prefab = flame;
        f.BoostEffectTemplates = {a};
    }, &b);
    // Standing with the throttle open: the light is on; above 10 km/h with throttle it goes off.
    b.input->SetVertical(1);
    Engine::Runtime::RunFrame();
    EXPECT_TRUE(Lit(fx->_brakeLightEffect));
    b.control->SetSpeed(30);
    fx->Update();
    EXPECT_FALSE(Lit(fx->_brakeLightEffect));
    b.input->SetVertical(0);
    fx->Update();
    EXPECT_TRUE(Lit(fx->_brakeLightEffect));
    b.input->SetVertical(1);
    fx->Update();

    // A drift lights both wheels and the light; with a wheelie the front stays dark.
    b.control->OnDrift(true);
    EXPECT_TRUE(Lit(fx->_driftParticle[0].Effect));
    EXPECT_TRUE(Lit(fx->_driftParticle[1].Effect));
    EXPECT_TRUE(Lit(fx->_brakeLightEffect));
    b.control->OnDrift(false);
    EXPECT_FALSE(Lit(fx->_driftParticle[0].Effect));
    EXPECT_FALSE(Lit(fx->_brakeLightEffect));
    b.control->SetEnableWheelie(true);
    b.control->OnDrift(true);
    EXPECT_FALSE(Lit(fx->_driftParticle[0].Effect));
    EXPECT_TRUE(Lit(fx->_driftParticle[1].Effect));

    b.control->OnBoost(true);
    EXPECT_TRUE(Lit(fx->_boostEffects[0]));
    b.control->OnBoost(false);
    EXPECT_FALSE(Lit(fx->_boostEffects[0]));
}

}  // namespace

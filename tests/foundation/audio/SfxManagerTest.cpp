/*
 * Runs the sound manager inside a live engine and reads the outcome back from mixer parameters and
 * audio sources. The fixture loads a scene and a mixer, then builds the manager on an object that
 * survives scene loads. Tests call the manager and step time with Runtime::RunFrame, since fades
 * and the voice delay advance by frames. The last test works without the fixture and checks the
 * shipped audio data instead of the test folder's.
 */
#include <gtest/gtest.h>

#include "foundation/FoundationSeams.h"

#include "../EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "foundation/audio/SfxManager.h"

using Engine::AudioClip;
using Engine::AudioMixer;
using Engine::GameObject;
using Engine::Runtime;
using Engine::SceneManager;

namespace {

class SfxManagerTest : public VantorTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Comes before the manager because its sources sit on the scene's listener; Garage has
        // one, while Empty, used further down, has none.
        SceneManager::LoadScene("Garage");
        mixer = AudioMixer::Load("Audio/GameMixer");
        ASSERT_NE(mixer, nullptr);
        GameObject* g = GameObject::Create("Audio");
        g->SetActive(false);  // fields first, as a scene sets them before the creation hook
        manager = g->AddComponent<SfxManager>();
        manager->Mixer = mixer;
        manager->MusicGroup = mixer->FindGroup("Music");
        manager->SfxGroup = mixer->FindGroup("Sfx");
        // Tests load further scenes, and the manager has to outlive them.
        Engine::DontDestroyOnLoad(g);
        g->SetActive(true);
    }
    // The seams are global and outlast the test body. One test installs a lambda that refers to
    // its own local variable, which is gone by now, so the hooks are cleared before the engine is
    // reset.
    void TearDown() override {
        Vantor::Foundation::FoundationSeams::Reset();
        EngineFixture::TearDown();
    }
    float Db(const char* name) const {
        // Starts at a value no test expects, so a parameter that was not written can't pass for a
        // real level.
        float v = 123;
        EXPECT_TRUE(mixer->GetFloat(name, v));
        return v;
    }
    // Frames until SfxVol reaches `db` (at most 200).
    int FramesUntilSfx(float db) {
        for (int n = 1; n <= 200; ++n) {
            Runtime::RunFrame();
            // Compared exactly: the fade must land on its target, as a level that only comes close
            // runs into the limit and gives -1.
            if (Db("SfxVol") == db) return n;
        }
        return -1;
    }

    AudioMixer* mixer = nullptr;
    SfxManager* manager = nullptr;
};

// The level is -80 + 80 * volume after the volume is clamped to 0..1: 0.5 gives -40, 1.5 counts as
// 1 and gives 0, and -2 counts as 0 and gives -80.
TEST_F(SfxManagerTest, VolumesAreLinearOnTheDecibelScaleAndClamped) {
    const std::pair<float, float> cases[] = {{0.0f, -80.0f}, {0.5f, -40.0f}, {1.0f, 0.0f}, {1.5f, 0.0f}, {-2.0f, -80.0f}};
    for (auto [volume, db] : cases) {
        manager->SetMusicVolume(volume);
        manager->SetSfxVolume(volume);
        EXPECT_EQ(Db("MusicVol"), db) << volume;
        EXPECT_EQ(Db("SfxVol"), db) << volume;
    }
}

TEST_F(SfxManagerTest, SourcesAreRebuiltOnTheListenerAtEverySceneLoad) {
    EXPECT_EQ(SfxManager::Ins(), manager);
    ASSERT_NE(manager->Listener(), nullptr);
    Engine::AudioSource* music = manager->MusicSource();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->gameObject(), manager->Listener()->gameObject());
    EXPECT_EQ(music->outputAudioMixerGroup(), mixer->FindGroup("Music"));
    EXPECT_EQ(manager->SfxSource()->outputAudioMixerGroup(), mixer->FindGroup("Sfx"));

    manager->Play(AudioClip::Load("Audio/Menu1"), true);
    EXPECT_TRUE(music->isPlaying());
    SceneManager::LoadScene("Track_01");
    Engine::AudioSource* rebuilt = manager->MusicSource();
    ASSERT_NE(rebuilt, nullptr);
    // The old source went with its scene, so only its address is compared and nothing is read
    // through it.
    EXPECT_NE(rebuilt, music);
    EXPECT_FALSE(rebuilt->isPlaying());  // music stops until something plays again
    // One source for music and one for effects: a load makes a new pair and leaves no extras on
    // the listener.
    EXPECT_EQ(manager->Listener()->gameObject()->GetComponents<Engine::AudioSource>().size(), 2u);

    // Without a listener the fields keep naming the old sources (gone with their scene).
    SceneManager::LoadScene("Empty");
    EXPECT_EQ(manager->MusicSource(), nullptr);
    // No expectation follows these two calls; they pass by returning normally with no source to
    // play on.
    manager->PlayOneShot(SfxType::SFX_Btn);  // silently dropped
    manager->Play(AudioClip::Load("Audio/Menu1"), true);
}

TEST_F(SfxManagerTest, EffectsOverlapOnTheEffectSourceAndMissingClipsAreSkipped) {
    manager->PlayOneShot(SfxType::SFX_Btn);
    manager->PlayOneShot(SfxType::SFX_GetCoin);
    EXPECT_EQ(manager->SfxSource()->oneShotCount(), 2u);

    Engine::LogCapture log;
    // The missing clip is logged as an error and starts nothing, so the count stays at the 2 from
    // above.
    EXPECT_NO_THROW(manager->PlayOneShot(SfxType::SFX_Cant));  // no clip ships for it here
    EXPECT_TRUE(log.Contains("\"Audio/SFX_Cant\" not found", Engine::LogLevel::Error));
    EXPECT_NO_THROW(manager->PlayOneShot(nullptr, 1.0f));
    EXPECT_TRUE(log.Contains("clip is null", Engine::LogLevel::Error));
    EXPECT_EQ(manager->SfxSource()->oneShotCount(), 2u);

    // The voice is itself a one-shot on the effect source, started after a delay: still absent
    // after five frames, present after seven.
    manager->PlayVoice("Audio/Voice1");
    EXPECT_EQ(manager->SfxSource()->oneShotCount(), 0u);  // every effect cut at once
    Runtime::RunFrames(5);
    EXPECT_EQ(manager->SfxSource()->oneShotCount(), 0u);
    Runtime::RunFrames(2);
    EXPECT_EQ(manager->SfxSource()->oneShotCount(), 1u);
}

TEST_F(SfxManagerTest, PauseFadesEffectsDownAndResumeFadesThemBack) {
    // The effect volume falls by 0.02 a frame, so going from 1 to 0 takes 1 / 0.02 = 50 frames;
    // the tolerance of 1 allows for rounding in the repeated steps.
    manager->Pause();
    EXPECT_EQ(Db("MusicVol"), -80.0f);  // music at once
    EXPECT_EQ(Db("SfxVol"), 0.0f);
    // Called between frames: the next frame ends the wait and takes the first step of 0.02.
    EXPECT_NEAR(FramesUntilSfx(-80.0f), 50, 1);

    manager->Pause();
    Runtime::RunFrames(10);
    manager->Resume();  // stops the fade down; the fade up starts from 0
    EXPECT_EQ(Db("MusicVol"), 0.0f);
    Runtime::RunFrame();
    // One step up from silence is volume 0.02, or -80 + 1.6 = -78.4 dB. That leaves 49 of the 50
    // steps for the count below.
    EXPECT_NEAR(Db("SfxVol"), -80.0f + 80.0f * 0.02f, 1e-3);
    EXPECT_NEAR(FramesUntilSfx(0.0f), 49, 1);
    EXPECT_FALSE(manager->_pauseCoro.IsRunning());

    manager->Pause();
    // Resume replaces the fade that Pause has just started. Were both running, the level after one
    // frame would not be a single step up from silence.
    manager->Resume();  // in the same frame
    Runtime::RunFrame();
    EXPECT_NEAR(Db("SfxVol"), -80.0f + 80.0f * 0.02f, 1e-3);
}

// With a user volume of 0 a fade has no distance to cover, but it still takes its first step
// before it ends. Pause therefore finishes at -80 dB and Resume one step above it, at -78.4 dB.
TEST_F(SfxManagerTest, ZeroUserEffectVolumeEndsEachFadeAfterOneStep) {
    Vantor::Foundation::FoundationSeams::UserSfxVolume.Install([] { return 0.0f; });
    manager->Pause();
    Runtime::RunFrames(2);
    EXPECT_EQ(Db("SfxVol"), -80.0f);
    EXPECT_FALSE(manager->_pauseCoro.IsRunning());
    manager->Resume();
    Runtime::RunFrames(2);
    EXPECT_NEAR(Db("SfxVol"), -80.0f + 80.0f * 0.02f, 1e-3);
    EXPECT_FALSE(manager->_pauseCoro.IsRunning());
}

TEST_F(SfxManagerTest, MusicPlayerChoosesTheListOfTheLoadedScene) {
    GameObject* g = GameObject::Create("Music");
    auto* player = g->AddComponent<MusicPlayer>();
    // One clip per list makes the expected name certain, however the player picks from it.
    player->MenuMusic = {"Audio/Menu1"};
    player->GameMusic = {"Audio/Game1"};
    Engine::DontDestroyOnLoad(g);
    Runtime::RunFrame();  // subscribes when its scene starts

    bool guideDone = false;
    // Captured by reference, so changing guideDone below changes the hook's answer without
    // installing it again.
    Vantor::Foundation::FoundationSeams::MainGuideFinished.Install([&guideDone] { return guideDone; });
    SceneManager::LoadScene("Garage");
    EXPECT_FALSE(manager->MusicSource()->isPlaying());  // silent before the first guide

    guideDone = true;
    // The player chooses its music when a scene loads, so the same scene is loaded again for the
    // new answer to count.
    SceneManager::LoadScene("Garage");
    ASSERT_TRUE(manager->MusicSource()->isPlaying());
    EXPECT_EQ(manager->MusicSource()->clip()->name(), "Menu1");
    EXPECT_TRUE(manager->MusicSource()->loop());

    SceneManager::LoadScene("Track_01");
    EXPECT_EQ(manager->MusicSource()->clip()->name(), "Game1");

    player->GameMusic = {"Audio/NoSuchSong"};
    Engine::LogCapture log;
    SceneManager::LoadScene("Track_01");
    EXPECT_TRUE(log.Contains("\"Audio/NoSuchSong\" not found", Engine::LogLevel::Error));
}

TEST_F(SfxManagerTest, LoopSoundRestartsItsSource) {
    GameObject* g = GameObject::Create("Engine hum");
    auto* source = g->AddComponent<Engine::AudioSource>();
    source->SetClip(AudioClip::Load("Audio/SFX_Btn"));  // 0.2 s
    g->AddComponent<LoopSound>();
    Runtime::RunFrames(30);
    EXPECT_TRUE(source->isPlaying());
    // Stopping the source doesn't silence a looping sound: LoopSound has it playing again within
    // one frame.
    source->Stop();
    Runtime::RunFrame();
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace

namespace {

TEST(ShippedAudio, EveryEffectNamesAClipThatShipsAndTheGameMixerExposesBothVolumes) {
    // No fixture prepares this test, so it resets the engine itself and points the resources at
    // the default roots.
    Engine::Runtime::Reset();
    Engine::Resources::SetRoots(Engine::Resources::DefaultRoots());
    int members = 0;
    // The codes form two runs, 1 to 13 and 1001 to 1011, which makes 13 + 11 = 24. The list is
    // kept by hand, so a new effect is checked only once its code is added here and the count
    // raised.
    for (int v : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009,
                  1010, 1011}) {
        const auto type = static_cast<SfxType>(v);
        const std::string_view name = SfxTypeName(type);
        ASSERT_FALSE(name.empty()) << v;
        EXPECT_EQ(SfxTypeFromName(name), type);
        EXPECT_NE(Engine::AudioClip::Load(SfxManager::ClipPath(type)), nullptr) << name;
        ++members;
    }
    EXPECT_EQ(members, 24);
    EXPECT_EQ(SfxTypeName(SfxType::SFX_Scorll_view), "SFX_Scorll_view");
    // 14 lies just past the first run; a code without a member gives an empty name.
    EXPECT_EQ(SfxTypeName(static_cast<SfxType>(14)), "");
    float db = 1;
    Engine::AudioMixer* mixer = Engine::AudioMixer::Load("Audio/GameMixer");
    ASSERT_NE(mixer, nullptr);
    EXPECT_TRUE(mixer->GetFloat("MusicVol", db));
    EXPECT_TRUE(mixer->GetFloat("SfxVol", db));
    Engine::Runtime::Reset();
}

}  // namespace

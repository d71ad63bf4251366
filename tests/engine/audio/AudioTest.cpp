#include "../platform/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"

#include <cstdint>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Engine;

namespace {

// A PCM WAVE file of `frames` silent frames.
std::string Wave(int channels, int rate, int frames, bool truncate = false) {
    auto u32 = [](std::string& s, uint32_t v) {
        for (int k = 0; k < 4; ++k) s.push_back(char((v >> (8 * k)) & 0xff));
    };
    auto u16 = [](std::string& s, uint16_t v) {
        s.push_back(char(v & 0xff));
        s.push_back(char(v >> 8));
    };
    const uint32_t block = 2u * channels, data = block * frames;
    std::string s = "RIFF";
    u32(s, 36 + data);
    s += "WAVEfmt ";
    u32(s, 16);
    u16(s, 1);
    u16(s, uint16_t(channels));
    u32(s, rate);
    u32(s, rate * block);
    u16(s, uint16_t(block));
    u16(s, 16);
    s += "LIST";  // a chunk to skip before the data
    u32(s, 3);
    s += "abc";
    s.push_back('\0');
    s += "data";
    u32(s, data);
    s.append(truncate ? data / 2 : data, '\0');
    return s;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleEnabled(false);
        Runtime::Reset();
        Resources::SetRoots({root.path()});
        Put("Audio/Click.audio.json", R"({"length": 0.5, "channels": 2, "frequency": 22050})");
        Put("Audio/Song.wav", Wave(1, 8000, 8000));  // one second
        Put("Audio/Main.mixer.json", R"({
            "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}, {"name": "Sfx", "parent": "Master"}],
            "exposed": {"MusicVol": {"group": "Music", "value": 0}, "SfxVol": {"group": "Sfx", "value": -6},
                        "MasterVol": {"group": "Master"}}})");
    }
    void TearDown() override {
        Runtime::Reset();
        Debug::SetConsoleEnabled(true);
        Resources::SetRoots(Resources::DefaultRoots());
        AudioSystem::SetBackend(nullptr);
    }
    void Put(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(root / path).parent_path());
        std::ofstream(root / path, std::ios::binary) << bytes;
    }
    AudioSource* NewSource() { return GameObject::Create("speaker")->AddComponent<AudioSource>(); }
    static void Frames(int n) { Runtime::RunFrames(n); }  // 1/60 s each

    EngineTest::TempFolder root;
};

TEST_F(AudioTest, ClipsLoadFromFactsOrWaveHeadersAndBadFilesAreErrors) {
    AudioClip* click = AudioClip::Load("Audio/Click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->name(), "Click");
    EXPECT_FLOAT_EQ(click->length(), 0.5f);
    EXPECT_EQ(click->channels(), 2);
    EXPECT_EQ(click->frequency(), 22050);
    EXPECT_EQ(AudioClip::Load("Audio/Click"), click);  // cached

    AudioClip* song = AudioClip::Load("Audio/Song");
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->samples(), 8000);
    EXPECT_FLOAT_EQ(song->length(), 1.0f);

    LogCapture log;
    EXPECT_EQ(AudioClip::Load("Audio/Missing"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    Put("Audio/Short.wav", Wave(2, 8000, 800, true));
    ASSERT_NE(AudioClip::Load("Audio/Short"), nullptr);  // counts what the file holds
    EXPECT_EQ(AudioClip::Load("Audio/Short")->samples(), 400);
    const std::string bad[] = {"RIFF", std::string("RIFF\x10\0\0\0WAVEjunk", 16), "not a wave file at all",
                               Wave(1, 0, 10)};
    for (size_t k = 0; k < std::size(bad); ++k) {
        Put("Audio/Bad" + std::to_string(k) + ".wav", bad[k]);
        EXPECT_EQ(AudioClip::Load("Audio/Bad" + std::to_string(k)), nullptr) << k;
    }
    Put("Audio/NoLength.audio.json", R"({"channels": 1})");
    EXPECT_EQ(AudioClip::Load("Audio/NoLength"), nullptr);
    EXPECT_EQ(AudioClip::Load("../outside"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), std::size(bad) + 2);
}

TEST_F(AudioTest, PlaybackTimeFollowsRealTimeAndPitchAndStopsAtTheEndUnlessLooping) {
    AudioSource* s = NewSource();
    s->Play();  // no clip: nothing
    EXPECT_FALSE(s->isPlaying());

    s->SetClip(AudioClip::Load("Audio/Click"));  // 0.5 s
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Time::SetTimeScale(0.0f);  // a paused game does not hold the sound
    Frames(15);
    EXPECT_NEAR(s->time(), 0.25f, 1e-4);
    Time::SetTimeScale(1.0f);

    s->SetPitch(2.0f);
    Frames(6);
    EXPECT_NEAR(s->time(), 0.45f, 1e-4);
    Frames(2);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);

    s->SetLoop(true);
    s->Play();
    Frames(16);  // 16/60 × 2 = 0.533 s: wrapped
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.0333f, 1e-3);

    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    const float held = s->time();
    Frames(5);
    EXPECT_EQ(s->time(), held);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());

    AudioListener::SetPause(true);
    Frames(3);
    EXPECT_EQ(s->time(), held);
    AudioListener::SetPause(false);

    s->SetEnabled(false);  // disabling stops it
    EXPECT_FALSE(s->isPlaying());
    LogCapture log;
    s->Play();
    s->PlayOneShot(s->clip());
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST_F(AudioTest, OneShotsOverlapAndEndOnTheirOwn) {
    AudioSource* s = NewSource();
    AudioClip* click = AudioClip::Load("Audio/Click");
    AudioClip* song = AudioClip::Load("Audio/Song");
    s->PlayOneShot(click, 0.5f);
    s->PlayOneShot(song);
    EXPECT_EQ(s->oneShotCount(), 2u);
    EXPECT_TRUE(s->isPlaying());

    LogCapture log;
    s->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains("null AudioClip", LogLevel::Warning));
    EXPECT_EQ(s->oneShotCount(), 2u);

    Frames(31);
    EXPECT_EQ(s->oneShotCount(), 1u);
    Frames(30);
    EXPECT_FALSE(s->isPlaying());

    s->PlayOneShot(song);
    s->PlayOneShot(song);
    s->Stop();  // cuts every one-shot
    EXPECT_EQ(s->oneShotCount(), 0u);
}

TEST_F(AudioTest, MixerParametersInDecibelsAttenuateTheirGroups) {
    AudioMixer* mixer = AudioMixer::Load("Audio/Main");
    ASSERT_NE(mixer, nullptr);
    AudioMixerGroup* music = mixer->FindGroup("Music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(AudioMixer::LoadGroup("Audio/Main:Sfx"), mixer->FindGroup("Sfx"));
    EXPECT_EQ(mixer->FindMatchingGroups("Master/").size(), 2u);

    float v = 1;
    EXPECT_TRUE(mixer->GetFloat("SfxVol", v));
    EXPECT_EQ(v, -6.0f);
    EXPECT_TRUE(mixer->SetFloat("MusicVol", -40.0f));
    EXPECT_TRUE(mixer->GetFloat("MusicVol", v));
    EXPECT_EQ(v, -40.0f);
    EXPECT_FALSE(mixer->SetFloat("NoSuchVol", 0));
    EXPECT_FALSE(mixer->GetFloat("NoSuchVol", v));

    AudioSource* s = NewSource();
    s->SetOutputAudioMixerGroup(music);
    s->SetVolume(0.5f);
    EXPECT_NEAR(s->effectiveVolume(), 0.005f, 1e-6);  // -40 dB = 1/100
    mixer->SetFloat("MasterVol", -80.0f);
    EXPECT_EQ(s->effectiveVolume(), 0.0f);
    mixer->ClearFloat("MusicVol");
    mixer->ClearFloat("MasterVol");
    EXPECT_NEAR(s->effectiveVolume(), 0.5f, 1e-6);

    LogCapture log;
    Put("Audio/Broken.mixer.json", R"({"exposed": {"X": {"group": "Nowhere"}}})");
    EXPECT_EQ(AudioMixer::Load("Audio/Broken"), nullptr);
    EXPECT_TRUE(log.Contains("names no group", LogLevel::Error));
}

TEST_F(AudioTest, TemplatesNameClipsAndGroupsByPathAndABackendHearsTheCalls) {
    struct Recorder : AudioBackend {
        std::vector<std::string>* calls;
        explicit Recorder(std::vector<std::string>* c) : calls(c) {}
        void OnPlay(AudioSource& s) override { calls->push_back("play " + s.clip()->name()); }
        void OnStop(AudioSource&) override { calls->push_back("stop"); }
        void OnPlayOneShot(AudioSource&, const AudioClip& c, float) override { calls->push_back("shot " + c.name()); }
    };
    std::vector<std::string> calls;
    AudioSystem::SetBackend(std::make_unique<Recorder>(&calls));

    Put("Speaker.template.json", R"({"components": [{"type": "Engine.AudioSource", "fields": {
        "clip": "Audio/Song", "loop": true, "volume": 0.25, "outputAudioMixerGroup": "Audio/Main:Music"}}]})");
    GameObject* g = Instantiate(Resources::Load<GameObject>("Speaker"));
    auto* s = g->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->clip(), AudioClip::Load("Audio/Song"));
    EXPECT_TRUE(s->loop());
    EXPECT_EQ(s->volume(), 0.25f);
    EXPECT_EQ(s->outputAudioMixerGroup(), AudioMixer::LoadGroup("Audio/Main:Music"));
    EXPECT_TRUE(s->isPlaying());  // plays on awake
    s->PlayOneShot(AudioClip::Load("Audio/Click"));
    s->Stop();
    EXPECT_EQ(calls, (std::vector<std::string>{"play Song", "shot Click", "stop"}));
}

}  // namespace

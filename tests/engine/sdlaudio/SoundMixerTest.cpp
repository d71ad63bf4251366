// The software mixer behind the sound device: WAVE decoding, volume with the mixer's decibels,
// pitch, looping, one-shots, pause, distance and side; then the SDL device itself on SDL's "disk"
// driver, which writes what it is given to a file instead of a sound card.
#include "../platform/TempFolder.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/sdlaudio/SdlAudio.h"
#include "engine/sdlaudio/SoundMixer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <thread>

using namespace Engine;

namespace {

// Lowest byte first, as RIFF files want whatever the host's byte order: 16 becomes 10 00 00 00 in
// hex.
void U32(std::string& s, uint32_t v) {
    for (int k = 0; k < 4; ++k) s.push_back(char((v >> (8 * k)) & 0xff));
}
void U16(std::string& s, uint16_t v) {
    s.push_back(char(v & 0xff));
    s.push_back(char(v >> 8));
}

// A WAVE file of `frames` frames whose sample of channel c at frame i is f(i, c) (-1..1).
std::string Wave(int channels, int rate, int frames, const std::function<float(int, int)>& f, int bits = 16,
                 uint16_t format = 1) {
    // A block is one frame across all channels: 32-bit stereo takes 32 / 8 * 2 = 8 bytes, so 800
    // frames take 6400.
    const uint32_t block = uint32_t(bits / 8 * channels), data = block * uint32_t(frames);
    std::string s = "RIFF";
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 8 + 16 for the format chunk and 8
    // for the data chunk's header make 36, then the samples.
    U32(s, 36 + data);
    s += "WAVEfmt ";
    U32(s, 16);
    U16(s, format);
    U16(s, uint16_t(channels));
    U32(s, uint32_t(rate));
    U32(s, uint32_t(rate) * block);
    U16(s, uint16_t(block));
    U16(s, uint16_t(bits));
    s += "data";
    U32(s, data);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) {
            const float v = f(i, c);
            // Format 3 is IEEE float. The bits are copied as they are, four bytes a sample, so the
            // caller must pass 32 for the width.
            if (format == 3) {
                uint32_t u;
                std::memcpy(&u, &v, 4);
                U32(s, u);
            } else if (bits == 8) {
                // Eight-bit WAVE samples are unsigned with silence at 128: -1 is stored as 1, 0 as
                // 128 and 1 as 255.
                s.push_back(char(uint8_t(std::lround(v * 127 + 128))));
            } else {
                U16(s, uint16_t(int16_t(std::lround(v * 32767))));
            }
        }
    return s;
}

// Gives the tests a mixer with no device behind it, so output appears only when a test asks for
// frames and can be compared sample by sample. Clips are written to a temporary folder that serves
// as the resource root.
class SoundMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleEnabled(false);
        Runtime::Reset();
        Resources::SetRoots({root.path()});
        // Half scale, a whole second at the device's rate.
        Put("Audio/Half.wav", Wave(1, 8000, 8000, [](int, int) { return 0.5f; }));
        // The value tells the position: frame 20 holds 0.20, so an output sample shows which clip
        // frame was read.
        Put("Audio/Ramp.wav", Wave(1, 8000, 100, [](int i, int) { return i / 100.0f; }));
        // Opposite signs on the two sides would expose swapped or blended channels.
        Put("Audio/Stereo.wav", Wave(2, 8000, 800, [](int, int c) { return c == 0 ? 0.25f : -0.25f; }, 32, 3));
        // Describes a clip's length and format but has no samples, for the case where there is
        // nothing to sound.
        Put("Audio/Facts.audio.json", R"({"length": 1, "channels": 1, "frequency": 8000})");
        Put("Audio/Main.mixer.json", R"({"groups": [{"name": "Master"}, {"name": "Sfx", "parent": "Master"}],
            "exposed": {"SfxVol": {"group": "Sfx", "value": 0}}})");
        listener = GameObject::Create("ears")->AddComponent<AudioListener>();
        // Runs at the clips' own rate, so at pitch 1 one output frame uses one clip frame. The raw
        // pointer stays valid until TearDown replaces the backend, which owns the mixer.
        mixer = new SoundMixer(8000);
        AudioSystem::SetBackend(std::unique_ptr<AudioBackend>(mixer));
    }
    void TearDown() override {
        AudioSystem::SetBackend(nullptr);
        Runtime::Reset();
        // The roots are shared by the whole process and would otherwise still name this test's
        // temporary folder.
        Resources::SetRoots(Resources::DefaultRoots());
        Debug::SetConsoleEnabled(true);
    }
    void Put(const std::string& path, const std::string& bytes) {
        // An output stream doesn't create folders, so they have to exist before the file is
        // opened.
        std::filesystem::create_directories(std::filesystem::path(root / path).parent_path());
        std::ofstream(root / path, std::ios::binary) << bytes;
    }
    AudioSource* Source(const char* clip, Vector3 at = Vector3::zero()) {
        GameObject* g = GameObject::Create("speaker");
        g->transform()->SetPosition(at);
        auto* s = g->AddComponent<AudioSource>();
        // Turned off so that sound starts where a test calls Play and nowhere else.
        s->SetPlayOnAwake(false);
        s->SetClip(AudioClip::Load(clip));
        return s;
    }
    // Mixes n frames; the left and right of frame k.
    std::vector<float> Mix(int n) {
        // The samples are interleaved: frame k has its left at 2k and its right at 2k + 1.
        // Successive calls carry on from where the last one stopped.
        std::vector<float> out;
        mixer->Mix(n, out);
        return out;
    }

    EngineTest::TempFolder root;
    AudioListener* listener = nullptr;
    SoundMixer* mixer = nullptr;  // owned by the audio system
};

TEST_F(SoundMixerTest, WaveSamplesDecodeInEveryPcmWidthAndAsFloatsAndBadFilesSayWhy) {
    ClipSamples c;
    std::string error;
    ASSERT_TRUE(DecodeWave(Wave(1, 8000, 3, [](int i, int) { return i * 0.5f - 0.5f; }), c, error));
    EXPECT_EQ(c.frames(), 3);
    EXPECT_NEAR(c.data[0], -0.5f, 1e-3);
    EXPECT_NEAR(c.data[2], 0.5f, 1e-3);
    // One step in eight bits is about 0.008, hence the wider tolerance than for sixteen.
    ASSERT_TRUE(DecodeWave(Wave(1, 8000, 2, [](int i, int) { return i ? 1.0f : -1.0f; }, 8), c, error));
    EXPECT_NEAR(c.data[0], -1.0f, 0.01);
    EXPECT_NEAR(c.data[1], 1.0f, 0.01);
    ASSERT_TRUE(DecodeWave(Wave(2, 22050, 4, [](int, int ch) { return ch ? 0.75f : -0.25f; }, 32, 3), c, error));
    EXPECT_EQ(c.channels, 2);
    EXPECT_EQ(c.frequency, 22050);
    EXPECT_FLOAT_EQ(c.data[1], 0.75f);

    EXPECT_FALSE(DecodeWave("RIFF....WAVE", c, error));
    EXPECT_EQ(error, "no sample data");
    EXPECT_FALSE(DecodeWave(Wave(1, 8000, 2, [](int, int) { return 0.0f; }, 16, 2), c, error));  // ADPCM
    EXPECT_EQ(error, "an unsupported sample format");
    EXPECT_FALSE(DecodeWave("not a wave", c, error));
}

TEST_F(SoundMixerTest, VolumeFollowsTheSourceItsMixerGroupInDecibelsAndTheListener) {
    AudioSource* s = Source("Audio/Half");
    s->Play();
    // A mono clip reaches both sides at its full level; it isn't split between them.
    auto out = Mix(4);
    EXPECT_NEAR(out[0], 0.5f, 1e-3);
    EXPECT_NEAR(out[1], 0.5f, 1e-3);

    s->SetVolume(0.5f);
    AudioMixer* m = AudioMixer::Load("Audio/Main");
    s->SetOutputAudioMixerGroup(m->FindGroup("Sfx"));
    // 10^(-6.0206 / 20) is 0.5, so the clip's 0.5, the source's 0.5 and the group's 0.5 multiply
    // to 0.125. The voice is already playing and picks the change up.
    m->SetFloat("SfxVol", -6.0206f);  // half the amplitude
    EXPECT_NEAR(Mix(1)[0], 0.125f, 1e-3);
    m->SetFloat("SfxVol", -80);  // the mixer's floor is silence
    EXPECT_EQ(Mix(1)[0], 0.0f);
    // Back to 0 dB, a factor of 1, so the listener's 0.5 is what brings the level to 0.125 this
    // time.
    m->SetFloat("SfxVol", 0);
    AudioListener::SetVolume(0.5f);
    EXPECT_NEAR(Mix(1)[1], 0.125f, 1e-3);
    s->SetMute(true);
    EXPECT_EQ(Mix(1)[1], 0.0f);
}

TEST_F(SoundMixerTest, PitchResamplesLoopingWrapsAndAClipEndsOnItsOwn) {
    AudioSource* s = Source("Audio/Ramp");  // 100 frames rising 0 .. 0.99
    s->SetPitch(2);
    s->Play();
    // At pitch 2 the 100 clip frames last 50 output frames; the last ten must be silent and the
    // voice gone without a Stop.
    auto out = Mix(60);
    EXPECT_NEAR(out[2 * 10], 0.20f, 1e-3);  // frame 10 reads clip frame 20
    EXPECT_EQ(out[2 * 55], 0.0f);           // over after 50 frames
    EXPECT_EQ(mixer->voiceCount(), 0);

    s->SetPitch(0.5f);
    s->SetLoop(true);
    s->Play();
    // At half pitch frame 21 reads position 10.5, midway between 0.10 and 0.11. Frame 202 reads
    // 101, which wraps to clip frame 1.
    out = Mix(210);
    EXPECT_NEAR(out[2 * 21], 0.105f, 1e-3);  // between clip frames 10 and 11
    EXPECT_NEAR(out[2 * 202], 0.01f, 1e-3);  // round again
    EXPECT_EQ(mixer->voiceCount(), 1);
    s->Stop();
    EXPECT_EQ(Mix(1)[0], 0.0f);
}

TEST_F(SoundMixerTest, OneShotsOverlapPausesHoldAndClipsWithoutSamplesAreSilent) {
    AudioSource* s = Source("Audio/Half");
    s->PlayOneShot(AudioClip::Load("Audio/Half"), 1);
    s->PlayOneShot(AudioClip::Load("Audio/Stereo"), 1);  // 0.25 left, -0.25 right
    // The two shots add up: 0.5 + 0.25 on the left, 0.5 - 0.25 on the right.
    auto out = Mix(2);
    EXPECT_NEAR(out[0], 0.75f, 1e-3);
    EXPECT_NEAR(out[1], 0.25f, 1e-3);

    s->Pause();
    EXPECT_EQ(Mix(1)[0], 0.0f);
    // Both shots come back, so a pause holds the voices instead of ending them.
    s->UnPause();
    EXPECT_NEAR(Mix(1)[0], 0.75f, 1e-3);
    AudioListener::SetPause(true);
    EXPECT_EQ(Mix(1)[0], 0.0f);
    // This source is now exempt, so it sounds although the listener is still paused.
    s->SetIgnoreListenerPause(true);
    EXPECT_GT(Mix(1)[0], 0.0f);
    AudioListener::SetPause(false);

    AudioSource* facts = Source("Audio/Facts");
    // Stops the one-shots still running, which would otherwise hide whether the clip without
    // samples is silent.
    s->Stop();
    facts->Play();
    EXPECT_EQ(Mix(8)[0], 0.0f);
    // A source destroyed while it plays is dropped.
    AudioSource* gone = Source("Audio/Half");
    gone->Play();
    DestroyImmediate(gone->gameObject());
    EXPECT_EQ(Mix(4)[0], 0.0f);
}

TEST_F(SoundMixerTest, APositionalSourceFadesWithDistanceAndSoundsFromItsSide) {
    AudioSource* s = Source("Audio/Half", Vector3(10, 0, 0));  // to the listener's right
    s->SetSpatialBlend(1);
    s->SetMinDistance(5);
    s->SetMaxDistance(100);
    s->Play();
    auto out = Mix(1);
    // The minimum 5 over the distance 10 halves the clip's 0.5, and a sound wholly to one side
    // gains the square root of 2: about 0.354.
    EXPECT_NEAR(out[1], 0.5f * 0.5f * std::sqrt(2.0f), 1e-3);  // min ÷ distance, all on the right
    EXPECT_NEAR(out[0], 0.0f, 1e-3);

    s->transform()->SetPosition({0, 0, 4});  // ahead, within the minimum distance
    out = Mix(1);
    // Closer than the minimum there is no fading, and straight ahead both sides get the plain
    // level.
    EXPECT_NEAR(out[0], 0.5f, 1e-3);
    EXPECT_NEAR(out[1], 0.5f, 1e-3);
    s->transform()->SetPosition({0, 0, 150});  // past the maximum
    EXPECT_EQ(Mix(1)[0], 0.0f);
    // Past the maximum the positional half adds nothing, so what is left is 0.5 * 0.5 = 0.25.
    s->SetSpatialBlend(0.5f);  // half flat: half the level stays
    EXPECT_NEAR(Mix(1)[0], 0.25f, 1e-3);
}

TEST(SdlAudioTest, TheDeviceSoundsWhatPlaysOnSdlsDiskDriver) {
    EngineTest::TempFolder dir;
    const std::string file = dir / "out.raw";
    // SDL reads these variables when it starts its audio, so they must be set before Open.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    Debug::SetConsoleEnabled(false);
    Runtime::Reset();
    Resources::SetRoots({dir.path()});
    std::ofstream(dir / "Beep.wav", std::ios::binary)
        << Wave(1, 44100, 22050, [](int i, int) { return 0.5f * std::sin(i * 0.06f); });
    std::string error;
    ASSERT_TRUE(SdlAudio::Open(error)) << error;
    EXPECT_EQ(SdlAudio::DriverName(), "disk");
    EXPECT_NE(SdlAudio::mixer(), nullptr);
    auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
    s->SetClip(AudioClip::Load("Beep"));
    s->Play();
    // SDL's audio thread works in real time, while frames run back to back would finish almost at
    // once; the sleeps give it about 200 ms to write.
    for (int k = 0; k < 20; ++k) {
        Runtime::RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Closed before the file is read, so that the output is complete.
    SdlAudio::Close();
    EXPECT_FALSE(SdlAudio::IsOpen());
    Runtime::Reset();
    Resources::SetRoots(Resources::DefaultRoots());
    Debug::SetConsoleEnabled(true);
    unsetenv("SDL_AUDIODRIVER");
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    float v;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
    ASSERT_GT(samples.size(), 2000u);
    float peak = 0;
    for (float x : samples) peak = std::max(peak, std::fabs(x));
    // The peak matches the sine's amplitude, so the sound was neither scaled nor clipped on its
    // way out. Silence around it doesn't affect a peak.
    EXPECT_NEAR(peak, 0.5f, 0.02f);
}

}  // namespace

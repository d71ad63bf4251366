#pragma once
// The game's one audio manager: the two user volumes on the mixer's exposed "MusicVol" and
// "SfxVol", and the music and effect sources on the scene's listener, rebuilt at every scene load.
// It lives in the Boot scene and survives every scene load after it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "foundation/audio/SfxType.h"
#include "foundation/scene/Singleton.h"

class SfxManager : public Singleton<SfxManager> {
    VANTOR_COMPONENT(SfxManager, Singleton<SfxManager>, "SfxManager")
public:
    Engine::Ref<Engine::AudioMixer> Mixer;
    Engine::Ref<Engine::AudioMixerGroup> MusicGroup;
    Engine::Ref<Engine::AudioMixerGroup> SfxGroup;
    Engine::RoutineHandle _pauseCoro;

    // The user's volumes and the clip loader are FoundationSeams (UserMusicVolume, UserSfxVolume,
    // LoadClip).
    // The resource folder of the effect clips ("Audio/SFX_Btn").
    static inline std::string ClipFolder = "Audio/";
    static std::string ClipPath(SfxType type);

    Engine::AudioListener* Listener() const { return listener_.get(); }
    void SetListener(Engine::AudioListener* l) { listener_ = l; }
    Engine::AudioSource* MusicSource() const { return musicSource_.get(); }
    void SetMusicSource(Engine::AudioSource* s) { musicSource_ = s; }
    Engine::AudioSource* SfxSource() const { return sfxSource_.get(); }
    void SetSfxSource(Engine::AudioSource* s) { sfxSource_ = s; }

    // -80 dB at 0 to 0 dB at 1, the volume clamped to 0..1.
    void SetMusicVolume(float volume);
    void SetSfxVolume(float volume);
    // Replaces the music (nothing without a music source).
    void Play(Engine::AudioClip* clip, bool loop);
    // The effect's clip, once, at full scale. A missing clip is logged and skipped.
    void PlayOneShot(SfxType type);
    // Once, over any effect still playing. A null clip is logged and skipped.
    void PlayOneShot(Engine::AudioClip* clip, float volumeScale);
    // Cuts every effect now and plays the clip 0.1 s of real time later.
    void PlayVoice(const std::string& clipName);
    // Music off at once, effects faded down (and back for Resume).
    void Pause();
    void Resume();
    void SetPause(bool pause);
    // New music and effect sources on the scene's listener, routed to their groups.
    void Refresh();

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<SfxManager>& t) {
        t.Field("Mixer", &SfxManager::Mixer).Field("MusicGroup", &SfxManager::MusicGroup).Field("SfxGroup", &SfxManager::SfxGroup);
    }

private:
    void SetVolume(const char* parameter, float volume);
    Engine::Routine Fade(bool pause);
    Engine::Ref<Engine::AudioListener> listener_;
    Engine::Ref<Engine::AudioSource> musicSource_;
    Engine::Ref<Engine::AudioSource> sfxSource_;
    int sceneLoadedToken_ = 0;
};

// Picks the background music at every scene load: the menu list in "Garage" (only once the first
// main tutorial guide is finished), the game list elsewhere.
class MusicPlayer : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(MusicPlayer, Engine::MonoBehaviour, "MusicPlayer")
public:
    std::vector<std::string> MenuMusic;
    std::vector<std::string> GameMusic;

    void Start() override;
    void OnDestroy() override;
    void OnSceneLoaded(const std::string& sceneName);

    static void Reflect(Engine::TypeBuilder<MusicPlayer>& t) {
        t.Field("MenuMusic", &MusicPlayer::MenuMusic).Field("GameMusic", &MusicPlayer::GameMusic);
    }

private:
    int sceneLoadedToken_ = 0;
};

// Keeps the source on its object playing.
class LoopSound : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(LoopSound, Engine::MonoBehaviour, "LoopSound")
public:
    Engine::Ref<Engine::AudioSource> m_AudioSource;
    void Awake() override;
    void Update() override;
};

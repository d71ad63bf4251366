/*
 * Plays music, effects and voice clips through two audio sources on the scene's listener and sets
 * their loudness through mixer parameters. Awake and each later scene load run Refresh, which
 * replaces both sources, so the play methods fetch the current source on every call and play
 * nothing while there is none. Volume takes a separate path: the user's values pass through
 * SetVolume to the mixer, and pausing changes those volumes while the sources keep running.
 * MusicPlayer picks a looping track at a scene load and hands it to the manager, while LoopSound
 * works on its own source alone.
 */
#include "foundation/audio/SfxManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneManager.h"
#include "foundation/FoundationSeams.h"
#include "foundation/scene/Delay.h"
#include "foundation/scene/UtilityExtension.h"

using Seams = Vantor::Foundation::FoundationSeams;

using Engine::AudioClip;
using Engine::AudioSource;

std::string SfxManager::ClipPath(SfxType type) { return ClipFolder + std::string(SfxTypeName(type)); }

void SfxManager::Awake() {
    Singleton<SfxManager>::Awake();
    // Placed in the first scene, it serves every scene after it.
    Engine::DontDestroyOnLoad(gameObject());
    sceneLoadedToken_ = Engine::SceneManager::sceneLoaded().Add([this](Engine::Scene, Engine::LoadSceneMode) { Refresh(); });
    // The event serves later loads; this direct call gives the current scene its sources without
    // waiting for one.
    Refresh();
}

void SfxManager::OnDestroy() {
    Singleton<SfxManager>::OnDestroy();
    // The callback holds a bare this, so it must not stay subscribed once the object is gone.
    Engine::SceneManager::sceneLoaded().Remove(sceneLoadedToken_);
}

void SfxManager::SetVolume(const char* parameter, float volume) {
    // The scale is linear in decibels, so 0.5 gives -40 dB. The clamp also absorbs the last step
    // of a fade-down, which can land just below 0.
    const float db = Engine::Mathf::Lerp(-80.0f, 0.0f, Engine::Mathf::Clamp01(volume));
    if (Engine::AudioMixer* m = Mixer.get()) m->SetFloat(parameter, db);
}

void SfxManager::SetMusicVolume(float volume) { SetVolume("MusicVol", volume); }
void SfxManager::SetSfxVolume(float volume) { SetVolume("SfxVol", volume); }

void SfxManager::Play(AudioClip* clip, bool loop) {
    AudioSource* source = MusicSource();
    if (!source) return;
    source->SetClip(clip);
    source->SetLoop(loop);
    source->Play();
}

void SfxManager::PlayOneShot(SfxType type) {
    const std::string path = ClipPath(type);
    AudioClip* clip = Seams::LoadClip(path);
    if (!clip) {
        // A missing sound must never break the click or pick-up that asked for it.
        Engine::Debug::LogError("Sound effect clip \"" + path + "\" not found");
        return;
    }
    PlayOneShot(clip, 1.0f);
}

void SfxManager::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) {
        Engine::Debug::LogError("SfxManager.PlayOneShot: clip is null");
        return;
    }
    if (AudioSource* source = SfxSource()) source->PlayOneShot(clip, volumeScale);
}

void SfxManager::PlayVoice(const std::string& clipName) {
    Engine::Ref<AudioClip> clip = Seams::LoadClip(clipName);
    if (!clip) {
        Engine::Debug::LogError("Voice clip \"" + clipName + "\" not found");
        return;
    }
    // Only effects already started are cut. One started during the 0.1 s wait sounds together with
    // the voice, since both use this source.
    if (AudioSource* source = SfxSource()) source->Stop();
    Delay::DelayInvoke(
        this, [this, clip] { PlayOneShot(clip.get(), 1.0f); }, 0.1f, false);
}

void SfxManager::Pause() {
    SetMusicVolume(0.0f);
    SetPause(true);
}

void SfxManager::Resume() {
    SetMusicVolume(Seams::UserMusicVolume());
    SetPause(false);
}

void SfxManager::SetPause(bool pause) {
    // A fade still running has to end first, or a quick Pause and Resume would leave two routines
    // writing opposite values to "SfxVol".
    StopRoutine(_pauseCoro);
    _pauseCoro = StartRoutine(Fade(pause));
}

Engine::Routine SfxManager::Fade(bool pause) {
    const float user = Seams::UserSfxVolume();
    float value = pause ? user : 0.0f;
    co_await Engine::NextFrame{};
    for (;;) {
        // One step of 0.02 per frame: a user volume of 0.5 takes about 25 frames, so the length of
        // the fade depends on the frame rate.
        value += pause ? -0.02f : 0.02f;
        SetSfxVolume(value);
        // Tested after the volume is set, so the end value reaches the mixer before the routine
        // finishes.
        if (pause ? value <= 0.0f : value >= user) break;
        co_await Engine::NextFrame{};
    }
}

void SfxManager::Refresh() {
    Engine::AudioListener* listener = Engine::FindObjectOfType<Engine::AudioListener>();
    if (!listener) return;  // the fields keep naming the previous scene's sources, if any
    listener_ = listener;
    Engine::GameObject* host = listener->gameObject();
    // Every AudioSource on the listener's object goes, including any the scene put there. This
    // must come before the two AddComponent calls, or the new sources would be destroyed too.
    for (AudioSource* old : host->GetComponents<AudioSource>()) Engine::DestroyImmediate(old);
    AudioSource* music = host->AddComponent<AudioSource>();
    AudioSource* sfx = host->AddComponent<AudioSource>();
    music->SetOutputAudioMixerGroup(MusicGroup.get());
    sfx->SetOutputAudioMixerGroup(SfxGroup.get());
    musicSource_ = music;
    sfxSource_ = sfx;
}

void MusicPlayer::Start() {
    sceneLoadedToken_ = Engine::SceneManager::sceneLoaded().Add(
        [this](Engine::Scene scene, Engine::LoadSceneMode) { OnSceneLoaded(scene.name()); });
}

void MusicPlayer::OnDestroy() {
    // The token is still 0 when Start never ran, and then there is no subscription to remove.
    if (sceneLoadedToken_) Engine::SceneManager::sceneLoaded().Remove(sceneLoadedToken_);
}

void MusicPlayer::OnSceneLoaded(const std::string& sceneName) {
    const bool menu = sceneName == "Garage";
    if (menu && !Seams::MainGuideFinished()) return;  // the menu stays silent until then
    const std::vector<std::string>& list = menu ? MenuMusic : GameMusic;
    if (list.empty()) {
        Engine::Debug::LogWarning("MusicPlayer has no music for scene " + sceneName);
        return;
    }
    const std::string name = UtilityExtension::Random(list);
    AudioClip* clip = Seams::LoadClip(name);
    if (!clip) {
        Engine::Debug::LogError("Music clip \"" + name + "\" not found");
        return;
    }
    if (SfxManager* manager = SfxManager::Ins()) manager->Play(clip, true);
}

void LoopSound::Awake() { m_AudioSource = GetComponent<AudioSource>(); }

void LoopSound::Update() {
    // Checked on every update, so a Stop from elsewhere lasts only until the next one.
    if (AudioSource* s = m_AudioSource.get(); s && !s->isPlaying()) s->Play();
}

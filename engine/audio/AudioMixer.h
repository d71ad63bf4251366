#pragma once
// Audio mixers: groups that sources are routed to, and exposed parameters in decibels that
// attenuate a group (and so every group below it). Loaded by resource path from
// <path>.mixer.json:
//   {"groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}, ...],
//    "exposed": {"MusicVol": {"group": "Music", "value": 0}, ...}}
// or built in code with Create, AddGroup and Expose.
#include "engine/audio/AssetRef.h"
#include "engine/core/BasicFields.h"
#include "engine/core/Object.h"
#include "engine/core/Type.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioMixer;

class AudioMixerGroup final : public Object {
    VANTOR_ASSET(AudioMixerGroup, Object, "Engine.AudioMixerGroup")
public:
    AudioMixerGroup() = default;
    const std::string& name() const { return name_; }
    AudioMixer* audioMixer() const { return mixer_; }
    AudioMixerGroup* parent() const { return parent_; }
    // "<mixer path>:<group name>".
    std::string resourcePath() const;

private:
    friend class AudioMixer;
    std::string name_;
    AudioMixer* mixer_ = nullptr;
    AudioMixerGroup* parent_ = nullptr;
};

class AudioMixer final : public Object {
    VANTOR_ASSET(AudioMixer, Object, "Engine.AudioMixer")
public:
    AudioMixer() = default;
    // The resource path it was loaded by (the name given for mixers made in code).
    const std::string& name() const { return name_; }
    const std::string& resourcePath() const { return name_; }

    // False when no parameter of that name is exposed.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;
    // Back to the value the mixer was loaded or exposed with.
    bool ClearFloat(std::string_view name);

    // Groups whose path from the top ("Master/Music") contains `subPath` (every group for "").
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;
    AudioMixerGroup* FindGroup(std::string_view name) const;
    const std::vector<std::unique_ptr<AudioMixerGroup>>& groups() const { return groups_; }

    // The summed attenuation of the group and the groups above it, and that as a linear gain.
    float GroupDecibels(const AudioMixerGroup* group) const;
    static float DecibelsToGain(float decibels);

    // Cached until the engine is reset or UnloadAll. Null when missing; null with an error log when
    // the file is malformed.
    static AudioMixer* Load(std::string_view path);
    static AudioMixer* Create(std::string name);
    static void UnloadAll();
    // A group handle named "<mixer path>:<group name>".
    static AudioMixerGroup* LoadGroup(std::string_view mixerAndGroup);

    AudioMixerGroup* AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    void Expose(std::string name, AudioMixerGroup* group, float decibels);

private:
    struct Parameter {
        std::string name;
        AudioMixerGroup* group;
        float value;
        float initial;
    };
    Parameter* Find(std::string_view name);
    const Parameter* Find(std::string_view name) const;
    std::string name_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<Parameter> parameters_;
};

// Fields name a mixer by its resource path ("Audio/Main") and a group as "<mixer path>:<group>".
template <>
struct FieldTraits<Ref<AudioMixer>> : detail::PathRefTraits<AudioMixer, &AudioMixer::Load> {};
template <>
struct FieldTraits<Ref<AudioMixerGroup>> : detail::PathRefTraits<AudioMixerGroup, &AudioMixer::LoadGroup> {};

}  // namespace Engine

/*
 * Builds mixers and works out how much a group attenuates the sound routed to it. Load turns a
 * .mixer.json file into groups and parameters through the same AddGroup and Expose that serve
 * mixers made in code, then caches the result by path; mixers from Create sit in a separate list
 * that Load does not search. Groups point up to their parents, and GroupDecibels follows that
 * chain to sum the parameters. UnloadAll destroys the mixers together with their groups.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/Log.h"
#include "engine/core/detail/World.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateReader.h"

#include <cmath>
#include <map>

namespace Engine {
namespace {

struct MixerStore {
    std::map<std::string, std::unique_ptr<AudioMixer>, std::less<>> loaded;
    std::vector<std::unique_ptr<AudioMixer>> made;
};
MixerStore& Store() {
    static MixerStore s;
    return s;
}

// Registers UnloadAll during static initialisation, so that an engine reset drops the mixers; the
// bool only carries that side effect.
[[maybe_unused]] const bool kHooked = [] {
    detail::AddResetHook(&AudioMixer::UnloadAll);
    return true;
}();

std::string GroupPath(const AudioMixerGroup* g) {
    std::string path = g->name();
    for (const AudioMixerGroup* p = g->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

}  // namespace

// The inverse of LoadGroup, which splits this text again at its last colon.
std::string AudioMixerGroup::resourcePath() const { return (mixer_ ? mixer_->name() : std::string()) + ":" + name_; }

// The pointer goes into parameters_ itself, so an Expose that adds a parameter can invalidate it.
AudioMixer::Parameter* AudioMixer::Find(std::string_view name) {
    for (auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}
const AudioMixer::Parameter* AudioMixer::Find(std::string_view name) const {
    for (const auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    Parameter* p = Find(name);
    if (!p) return false;
    p->value = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const Parameter* p = Find(name);
    if (!p) return false;
    value = p->value;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    Parameter* p = Find(name);
    if (!p) return false;
    p->value = p->initial;
    return true;
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup*> out;
    // A plain substring search on the whole path, so "Master" also returns the groups below
    // Master.
    for (const auto& g : groups_)
        if (GroupPath(g.get()).find(subPath) != std::string::npos) out.push_back(g.get());
    return out;
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : groups_)
        if (g->name() == name) return g.get();
    return nullptr;
}

// Parameters on the same group add up too: Music at -6 dB under Master at -4 dB gives -10 dB. A
// null group gives 0 dB, a gain of 1.
float AudioMixer::GroupDecibels(const AudioMixerGroup* group) const {
    float db = 0.0f;
    for (const AudioMixerGroup* g = group; g; g = g->parent())
        for (const auto& p : parameters_)
            if (p.group == g) db += p.value;
    return db;
}

// The division by 20 treats decibels as an amplitude ratio: 0 dB gives 1 and -20 dB gives 0.1.
float AudioMixer::DecibelsToGain(float decibels) {
    // -80 dB is the mixer's floor: silence.
    return decibels <= -80.0f ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

// Groups are held by unique_ptr, so the returned pointer stays valid while groups_ grows.
// Duplicate names are accepted, and FindGroup then returns the first.
AudioMixerGroup* AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    auto g = std::make_unique<AudioMixerGroup>();
    g->name_ = std::move(name);
    g->mixer_ = this;
    g->parent_ = parent;
    groups_.push_back(std::move(g));
    return groups_.back().get();
}

void AudioMixer::Expose(std::string name, AudioMixerGroup* group, float decibels) {
    // Exposing a name again replaces its group and both values, so names stay unique and
    // ClearFloat returns to the new value.
    if (Parameter* p = Find(name)) {
        *p = {p->name, group, decibels, decibels};
        return;
    }
    parameters_.push_back({std::move(name), group, decibels, decibels});
}

AudioMixer* AudioMixer::Create(std::string name) {
    auto m = std::make_unique<AudioMixer>();
    m->name_ = std::move(name);
    Store().made.push_back(std::move(m));
    return Store().made.back().get();
}

AudioMixer* AudioMixer::Load(std::string_view path) {
    auto& loaded = Store().loaded;
    if (auto it = loaded.find(path); it != loaded.end()) return it->second.get();
    const std::string file = Resources::FindFile(path, ".mixer.json");
    if (file.empty()) return nullptr;
    Value desc;
    std::string error;
    // Failures leave before anything is cached: the half-built mixer is destroyed, and the next
    // Load of the path reads the file again.
    auto fail = [&](const std::string& why) -> AudioMixer* {
        Debug::LogError("Can't read audio mixer '" + std::string(path) + "': " + why);
        return nullptr;
    };
    if (!detail::ReadJsonFile(file, desc, error)) return fail(error);
    auto m = std::make_unique<AudioMixer>();
    m->name_ = std::string(path);
    if (const Value* groups = desc.Find("groups")) {
        if (groups->kind != Value::Kind::Array) return fail("\"groups\" is not a list");
        for (const Value& g : groups->items) {
            const Value* n = g.Find("name");
            if (!n || n->kind != Value::Kind::String) return fail("a group has no name");
            AudioMixerGroup* parent = nullptr;
            if (const Value* p = g.Find("parent"); p && p->kind == Value::Kind::String) {
                // Searches only the groups added so far, so the file must list a parent before its
                // children.
                parent = m->FindGroup(p->s);
                if (!parent) return fail("group '" + n->s + "' names an unknown parent '" + p->s + "'");
            }
            m->AddGroup(n->s, parent);
        }
    }
    if (const Value* exposed = desc.Find("exposed")) {
        if (exposed->kind != Value::Kind::Map) return fail("\"exposed\" is not an object");
        for (const auto& [name, e] : exposed->members) {
            const Value* g = e.Find("group");
            const Value* v = e.Find("value");
            AudioMixerGroup* group = g && g->kind == Value::Kind::String ? m->FindGroup(g->s) : nullptr;
            if (!group) return fail("parameter '" + name + "' names no group of the mixer");
            m->Expose(name, group, v && v->IsNumber() ? static_cast<float>(v->AsDouble()) : 0.0f);
        }
    }
    AudioMixer* raw = m.get();
    loaded.emplace(std::string(path), std::move(m));
    return raw;
}

AudioMixerGroup* AudioMixer::LoadGroup(std::string_view mixerAndGroup) {
    // The last colon splits, so a path may contain colons but a group name may not: "a:b:Music"
    // loads "a:b" and finds "Music".
    const auto colon = mixerAndGroup.rfind(':');
    if (colon == std::string_view::npos) return nullptr;
    AudioMixer* m = Load(mixerAndGroup.substr(0, colon));
    return m ? m->FindGroup(mixerAndGroup.substr(colon + 1)) : nullptr;
}

void AudioMixer::UnloadAll() {
    Store().loaded.clear();
    Store().made.clear();
}

}  // namespace Engine

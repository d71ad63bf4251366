#include "engine/ui/FontUpdateTracker.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/ui/Assets.h"
#include "engine/ui/Graphic.h"

namespace Engine {

namespace {

std::vector<Text*>& Tracked() {
    static std::vector<Text*> texts;
    return texts;
}

std::map<int, std::function<void(Font*)>>& Listeners() {
    static std::map<int, std::function<void(Font*)>> listeners;
    return listeners;
}

}  // namespace

int Font::AddTextureRebuiltListener(std::function<void(Font*)> listener) {
    static int next = 0;
    Listeners().emplace(++next, std::move(listener));
    return next;
}

void Font::RemoveTextureRebuiltListener(int id) { Listeners().erase(id); }

void Font::NotifyTextureRebuilt(Font* font) {
    // A copy: a listener may remove itself or add another.
    const auto listeners = Listeners();
    for (const auto& [id, fn] : listeners)
        if (Listeners().count(id) && fn) fn(font);
}

void FontUpdateTracker::TrackText(Text* text) {
    auto& t = Tracked();
    if (std::find(t.begin(), t.end(), text) == t.end()) t.push_back(text);
}

void FontUpdateTracker::UntrackText(Text* text) {
    auto& t = Tracked();
    t.erase(std::remove(t.begin(), t.end(), text), t.end());
}

void FontUpdateTracker::RebuildForFont(Font* font) {
    if (!font) return;
    for (Text* text : std::vector<Text*>(Tracked()))
        if (text->font() == font) text->SetVerticesDirty();
}

std::function<void(Font*)> FontUpdateTracker::FindOperation(std::string_view name) {
    if (name == "RebuildForFont") return &FontUpdateTracker::RebuildForFont;
    return {};
}

void Text::OnEnable() { FontUpdateTracker::TrackText(this); }
void Text::OnDisable() { FontUpdateTracker::UntrackText(this); }

}  // namespace Engine

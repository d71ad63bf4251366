/*
 * Keeps two process-wide lists: the enabled texts, and the callbacks to run when a font's texture
 * is rebuilt. Texts join and leave through OnEnable and OnDisable. NotifyTextureRebuilt runs only
 * the callbacks, so texts get marked when one of them calls the operation that FindOperation hands
 * out.
 */
#include "engine/ui/FontUpdateTracker.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/ui/Assets.h"
#include "engine/ui/Graphic.h"

namespace Engine {

namespace {

// Held by reference with a life token: a text freed without being disabled is skipped, not read.
std::vector<Ref<Text>>& Tracked() {
    static std::vector<Ref<Text>> texts;
    return texts;
}

std::map<int, std::function<void(Font*)>>& Listeners() {
    static std::map<int, std::function<void(Font*)>> listeners;
    return listeners;
}

}  // namespace

int Font::AddTextureRebuiltListener(std::function<void(Font*)> listener) {
    // Ids start at 1 and are not reused, so 0 can stand for no listener.
    static int next = 0;
    Listeners().emplace(++next, std::move(listener));
    return next;
}

void Font::RemoveTextureRebuiltListener(int id) { Listeners().erase(id); }

void Font::NotifyTextureRebuilt(Font* font) {
    // A copy: a listener may remove itself or add another.
    const auto listeners = Listeners();
    // The second look-up skips a listener that an earlier one removed during this pass; one added
    // meanwhile waits for the next rebuild.
    for (const auto& [id, fn] : listeners)
        if (Listeners().count(id) && fn) fn(font);
}

void FontUpdateTracker::TrackText(Text* text) {
    auto& t = Tracked();
    // Freed texts are dropped here too, and a text enabled twice is still listed once.
    std::erase_if(t, [](const Ref<Text>& r) { return !r.get(); });
    if (std::none_of(t.begin(), t.end(), [text](const Ref<Text>& r) { return r.get() == text; })) t.emplace_back(text);
}

void FontUpdateTracker::UntrackText(Text* text) {
    std::erase_if(Tracked(), [text](const Ref<Text>& r) { return !r.get() || r.get() == text; });
}

void FontUpdateTracker::RebuildForFont(Font* font) {
    if (!font) return;
    for (const Ref<Text>& r : std::vector<Ref<Text>>(Tracked()))
        if (Text* text = r.get(); text && text->font() == font) text->SetVerticesDirty();
}

std::function<void(Font*)> FontUpdateTracker::FindOperation(std::string_view name) {
    if (name == "RebuildForFont") return &FontUpdateTracker::RebuildForFont;
    return {};
}

void Text::OnEnable() { FontUpdateTracker::TrackText(this); }
void Text::OnDisable() { FontUpdateTracker::UntrackText(this); }

}  // namespace Engine

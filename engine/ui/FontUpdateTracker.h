#pragma once
// Which enabled texts use which font, so that a font whose glyph texture was rebuilt can have its
// texts laid out again. The toolkit keeps the refresh itself; components that must drive it (a
// font-refresh keeper) look it up by name, as they would a private hook of a UI library.
#include <functional>
#include <string_view>

namespace Engine {

class Font;
class Text;

class FontUpdateTracker {
public:
    static void TrackText(Text* text);
    static void UntrackText(Text* text);
    // The tracker's operation of that name ("RebuildForFont": every tracked text using the font has
    // its vertices marked for rebuilding), or an empty function when there is none.
    static std::function<void(Font*)> FindOperation(std::string_view name);

private:
    static void RebuildForFont(Font* font);
};

}  // namespace Engine

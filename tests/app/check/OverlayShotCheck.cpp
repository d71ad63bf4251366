// Checks a screenshot of the tutorial overlay's sample scene for what must be there, with tolerances
// (never pixel by pixel): the remote sample board's first button lit inside the dark hole, its
// second button darkened outside it, the finger and its ring (yellow) in the hole, the typed words
// (white) and the hint (yellow) in the speech panel.
//
//   app_overlay_shot_check SHOT.png
// Prints what it measured; exit code 1 when a check failed.
#include "ShotCheck.h"
#include "engine/render/Texture.h"

#include <cstdio>
#include <functional>
#include <string>

using Engine::Color32;
using Engine::Texture2D;

namespace {

struct Box {
    int x0, y0, x1, y1;  // from the picture's top-left corner, as people read screenshots
};

// The mean brightness of a box and the number of its pixels that `is` accepts.
struct Measured {
    double mean = 0;
    int matching = 0;
};

Measured Measure(const Texture2D& t, Box b, const std::function<bool(Color32)>& is) {
    Measured m;
    int n = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            const Color32 c = t.GetPixel(x, t.height - 1 - y);
            m.mean += (c.r + c.g + c.b) / 3.0;
            m.matching += is(c);
            ++n;
        }
    if (n) m.mean /= n;
    return m;
}

bool White(Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; }
// Strict enough that the orange button sprite's highlight is not taken for the finger.
bool Yellow(Color32 c) { return c.r > 200 && c.g > 190 && c.b < 100; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: app_overlay_shot_check SHOT.png\n");
        return 2;
    }
    Texture2D t;
    if (!ShotCheck::Load(argv[1], t)) return 1;
    ShotCheck::Checks check;
    const auto text = [](double v) { return std::to_string(static_cast<int>(v + 0.5)); };
    // The first button, left of the finger's ring inside the hole, and the same part of the second
    // button (the same sprite) under the darkening: the hole leaves one lit, the shade halves the other.
    const Measured lit = Measure(t, {245, 190, 278, 240}, White);
    const Measured dark = Measure(t, {546, 190, 579, 240}, White);
    check(lit.mean > 110, "the pointed-at button bright in the hole", "brightness " + text(lit.mean));
    check(dark.mean > lit.mean * 0.3 && dark.mean < lit.mean * 0.65 && dark.matching == 0,
          "the next button darkened", "brightness " + text(dark.mean));
    const Measured finger = Measure(t, {270, 145, 410, 285}, Yellow);
    check(finger.matching > 400, "the finger and its ring in the hole", text(finger.matching) + " yellow pixels");
    const Measured words = Measure(t, {400, 505, 1000, 565}, White);
    check(words.matching > 1500, "the typed words in the speech panel", text(words.matching) + " white pixels");
    const Measured hint = Measure(t, {400, 620, 700, 650}, Yellow);
    check(hint.matching > 150, "the hint under the words", text(hint.matching) + " yellow pixels");
    return check.failures ? 1 : 0;
}

// Checks a screenshot of the first match for what must be there, with tolerances (never pixel by
// pixel): the sky's clear colour at the top, the road's grey in the lower part, the player's bike
// in its colour near the centre, and text in the HUD's top-left box.
//
//   app_screenshot_check SHOT.png SKY=r,g,b BIKE=r,g,b
//   app_screenshot_check SHOT.png has r,g,b:N [r,g,b:N ...]
// The second form checks any picture for at least N pixels near each colour (the opening movie's
// title, the body-lean prompt).
// Prints what it measured; exit code 1 names the first check that failed.
#include "ShotCheck.h"
#include "engine/render/Texture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

using Engine::Color32;
using Engine::Texture2D;

namespace {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

bool ParseRgb(const char* text, Rgb& out) {
    return std::sscanf(text, "%lf,%lf,%lf", &out.r, &out.g, &out.b) == 3;
}

// The mean colour of a box given from the picture's top-left corner, as people read screenshots.
Rgb Mean(const Texture2D& t, int x0, int y0, int x1, int y1) {
    Rgb m;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Color32 c = t.GetPixel(x, t.height - 1 - y);
            m.r += c.r, m.g += c.g, m.b += c.b, ++n;
        }
    if (n) m.r /= n, m.g /= n, m.b /= n;
    return m;
}

// Pixels of a box within `tol` of `want` in every channel.
int Count(const Texture2D& t, int x0, int y0, int x1, int y1, Rgb want, double tol) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Color32 c = t.GetPixel(x, t.height - 1 - y);
            n += std::abs(c.r - want.r) <= tol && std::abs(c.g - want.g) <= tol && std::abs(c.b - want.b) <= tol;
        }
    return n;
}

int Bright(const Texture2D& t, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Color32 c = t.GetPixel(x, t.height - 1 - y);
            n += c.r > 200 && c.g > 200 && c.b > 200;
        }
    return n;
}

bool Near(Rgb a, Rgb b, double tol) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

}  // namespace

// At least so many pixels of each colour anywhere in the picture.
int CheckColours(const Texture2D& t, int argc, char** argv) {
    ShotCheck::Checks check;
    for (int i = 3; i < argc; ++i) {
        Rgb want;
        int least = 0;
        if (std::sscanf(argv[i], "%lf,%lf,%lf:%d", &want.r, &want.g, &want.b, &least) != 4) {
            std::fprintf(stderr, "not r,g,b:N: %s\n", argv[i]);
            return 2;
        }
        const int n = Count(t, 0, 0, t.width, t.height, want, 24);
        check(n >= least, argv[i], std::to_string(n) + " pixels");
    }
    return check.failures ? 1 : 0;
}

int main(int argc, char** argv) {
    if (argc >= 4 && std::string(argv[2]) == "has") {
        Texture2D t;
        if (!ShotCheck::Load(argv[1], t)) return 1;
        return CheckColours(t, argc, argv);
    }
    Rgb sky, bike;
    if (argc != 4 || !ParseRgb(argv[2], sky) || !ParseRgb(argv[3], bike)) {
        std::fprintf(stderr, "usage: app_screenshot_check SHOT.png SKY=r,g,b BIKE=r,g,b (0..255)\n");
        return 2;
    }
    Texture2D t;
    if (!ShotCheck::Load(argv[1], t)) return 1;
    ShotCheck::Checks check;
    const auto rgb = [](Rgb c) {
        char b[64];
        std::snprintf(b, sizeof b, "(%.0f, %.0f, %.0f)", c.r, c.g, c.b);
        return std::string(b);
    };
    // Between the HUD's boxes, above the horizon.
    const Rgb top = Mean(t, 520, 10, 1000, 80);
    check(Near(top, sky, 14), "sky's clear colour at the top", rgb(top) + " for " + rgb(sky));
    // Left of the bike, below the horizon: a grey surface, unlike the sky.
    const Rgb road = Mean(t, 360, 560, 540, 660);
    const bool grey = std::abs(road.r - road.g) < 25 && road.b - road.r < 45 && road.r > 45 && road.r < 200;
    check(grey && !Near(road, sky, 30), "road's grey in the lower middle", rgb(road));
    // The player's bike and rider, behind which the follow camera rides.
    const int bikePixels = Count(t, 540, 380, 740, 700, bike, 60);
    check(bikePixels > 800, "the player's bike near the centre", std::to_string(bikePixels) + " pixels of " + rgb(bike));
    const int text = Bright(t, 16, 16, 476, 72);
    check(text > 150, "text in the HUD's top-left box", std::to_string(text) + " bright pixels");
    return check.failures ? 1 : 0;
}

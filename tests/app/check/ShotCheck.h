#pragma once
// What the screenshot checks share: the picture read (1280 x 720 only) and the checks printed one a
// line, counting the failures.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/Texture.h"

namespace ShotCheck {

// False, with a line on stderr, when the file is not a 1280 x 720 picture.
inline bool Load(const char* path, Engine::Texture2D& t) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    if (t.LoadImage(s.str()) && t.width == 1280 && t.height == 720) return true;
    std::fprintf(stderr, "not a 1280x720 picture: %s\n", path);
    return false;
}

struct Checks {
    int failures = 0;
    void operator()(bool ok, const char* what, const std::string& measured) {
        std::printf("%s %s: %s\n", ok ? "ok  " : "FAIL", what, measured.c_str());
        failures += !ok;
    }
};

}  // namespace ShotCheck

#pragma once
// Annotations of scene-data fields for the scene editor; they change nothing at run time.
#include <string>
#include <string_view>
#include <vector>

struct RenameAttr {
    std::string showName;
    std::string color = "white";
};

struct EnumFlagAttribute {};

struct CheckResourceAttr {
    static constexpr std::string_view skillPath = "update/skill/";
    static constexpr std::string_view effectPath = "update/effect/";
    static constexpr std::string_view hudPath = "update/hud/";
    static constexpr std::string_view heroPath = "update/hero/";
    std::string path;
};

struct WatchAttr {
    std::vector<std::string> ws;
};

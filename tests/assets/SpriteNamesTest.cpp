// Every sprite a shipped template, a game-data row or the code names has a picture in the atlases
// the build draws (tools/artgen), and every picture the boards load whole is drawn too. The names
// are found by scanning, so a board added later is checked as soon as it ships. Every board, dialog
// and tip scales with the screen by a canvas scaler of its own.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kAssets = VANTOR_ASSETS_DIR;
const fs::path kGenerated = VANTOR_GENERATED_ASSETS_DIR;
const fs::path kSource = fs::path(VANTOR_ASSETS_DIR).parent_path();

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A sprite asked for, and who asks.
struct Use {
    std::string atlas, sprite, where;
};

// Components whose fields name sprites: the image's own, the localised-sprite helper's, and lists
// of sprite names a control switches between (of the UI atlas).
void ScanTemplate(const json& node, const std::string& where, std::vector<Use>& out) {
    if (node.is_object()) {
        if (node.contains("type") && node.contains("fields") && node["fields"].is_object()) {
            const std::string type = node["type"].is_string() ? node["type"].get<std::string>() : "";
            const json& f = node["fields"];
            const auto text = [&](const char* k, const char* fallback) {
                return f.contains(k) && f[k].is_string() ? f[k].get<std::string>() : std::string(fallback);
            };
            if (type == "Engine.UI.Image" && f.contains("spriteName"))
                out.push_back({text("atlas", "UI"), text("spriteName", ""), where});
            if (type == "ImageHelper" && f.contains("Key")) out.push_back({text("AtlasName", "UI"), text("Key", ""), where});
            if (type == "GameUI.BtnCamera" && f.contains("Icon") && f["Icon"].is_array())
                for (const json& n : f["Icon"])
                    if (n.is_string()) out.push_back({"UI", n.get<std::string>(), where});
        }
        for (const auto& [k, v] : node.items()) ScanTemplate(v, where, out);
    } else if (node.is_array()) {
        for (const json& v : node) ScanTemplate(v, where, out);
    }
}

std::vector<std::vector<std::string>> Rows(const std::string& sql) {
    sqlite3* db = nullptr;
    std::vector<std::vector<std::string>> rows;
    if (sqlite3_open_v2(VANTOR_GAME_DATA_DB, &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "can't open the game data";
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                row.emplace_back(sqlite3_column_text(st, i) ? reinterpret_cast<const char*>(sqlite3_column_text(st, i)) : "");
            rows.push_back(std::move(row));
        }
    else
        ADD_FAILURE() << sqlite3_errmsg(db);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// The sprites each atlas draws, and which texture each sits in.
std::map<std::string, std::set<std::string>> DrawnSprites() {
    std::map<std::string, std::set<std::string>> out;
    for (const auto& e : fs::directory_iterator(kGenerated / "Atlas")) {
        const std::string file = e.path().filename().string();
        const std::string suffix = ".asset.json";
        if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
        const json atlas = json::parse(Read(e.path()));
        auto& names = out[file.substr(0, file.size() - suffix.size())];
        for (const json& s : atlas["fields"]["Sprites"]) {
            names.insert(s["name"].get<std::string>());
            EXPECT_TRUE(fs::exists(kGenerated / (s["texture"].get<std::string>() + ".png"))) << s.dump();
            EXPECT_EQ(s["rect"].size(), 4u) << s.dump();
        }
    }
    return out;
}

bool TextureDrawn(const std::string& path) {
    return fs::exists(kGenerated / (path + ".png")) || fs::exists(kAssets / (path + ".png"));
}

// Names the code spells out: sprite-looking string literals of the game's sources. Those ending in
// "_" are prefixes the code completes (listed below with the numbers it completes them with).
std::vector<Use> CodeNames() {
    std::vector<Use> out;
    const std::regex literal("\"((?:Icon|Frame|Button|Btn|Text|Spree)_[A-Za-z0-9_]*[A-Za-z0-9])\"");
    for (const char* folder : {"screens", "ui", "race", "progression", "client", "debug", "online"}) {
        if (!fs::exists(kSource / folder)) continue;
        for (const auto& e : fs::recursive_directory_iterator(kSource / folder)) {
            if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
            const std::string text = Read(e.path());
            for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m) {
                const std::string name = (*m)[1];
                // Where the code names the atlas beside the sprite, it is the Spree or Icon atlas
                // for their own names (the Icon atlas's currency pictures included); every other
                // literal is the UI atlas's.
                const std::string atlas = name.rfind("Spree_", 0) == 0 || name.rfind("Btn_", 0) == 0 ? "Spree"
                                          : name.rfind("Icon_Treasure", 0) == 0 || name.rfind("Icon_Portrait", 0) == 0 ||
                                                    name.rfind("Icon_Coin_", 0) == 0 || name.rfind("Icon_Diamond_", 0) == 0 ||
                                                    name.rfind("Icon_Energy_", 0) == 0
                                              ? "Icon"
                                              : "UI";
                out.push_back({atlas, name, fs::relative(e.path(), kSource).string()});
            }
        }
    }
    return out;
}

TEST(SpriteNames, EverySpriteTheTemplatesTheDataAndTheCodeNameIsDrawn) {
    ASSERT_TRUE(fs::exists(kGenerated / "Atlas")) << "the art generator did not run";
    const auto drawn = DrawnSprites();
    std::vector<Use> uses;
    for (const auto& e : fs::recursive_directory_iterator(kAssets)) {
        const std::string file = e.path().string();
        if (file.size() < 14 || file.compare(file.size() - 14, 14, ".template.json") != 0) continue;
        ScanTemplate(json::parse(Read(e.path())), fs::relative(e.path(), kAssets).string(), uses);
    }
    const size_t fromTemplates = uses.size();
    EXPECT_GT(fromTemplates, 50u) << "the scan found the templates' sprites";
    // Data rows: the icon table (a name with a "/" is a picture loaded whole).
    for (const auto& row : Rows("SELECT AtlasName, SpriteName, ID FROM Icon")) {
        if (row[1].find('/') != std::string::npos)
            EXPECT_TRUE(TextureDrawn(row[1])) << "icon " << row[2] << ": picture " << row[1];
        else
            uses.push_back({row[0], row[1], "icon row " + row[2]});
    }
    for (const auto& row : Rows("SELECT ID, Icon FROM Chapter"))
        EXPECT_TRUE(TextureDrawn("Mode/" + row[1])) << "chapter " << row[0] << ": picture Mode/" << row[1];
    for (const auto& row : Rows("SELECT ID FROM Item WHERE ItemType = 3000"))
        uses.push_back({"Icon", "Icon_Hero_Large_" + row[0], "the hero board's picture of hero " + row[0]});
    for (const char* mode : {"None", "Racing", "Elimination", "Timing", "RacingProp", "EliminationProp", "net1"})
        EXPECT_TRUE(TextureDrawn(std::string("Mode/") + mode)) << mode;
    // What the code completes: number pictures, grades, medals, avatars and portraits.
    for (const char* prefix : {"Text_", "Text_White_", "Text_WhiteB_"})
        for (int d = 0; d <= 9; ++d) uses.push_back({"UI", prefix + std::to_string(d), "number pictures"});
    for (const char* g : {"D", "C", "B", "A", "S", "R"}) uses.push_back({"UI", std::string("Icon_Motor_Grade_") + g, "grades"});
    for (int n = 1; n <= 8; ++n) uses.push_back({"UI", "Icon_Rank_" + std::to_string(n), "rank medals"});
    for (int n = 1; n <= 6; ++n) uses.push_back({"Icon", "Icon_Avatar_" + std::to_string(n), "avatars"});
    for (const char* c : {"Icon_Coin_2", "Icon_Diamond_2"}) uses.push_back({"Icon", c, "the top bar's video reward"});
    const auto code = CodeNames();
    EXPECT_GT(code.size(), 20u) << "the scan found the code's sprite names";
    uses.insert(uses.end(), code.begin(), code.end());

    std::set<std::string> missing;
    for (const Use& u : uses) {
        const auto atlas = drawn.find(u.atlas.empty() ? "UI" : u.atlas);
        if (atlas == drawn.end() || !atlas->second.count(u.sprite)) missing.insert(u.atlas + "/" + u.sprite + " (" + u.where + ")");
    }
    std::string list;
    for (const std::string& m : missing) list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << missing.size() << " sprites have no picture:" << list;
}

// A board without one is laid out in screen pixels: too big at 640x360, small at 1920x1080.
TEST(BoardTemplates, EveryBoardDialogAndTipScalesWithTheScreen) {
    int boards = 0;
    for (const char* folder : {"UI/Board", "UI/Dialog", "UI/Tip"})
        for (const auto& e : fs::recursive_directory_iterator(kAssets / folder)) {
            const std::string file = e.path().string();
            if (file.size() < 14 || file.compare(file.size() - 14, 14, ".template.json") != 0) continue;
            ++boards;
            const json root = json::parse(Read(e.path()));
            const json* scaler = nullptr;
            if (root.is_object() && root.contains("components"))
                for (const json& c : root["components"])
                    if (c.is_object() && c.contains("type") && c["type"] == "Engine.UI.CanvasScaler") scaler = &c;
            const std::string where = fs::relative(e.path(), kAssets).string();
            if (!scaler) {
                ADD_FAILURE() << where << " has no canvas scaler on its root";
                continue;
            }
            const json f = scaler->value("fields", json::object());
            const json size = f.value("referenceResolution", json::array());
            EXPECT_EQ(f.value("uiScaleMode", 0), 1) << where << " scales with the screen";
            EXPECT_TRUE(size.size() == 2 && size[0].is_number() && size[1].is_number() && size[0].get<double>() > 0 &&
                        size[1].get<double>() > 0)
                << where << " names its reference resolution";
        }
    EXPECT_GT(boards, 20) << "the scan found the boards";
}

}  // namespace

// The UI art generator: draws every sprite the boards, the game data and the code name, and the
// pictures the boards show whole (chapter pictures, level-map backgrounds, mode pictures), flat
// vector-style art made here from shapes and the system's fonts. Sprites are packed into the
// atlases the templates name: VANTOR_GENERATED_ASSETS_DIR/Atlas/<atlas>.asset.json with each
// sprite's rectangle (and a sliced frame's borders) in Atlas/Textures/<atlas>.png. The output is the
// same on every run.
//
// A new board adds its sprites with one entry in a family's table below (or a new family: a
// function that appends sprites to an atlas, listed in main). Usage: vantor_artgen OUT_DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "Raster.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

using namespace Art;
namespace fs = std::filesystem;

// A recipe rather than pixels: the family functions only queue these, and WriteAtlas later draws
// each into a picture of its own, packs it and lists it in the asset.
struct Sprite {
    std::string name;
    // Size in pixels. It is both the size of the picture handed to draw and the size of the packed
    // rectangle, so the coordinates inside draw have to suit it.
    int w = 0, h = 0;
    // A sliced frame's fixed edges in pixels (left, bottom, right, top); zero for a picture.
    int border[4] = {0, 0, 0, 0};
    // Runs in WriteAtlas, long after the function that added the sprite has returned. Whatever it
    // captures from a loop or a local table must therefore be captured by value.
    std::function<void(Picture&)> draw;
};

// The registry that the family functions fill and main walks. Being a std::map it is walked in
// name order (Flag, Icon, Spree, UI) whatever order the families ran in, while each vector keeps
// the order in which its sprites were added.
std::map<std::string, std::vector<Sprite>>& Atlases() {
    static std::map<std::string, std::vector<Sprite>> a;
    return a;
}
// The first sprite for an atlas name creates that atlas, so a mistyped name here yields an
// additional atlas rather than an error.
void Add(const std::string& atlas, Sprite s) { Atlases()[atlas].push_back(std::move(s)); }

// Loaded on the first call and kept for the whole run. That first call is main's ok() test, so the
// draw functions run only once the font is known to be usable.
const Font& Bold() {
    static Font f({"DejaVuSans-Bold.ttf", "DejaVuSans.ttf"});
    return f;
}
// Used for the Chinese text: the zh_CN bike grades, the two result words and the Chinese logo's
// subtitle. Loaded once, like Bold.
const Font& Cjk() {
    static Font f({"wqy-microhei.ttc", "NotoSansCJK-Regular.ttc", "DroidSansFallbackFull.ttf"});
    return f;
}

// Palette of the house style.
const RGBA kGold = Hex(0xF6C445), kOrange = Hex(0xF08A24), kGreen = Hex(0x3FBF5A), kBlue = Hex(0x2F7FD8),
           kNavy = Hex(0x1C2B4A), kPurple = Hex(0x8A4FD0), kRed = Hex(0xD9403A), kGrey = Hex(0x8D96A3),
           kWhite = Hex(0xFFFFFF), kDark = Hex(0x101522), kSteel = Hex(0xB8C2CF), kCyan = Hex(0x38D0F0);

// ---------------------------------------------------------------------------------------------
// Frames: nine-sliced rounded panels and buttons. One row a sprite: fill, rim, corner radius.

struct FrameRow {
    // Becomes the sprite's name in the UI atlas. A name used twice in one atlas makes main stop
    // with an error.
    const char* name;
    RGBA fill;
    RGBA rim;
    // Corner radius in pixels on the 64 pixel square. The sliced border is derived from it too, so
    // a change here also moves the fixed edges.
    float radius;
    bool glossy;  // a button's lit top half
};

// Each row becomes a 64 by 64 sprite with the same border on its four sides. The layers go from
// the outside in: rim, filled inside, then the gloss for a button.
void Frames() {
    static const FrameRow rows[] = {
        {"Button_BG_Common_Active", kOrange, Hex(0xFFD27A), 14, true},
        {"Button_BG_Common_Normal", Hex(0x6F83B0), Hex(0xC4D2F0), 14, true},
        {"Button_BG_Common_Disable", Hex(0x5A5F68), Hex(0x81868F), 14, false},
        {"Button_BG_Common_Blue_45", kBlue, Hex(0x8CC4FF), 14, true},
        {"Button_BG_Common_Blue", Hex(0x2A5FA8), Hex(0x74A9E8), 14, true},
        {"Button_BG_Common_46", Hex(0xE0A526), Hex(0xFFE08A), 14, true},
        {"Button_Task_Tag_Select", kGold, Hex(0xFFF0B0), 10, true},
        {"Button_Task_Tag_Normal", Hex(0x2D5C93), Hex(0x5F92CF), 10, true},
        {"Frame_BG_TaskInfo_Normal_41", Hex(0x1E2940), Hex(0x3B4D70), 12, false},
        {"Frame_BG_TaskInfo_Active_40", Hex(0x33466B), kGold, 12, false},
        {"Frame_BG_Prop_53", Hex(0x2B3A58), Hex(0x5D7096), 14, false},
        {"Frame_BG_Block_52", Hex(0x3B527D), kGold, 14, false},
        {"Frame_BG_HeroItemName_Normal", Hex(0x16203A), Hex(0x34466B), 8, false},
        {"Frame_BG_HeroItemName_Selected", Hex(0x8A6414), kGold, 8, false},
        {"Frame_BG_Avatar_Blue", Hex(0x23508A), Hex(0x6DA4E6), 12, false},
        {"Frame_BG_Avatar_Yellow", Hex(0x9A6A10), kGold, 12, false},
        {"Frame_Sign_Item_Normal", Hex(0x26324D), Hex(0x4C5E84), 12, false},
        {"Frame_Sign_Item_Current", Hex(0x3E4F77), kGold, 12, false},
        {"Frame_BG_Sign_Item_Normal", Hex(0x1C2640), Hex(0x3A4A6C), 12, false},
        {"Frame_BG_Sign_Item_Current", Hex(0x6B4C12), kGold, 12, false},
        {"Frame_BG_Sign_Item_Already", Hex(0x2D3340), Hex(0x5A6273), 12, false},
        {"Frame_Chapter_Item_Blue", Hex(0x18345E, 0.92f), Hex(0x4E8FE0), 16, false},
        {"Frame_Chapter_Item_Purple", Hex(0x3A1F5E, 0.92f), Hex(0xA070E0), 16, false},
        {"Frame_BG_Chapter_Item_Blue", Hex(0x10213D), Hex(0x2F5FA0), 18, false},
        {"Frame_BG_Chapter_Item_Purple", Hex(0x22123A), Hex(0x7040B0), 18, false},
        {"Frame_Top_Chapter_Item_Blue", Hex(0x4E8FE0), Hex(0xA8D0FF), 6, true},
        {"Frame_Top_Chapter_Item_Purple", Hex(0xA070E0), Hex(0xD8C0FF), 6, true},
        {"Frame_BG_Championship_Title_Yellow", Hex(0xC8901C), kGold, 12, true},
        {"Frame_BG_Championship_Title_Green", Hex(0x2E8C46), Hex(0x8FE0A0), 12, true},
        {"Frame_Championship_Rank_Normal", Hex(0x1E2A44), Hex(0x3E5076), 10, false},
        {"Frame_Championship_Rank_Selected", Hex(0x3E5076), kGold, 10, false},
        {"Frame_BG_NetMatch_PlayerItem", Hex(0x1E2A44), Hex(0x3E5076), 12, false},
        {"Frame_BG_NetMatch_PlayerItem_Selected", Hex(0x34507E), kGold, 12, false},
        {"Frame_BG_Shop_Title", Hex(0xE2BE6A), Hex(0xFFEDB8), 10, true},
        {"Frame_BG_Dialog", Hex(0x141C30, 0.97f), Hex(0x3F5A8C), 20, false},
        {"Frame_BG_Tip", Hex(0x0C1220, 0.9f), Hex(0x3A4C70), 16, false},
        {"Frame_Loading_Bar", Hex(0x0E1424), Hex(0x34466B), 10, false},
        {"Frame_Loading_Fill", kCyan, Hex(0xB0F0FF), 8, true},
    };
    for (const FrameRow& r : rows) {
        // The border covers the rounded corner and 6 pixels more, so the curve and the rim stay
        // out of the stretched middle. Radius 14 gives b = 20 and leaves 64 - 40 = 24 pixels to
        // stretch; the largest radius here, 20, leaves 12. A radius of 26 would leave none.
        const int side = 64, b = int(r.radius) + 6;
        Add("UI", {r.name, side, side, {b, b, b, b}, [r](Picture& p) {
                       const float s = float(p.width());
                       // The half size is one pixel less than half the picture, which leaves a
                       // pixel free all round for the smoothed edge.
                       const Sdf outer = Box(s / 2, s / 2, s / 2 - 1, s / 2 - 1, r.radius);
                       p.Fill(outer, r.rim);
                       // Shrinking the outer shape by 3 pixels leaves a rim 3 pixels wide that
                       // follows the corners, because the rim colour underneath stays visible
                       // there.
                       const Sdf inner = Grow(outer, -3);
                       // The y axis points down, so the lighter shade (1.12) is at the top edge
                       // and the darker one (0.82) at the bottom.
                       p.Fill(inner, Vertical(Shade(r.fill, 1.12f), Shade(r.fill, 0.82f), 0, s));
                       // A shape is a function that is negative inside. y - s * 0.45 is negative
                       // above y = 28.8 on the 64 pixel frame, so the intersection keeps the upper
                       // part of the inside, another 2 pixels in from the rim.
                       if (r.glossy)
                           p.Fill(Intersect(Grow(inner, -2), [s](float, float y) { return y - s * 0.45f; }),
                                  RGBA{1, 1, 1, 0.16f});
                   }});
    }
}

// ---------------------------------------------------------------------------------------------
// Glyph sprites: the number pictures (three colours), the bike grades, the medals, the two
// congratulation words.

void Glyphs() {
    // One look for the ten digits. The digit is appended to the prefix, so "Text_White_" and 7
    // give the sprite "Text_White_7".
    struct Style {
        const char* prefix;
        RGBA fill, outline;
    };
    for (const Style& s : {Style{"Text_", kGold, Hex(0x6A3A00)}, Style{"Text_White_", kWhite, Hex(0x2A3550)},
                           Style{"Text_WhiteB_", kWhite, kDark}})
        for (int d = 0; d <= 9; ++d)
            Add("UI", {s.prefix + std::to_string(d), 48, 64, {}, [s, d](Picture& p) {
                           // Centred in the 48 by 64 cell. The digits share one cell size, so
                           // exchanging one for another doesn't change the size of the number on a
                           // board.
                           p.Text(Bold(), std::to_string(d), 56, 24, 32, s.fill, 3, s.outline);
                       }});
    // Six grades times three language suffixes give 18 sprites. The empty suffix and "_en_US" get
    // the same drawing under two names.
    struct Grade {
        const char* letter;
        RGBA colour;
    };
    // A bike's grade, with its language variants (the Chinese one reads "A级").
    for (const Grade& g : {Grade{"D", kGrey}, Grade{"C", kGreen}, Grade{"B", kBlue}, Grade{"A", kPurple},
                           Grade{"S", kOrange}, Grade{"R", kRed}})
        for (const char* language : {"", "_en_US", "_zh_CN"})
            Add("UI", {std::string("Icon_Motor_Grade_") + g.letter + language, 64, 64, {}, [g, language](Picture& p) {
                           // A hexagon with a point at the top and one at the bottom, symmetric
                           // about x = 32, with at least 4 pixels free on each side of the 64
                           // pixel cell.
                           p.Badge(Polygon({{32, 4}, {58, 18}, {58, 46}, {32, 60}, {6, 46}, {6, 18}}), g.colour);
                           // language is a char pointer, so it is turned into a string to compare
                           // the characters; == on the pointers would compare addresses.
                           if (std::string(language) == "_zh_CN") {
                               // The letter shrinks from 34 to 28 and moves left to x = 24, which
                               // makes room for the second character at x = 44.
                               p.Text(Bold(), g.letter, 28, 24, 32, kWhite, 2, Shade(g.colour, 0.4f));
                               p.Text(Cjk(), "级", 18, 44, 36, kWhite, 1.5f, Shade(g.colour, 0.4f));
                           } else {
                               p.Text(Bold(), g.letter, 34, 32, 32, kWhite, 2, Shade(g.colour, 0.4f));
                           }
                       }});
    const RGBA medals[] = {Hex(0xF2C230), Hex(0xC9D1DA), Hex(0xCD8A4A)};
    for (int n = 1; n <= 20; ++n) {
        // medals has three entries, and the condition keeps the index within them: n = 3 reads
        // medals[2], while n = 4 and up take the plain blue. The colour is copied into c, so the
        // draw function doesn't depend on the local array.
        const RGBA c = n <= 3 ? medals[n - 1] : Hex(0x4A6A9A);
        Add("UI", {"Icon_Rank_" + std::to_string(n), 64, 64, {}, [c, n](Picture& p) {
                       // The two ribbons are drawn before the disc. They reach down to y = 24
                       // while the disc starts at y = 16, so it covers their lower ends.
                       p.Fill(Polygon({{20, 2}, {30, 2}, {34, 24}, {24, 24}}), kRed);
                       p.Fill(Polygon({{44, 2}, {34, 2}, {30, 24}, {40, 24}}), kBlue);
                       p.Badge(Circle(32, 38, 22), c);
                       // Two digits are set at 20 instead of 26 so that they still fit the disc,
                       // which is 44 pixels across.
                       p.Text(Bold(), std::to_string(n), n < 10 ? 26 : 20, 32, 38, kWhite, 2, Shade(c, 0.4f));
                   }});
    }
    // The plain medal the rank list tints per place.
    Add("UI", {"Icon_Medal", 64, 64, {}, [](Picture& p) {
                   // The same shapes as the numbered medals, but in white and greys: with no hue
                   // of its own here, the picture leaves the colour to the tint.
                   p.Fill(Polygon({{20, 2}, {30, 2}, {34, 24}, {24, 24}}), Hex(0xDDDDDD));
                   p.Fill(Polygon({{44, 2}, {34, 2}, {30, 24}, {40, 24}}), Hex(0xBBBBBB));
                   p.Badge(Circle(32, 38, 22), kWhite);
                   p.Fill(Star(32, 39, 12, 5), Hex(0xC8C8C8));
               }});
    // A sprite name with the words to draw. The text goes through the CJK font, as the zh_CN
    // grades do.
    struct Word {
        const char* name;
        const char* text;
        RGBA colour;
    };
    for (const Word& w : {Word{"Text_gxhs", "恭喜获胜", kGold}, Word{"Text_zjzl", "再接再厉", Hex(0x9CC8FF)}})
        Add("UI", {w.name, 256, 72, {}, [w](Picture& p) {
                       p.Text(Cjk(), w.text, 56, 128, 36, w.colour, 4, Shade(w.colour, 0.3f));
                   }});
}

// ---------------------------------------------------------------------------------------------
// Symbols of the boards: stars, the level markers, the padlock, the loading spinner, arrows.

void Padlock(Picture& p, RGBA body) {
    // The coordinates below are laid out on a 64 pixel square and scaled by the picture's width
    // alone, so the picture is expected to be square.
    const float s = float(p.width()) / 64;
    // The shackle is a complete ring from y = 12 to y = 40. The body, drawn next from y = 25 down,
    // hides its lower part and leaves the arch.
    p.Fill(Ring(Box(32 * s, 26 * s, 11 * s, 14 * s, 11 * s), 4 * s), Hex(0xC8CED8));
    p.Badge(Box(32 * s, 40 * s, 19 * s, 15 * s, 5 * s), body);
    // Keyhole: a round hole and a slot joined into one shape, in a dark shade of the body so that
    // it suits a grey lock as well as a gold one.
    p.Fill(Union(Circle(32 * s, 38 * s, 4.5f * s), Box(32 * s, 45 * s, 2 * s, 6 * s)), Shade(body, 0.35f));
}

void Symbols() {
    // Icon_Star, Icon_Star_Full and Icon_Star_Empty use the same star outline, so a board can swap
    // one for another without the star moving or changing size. Change the numbers in all of them
    // together.
    Add("UI", {"Icon_Star", 64, 64, {}, [](Picture& p) { p.Badge(Star(32, 34, 29, 13), kWhite, 3); }});
    Add("UI", {"Icon_Star_Full", 64, 64, {}, [](Picture& p) { p.Badge(Star(32, 34, 29, 13), kGold, 3); }});
    Add("UI", {"Icon_Star_Empty", 64, 64, {}, [](Picture& p) {
                   p.Fill(Star(32, 34, 29, 13), Hex(0x2A3550));
                   p.Fill(Ring(Star(32, 34, 26, 11.5f), 1.5f), Hex(0x56688E));
               }});
    Add("UI", {"Icon_Level_Lock", 96, 96, {}, [](Picture& p) {
                   p.Badge(Circle(48, 48, 44), Hex(0x3A4356));
                   // Padlock takes its scale from the picture's width. Drawn straight into this 96
                   // pixel marker it would come out 1.5 times larger and crowd the disc, so it is
                   // drawn in a 64 pixel picture of its own and laid over the marker.
                   Picture lock(64, 64);
                   Padlock(lock, kGrey);
                   // (96 - 64) / 2 = 16 centres the lock across the marker. The 14 down sets it 2
                   // pixels above the middle.
                   for (int y = 0; y < 64; ++y)
                       for (int x = 0; x < 64; ++x) p.Over(16 + x, 14 + y, lock.at(x, y), 1);
               }});
    Add("UI", {"Icon_Level_Open", 96, 96, {}, [](Picture& p) {
                   p.Badge(Circle(48, 48, 44), kBlue);
                   p.Fill(Circle(48, 48, 30), Hex(0x1C3E70));
                   p.Fill(Polygon({{40, 32}, {66, 48}, {40, 64}}), kWhite);
               }});
    // The level markers: a plain race and a race with props, as the marker and as the board's badge.
    for (const char* name : {"Icon_Normal", "Icon_Board_Normal"})
        Add("UI", {name, 96, 96, {}, [](Picture& p) {
                       p.Badge(Circle(48, 48, 44), kBlue);
                       // A chequered flag.
                       p.Fill(Box(31, 50, 3, 30), Hex(0xDDE3EA));
                       // Squares of half size 4 placed 8 pixels apart touch without gaps, from
                       // (36, 24) to (68, 48). The sum r + c alternates between neighbours in both
                       // directions, which gives the chequered pattern.
                       for (int r = 0; r < 3; ++r)
                           for (int c = 0; c < 4; ++c)
                               p.Fill(Box(40 + c * 8.0f, 28 + r * 8.0f, 4, 4),
                                      (r + c) % 2 ? kDark : kWhite);
                   }});
    for (const char* name : {"Icon_Daoju", "Icon_Board_Daoju"})
        Add("UI", {name, 96, 96, {}, [](Picture& p) {
                       p.Badge(Circle(48, 48, 44), kPurple);
                       // A prop box with a question mark.
                       p.Badge(Box(48, 50, 22, 22, 5), kGold, 3, false);
                       p.Text(Bold(), "?", 34, 48, 50, kWhite, 2, Hex(0x7A4A00));
                   }});
    Add("UI", {"Icon_Loading", 96, 96, {}, [](Picture& p) {
                   // Twelve spokes, 30 degrees apart, starting at the right and going clockwise
                   // because y points down. The opacity climbs from 0.2 at k = 0 to 1 at k = 11
                   // (0.56 at k = 5), so the still picture already has a fading tail.
                   for (int k = 0; k < 12; ++k) {
                       const float a = float(k) * float(M_PI) / 6;
                       // Each spoke runs from radius 24 to radius 40 with a half width of 4.5, so
                       // its rounded end reaches 44.5 and stays inside the 48 pixels from the
                       // centre to the edge.
                       p.Fill(Segment(48 + 24 * std::cos(a), 48 + 24 * std::sin(a), 48 + 40 * std::cos(a),
                                      48 + 40 * std::sin(a), 4.5f),
                              RGBA{kCyan.r, kCyan.g, kCyan.b, 0.2f + 0.8f * float(k) / 11});
                   }
               }});
    // The marker over a rider's label, pointing down at the bike.
    Add("UI", {"Icon_Arrow_Down", 48, 32, {}, [](Picture& p) {
                   p.Badge(Polygon({{4, 3}, {44, 3}, {24, 27}}), kWhite, 2, false);
               }});
}

// ---------------------------------------------------------------------------------------------
// The online boards' symbols: the two ways to race online, the padlock of a locked room, the
// host's crown, the toggle's tick and the kick button.

void OnlineSymbols() {
    Add("UI", {"Icon_Online_Lobby", 200, 200, {}, [](Picture& p) {
                   p.Badge(Circle(100, 100, 92), kBlue);
                   // A house of rooms: a roof over three windows.
                   p.Badge(Polygon({{40, 92}, {100, 40}, {160, 92}}), kGold, 3, false);
                   // Drawn after the roof, so the wall, whose top edge is at y = 88, covers the
                   // roof's base line at y = 92.
                   p.Badge(Box(100, 126, 56, 38, 6), Hex(0xDDE3EA), 3, false);
                   // The windows sit at x = 64, 100 and 136, evenly about the wall's centre at
                   // 100.
                   for (int i = 0; i < 3; ++i) p.Fill(Box(64 + 36.0f * float(i), 120, 11, 14, 3), kNavy);
               }});
    Add("UI", {"Icon_Online_Random", 200, 200, {}, [](Picture& p) {
                   p.Badge(Circle(100, 100, 92), kPurple);
                   // Two crossing arrows: whoever comes next.
                   p.Fill(Segment(50, 140, 150, 60, 9), kWhite);
                   p.Fill(Polygon({{150, 40}, {168, 78}, {130, 76}}), kWhite);
                   // Drawn second, so the gold arrow passes over the white one where they cross in
                   // the middle.
                   p.Fill(Segment(50, 60, 150, 140, 9), kGold);
                   p.Fill(Polygon({{150, 160}, {130, 124}, {168, 122}}), kGold);
               }});
    Add("UI", {"Icon_Online_Lock", 64, 64, {}, [](Picture& p) { Padlock(p, kGold); }});
    Add("UI", {"Icon_Online_Crown", 64, 64, {}, [](Picture& p) {
                   p.Badge(Polygon({{8, 50}, {8, 18}, {22, 34}, {32, 12}, {42, 34}, {56, 18}, {56, 50}}), kGold, 2, false);
                   p.Fill(Circle(32, 42, 4), kRed);
               }});
    Add("UI", {"Icon_Online_Check", 64, 64, {}, [](Picture& p) {
                   // The two strokes share the point (26, 48). Joined into one shape they are
                   // filled in a single pass, so the corner shows no seam.
                   p.Fill(Union(Segment(12, 34, 26, 48, 5), Segment(26, 48, 52, 16, 5)), kGreen);
               }});
    Add("UI", {"Icon_Online_Kick", 64, 64, {}, [](Picture& p) {
                   p.Badge(Circle(32, 32, 28), kRed);
                   p.Fill(Union(Segment(20, 20, 44, 44, 4.5f), Segment(44, 20, 20, 44, 4.5f)), kWhite);
               }});
}

// ---------------------------------------------------------------------------------------------
// Items of the game data, by their icon names: heroes (a rider's helmet in the hero's colours, a
// small and a large picture), bikes (a side view in the bike's colour), weapons, props, currencies,
// tasks, gift packs and shop packs.

struct HeroRow {
    // Ends the names of the hero's two pictures: 3001 gives Icon_Hero_3001 and
    // Icon_Hero_Large_3001.
    int id;
    RGBA helmet, stripe;  // the rider's suit colours (assets/Hero)
};
// The order matters as well as the ids: Items picks the two portraits by position, entries 0 and
// 3, so inserting or moving a row changes who they show.
const HeroRow kHeroes[] = {{3001, Rgb(0.8f, 0.1f, 0.1f), Rgb(0.95f, 0.95f, 0.95f)},
                           {3002, Rgb(0.12f, 0.3f, 0.85f), Rgb(0.95f, 0.8f, 0.1f)},
                           {3003, Rgb(0.1f, 0.6f, 0.25f), Rgb(0.1f, 0.1f, 0.1f)},
                           {3004, Rgb(0.15f, 0.15f, 0.17f), Rgb(0.95f, 0.5f, 0.1f)},
                           {3005, Rgb(0.92f, 0.92f, 0.9f), Rgb(0.55f, 0.2f, 0.8f)}};

// Draws on a 128 pixel square scaled by the width, so a 256 pixel picture gets the same helmet at
// s = 2. The order is back panel, shell, stripe, visor, glint, each covering part of what came
// before.
void Helmet(Picture& p, RGBA helmet, RGBA stripe, RGBA back) {
    const float s = float(p.width()) / 128;
    p.Fill(Box(64 * s, 64 * s, 62 * s, 62 * s, 18 * s), Vertical(Shade(back, 1.2f), Shade(back, 0.7f), 0, 128 * s));
    // A round dome joined with a wider-set box for the jaw. Making one shape of them gives the rim
    // a single outline instead of a line between the parts.
    const Sdf shell = Union(Circle(64 * s, 62 * s, 42 * s), Box(64 * s, 88 * s, 40 * s, 18 * s, 10 * s));
    p.Badge(shell, helmet, 4 * s);
    // Clipped to the shell less its 4 pixel rim, so the stripe never paints over the rim. It ends
    // at y = 80, behind the visor, which spans y = 57 to 83 and hides the cut end.
    p.Fill(Intersect(Grow(shell, -4 * s), Box(64 * s, 40 * s, 8 * s, 40 * s)), stripe);
    // Centred at x = 70, not 64, so the rider seems to look to the right.
    const Sdf visor = Box(70 * s, 70 * s, 34 * s, 13 * s, 10 * s);
    p.Fill(visor, Hex(0x1A2233));
    // The glint starts left of the visor and the intersection trims it to the visor's rounded
    // corner.
    p.Fill(Intersect(visor, Box(56 * s, 64 * s, 20 * s, 4 * s, 2 * s)), RGBA{0.6f, 0.8f, 1, 0.55f});
}

struct BikeRow {
    // Names the picture and also sets the pose: Items passes id - 4001 as the bike's sport value,
    // so ids are expected to count up from 4001.
    int id;
    RGBA body;  // the bike's paint (assets/Bike)
};
const BikeRow kBikes[] = {{4001, Rgb(0.85f, 0.12f, 0.1f)}, {4002, Rgb(0.1f, 0.35f, 0.9f)},
                          {4003, Rgb(0.1f, 0.7f, 0.25f)},  {4004, Rgb(0.95f, 0.8f, 0.1f)},
                          {4005, Rgb(0.95f, 0.45f, 0.05f)}, {4006, Rgb(0.55f, 0.2f, 0.8f)}};

// A bike facing right on a 128 pixel square, scaled by the width. Each step of sport raises the
// fork's top, the upper corners of the body and the windscreen by 2 pixels, while the wheels and
// the seat stay. Bike 4001 has sport 0; 4006 has sport 5, so its tank corner rises from y = 46 to
// 36.
void BikeSide(Picture& p, RGBA body, int sport) {
    const float s = float(p.width()) / 128;
    // Each wheel is three discs laid on one another, tyre, rim and hub, so the order from large to
    // small matters.
    for (float cx : {30.0f, 98.0f}) {
        p.Fill(Circle(cx * s, 86 * s, 20 * s), Hex(0x15181E));
        p.Fill(Circle(cx * s, 86 * s, 11 * s), Hex(0x9AA3AE));
        p.Fill(Circle(cx * s, 86 * s, 5 * s), Hex(0x2A2F38));
    }
    // Frame, tank and fairing: sportier bikes lean further forward.
    const float lean = float(sport) * 2.0f;
    p.Fill(Segment(30 * s, 86 * s, 62 * s, 64 * s, 4 * s), Hex(0x3A404A));
    // The fork's top rises with the body by the same lean. Since the body is drawn afterwards, it
    // keeps covering that end for each sport value.
    p.Fill(Segment(98 * s, 86 * s, 88 * s, (50 - lean) * s, 4 * s), Hex(0x8A929C));
    p.Badge(Polygon({{40 * s, 62 * s}, {60 * s, (46 - lean) * s}, {92 * s, (44 - lean) * s}, {106 * s, 60 * s},
                     {84 * s, 76 * s}, {52 * s, 78 * s}}),
            body, 3 * s);
    p.Fill(Box(46 * s, 56 * s, 14 * s, 4 * s, 3 * s), Hex(0x20242C));
    // Shares the corner (92, 44 - lean) with the body, so the windscreen stays attached as the
    // lean changes.
    p.Fill(Polygon({{92 * s, (44 - lean) * s}, {104 * s, (34 - lean) * s}, {108 * s, (46 - lean) * s}}),
           RGBA{0.6f, 0.8f, 1, 0.7f});
}

// The parts scale with r except the shadow, which is always 2 pixels lower. The coin therefore
// reaches down to cy + r + 2: the largest one here, r = 58 at cy = 64, ends at 124 of 128.
void Coin(Picture& p, float cx, float cy, float r) {
    p.Fill(Circle(cx, cy + 2, r), Hex(0xA86A10));
    p.Badge(Circle(cx, cy, r), kGold, r * 0.14f, false);
    p.Fill(Ring(Circle(cx, cy, r * 0.66f), r * 0.06f), Hex(0xC88A1E));
    p.Fill(Star(cx, cy, r * 0.42f, r * 0.18f), Hex(0xFFF2B8));
}

// A gem 2r wide whose top is only 0.85r above cy while its point is a full r below it. With r = 50
// and cy = 66 it spans y = 23.5 to 116.
void Gem(Picture& p, float cx, float cy, float r) {
    p.Badge(Polygon({{cx - r, cy - r * 0.3f}, {cx - r * 0.5f, cy - r * 0.85f}, {cx + r * 0.5f, cy - r * 0.85f},
                     {cx + r, cy - r * 0.3f}, {cx, cy + r}}),
            Hex(0x3CC8F0), r * 0.08f);
    // A translucent white facet under the flat top lightens the middle, so the gem doesn't look
    // like one flat shape.
    p.Fill(Polygon({{cx - r * 0.5f, cy - r * 0.3f}, {cx + r * 0.5f, cy - r * 0.3f}, {cx, cy + r * 0.8f}}),
           RGBA{1, 1, 1, 0.3f});
}

// The outline is the same when turned half a circle about its centre. It stands 2r high but only
// 1.2r wide: r = 40 gives 80 by 48, which is why two of them fit side by side in the large stamina
// pack.
void Bolt(Picture& p, float cx, float cy, float r, RGBA c) {
    p.Badge(Polygon({{cx + r * 0.15f, cy - r}, {cx - r * 0.6f, cy + r * 0.15f}, {cx - r * 0.05f, cy + r * 0.15f},
                     {cx - r * 0.2f, cy + r}, {cx + r * 0.6f, cy - r * 0.15f}, {cx + r * 0.05f, cy - r * 0.15f}}),
            c, r * 0.08f);
}

// The body is the same for both states and only the part above it differs, so the closed and open
// pictures line up when one replaces the other. The coordinates are fixed for a 128 pixel picture
// and don't scale.
void Chest(Picture& p, bool open) {
    const RGBA wood = Hex(0x9A5A24), band = kGold;
    if (open) {
        p.Fill(Box(64, 40, 40, 14, 6), Hex(0x5A3010));
        p.Fill(Circle(64, 52, 26), RGBA{1, 0.9f, 0.4f, 0.5f});
        // The coins come before the body, whose top edge is at y = 58, so their lower parts are
        // hidden and they seem to lie inside the chest.
        Coin(p, 52, 58, 12), Coin(p, 76, 56, 12);
    } else {
        // The lid reaches down to y = 64, past the body's top at 58. The body drawn over it closes
        // the joint.
        p.Badge(Box(64, 46, 44, 18, 14), wood, 3);
    }
    p.Badge(Box(64, 84, 44, 26, 6), wood, 3);
    p.Fill(Box(64, 84, 44, 3), band);
    p.Badge(Box(64, 80, 8, 10, 2), band, 2, false);
}

// Gift packs and shop packs: a wrapped box in the pack's colour with its content on top.
void Gift(Picture& p, RGBA colour) {
    // Fixed coordinates for a 128 pixel picture. The lid is 4 pixels wider than the box on each
    // side and is drawn after the ribbon, so it overlaps both, and the bow sits on the lid's top
    // edge at y = 48.
    p.Badge(Box(64, 78, 40, 34, 6), colour, 3);
    p.Fill(Box(64, 78, 7, 34), kGold);
    p.Fill(Box(64, 56, 44, 8, 4), Shade(colour, 1.2f));
    p.Fill(Union(Circle(52, 38, 10), Circle(76, 38, 10)), kGold);
}

// Queues the whole Icon atlas. The pictures are square, and 128 pixels a side except for the large
// heroes.
void Items() {
    // Puts a square picture into the Icon atlas. A side other than 128 suits only a drawing that
    // scales itself, such as Helmet; the coins, gems, chests and gifts below use fixed positions.
    const auto icon = [](std::string name, std::function<void(Picture&)> draw, int side = 128) {
        Add("Icon", {std::move(name), side, side, {}, std::move(draw)});
    };
    for (const HeroRow& h : kHeroes) {
        // The cell's picture and the large one of the hero board: the same drawing at two sizes.
        for (int side : {128, 256})
            icon((side == 128 ? "Icon_Hero_" : "Icon_Hero_Large_") + std::to_string(h.id),
                 [h](Picture& p) { Helmet(p, h.helmet, h.stripe, Shade(h.helmet, 0.45f)); }, side);
    }
    // The subtraction turns the id into the sport value, 0 for 4001 up to 5 for 4006.
    for (const BikeRow& b : kBikes)
        icon("Icon_Bike_" + std::to_string(b.id), [b](Picture& p) { BikeSide(p, b.body, b.id - 4001); });
    icon("Icon_Weapon_5001", [](Picture& p) {  // a steel-capped boot
        p.Badge(Polygon({{44, 14}, {78, 14}, {78, 70}, {112, 86}, {112, 108}, {30, 108}, {30, 90}, {44, 80}}), kSteel);
        p.Fill(Box(71, 104, 41, 5, 2), Hex(0x2A2F38));
    });
    icon("Icon_Weapon_5002", [](Picture& p) {  // a baton
        p.Fill(Segment(28, 100, 100, 28, 9), Hex(0x2A2F38));
        p.Fill(Segment(36, 92, 92, 36, 6), Hex(0x5A6270));
        // The grip is drawn last and is thicker than the rod (half width 11 against 9), so it
        // wraps the rod's lower end.
        p.Fill(Segment(24, 104, 38, 90, 11), Hex(0x9A5A24));
    });
    icon("Icon_Weapon_5003", [](Picture& p) {  // a shock rod
        p.Fill(Segment(26, 102, 84, 44, 8), Hex(0x3A404A));
        p.Fill(Circle(90, 38, 12), kCyan);
        Bolt(p, 98, 30, 22, Hex(0xFFF06A));
    });
    icon("Icon_Prop_Missile", [](Picture& p) {
        p.Badge(Polygon({{24, 92}, {84, 32}, {104, 24}, {96, 44}, {36, 104}}), Hex(0xDDE3EA));
        // Repeats the last three corners of the body around the tip, so the red nose fits its
        // edges exactly. Move those points together.
        p.Fill(Polygon({{84, 32}, {104, 24}, {96, 44}}), kRed);
        p.Fill(Polygon({{30, 86}, {16, 84}, {24, 100}, {28, 112}, {42, 98}}), kOrange);
    });
    icon("Icon_Prop_Shield", [](Picture& p) {
        p.Badge(Polygon({{64, 12}, {108, 28}, {102, 78}, {64, 116}, {26, 78}, {20, 28}}), kBlue, 5);
        // Covers the part right of the centre line x = 64 with faint white, which makes the shield
        // look folded down the middle.
        p.Fill(Polygon({{64, 28}, {92, 38}, {88, 74}, {64, 98}}), RGBA{1, 1, 1, 0.25f});
    });
    icon("Icon_Prop_Energy", [](Picture& p) {
        p.Badge(Circle(64, 64, 50), Hex(0x1E6A8A));
        Bolt(p, 64, 64, 38, Hex(0xFFE04A));
    });
    icon("Icon_Prop_Coin", [](Picture& p) { Coin(p, 64, 64, 46); });
    icon("Icon_Coin_1", [](Picture& p) { Coin(p, 64, 64, 50); });
    icon("Icon_Diamond_1", [](Picture& p) { Gem(p, 64, 66, 50); });
    // The top bar's video reward: the same coin and gem, drawn larger.
    icon("Icon_Coin_2", [](Picture& p) { Coin(p, 64, 64, 58); });
    icon("Icon_Diamond_2", [](Picture& p) { Gem(p, 64, 66, 58); });
    icon("Icon_Energy_1", [](Picture& p) { Bolt(p, 64, 64, 52, kGreen); });
    // The gift packs' reward slots: the larger stamina mark.
    icon("Icon_Energy_2", [](Picture& p) {
        p.Badge(Circle(64, 64, 54), Hex(0x1E6A3A));
        Bolt(p, 64, 64, 44, kGreen);
    });
    icon("Icon_RMB_1", [](Picture& p) {
        p.Badge(Box(64, 64, 52, 32, 6), Hex(0xD84A4A));
        p.Text(Bold(), "¥", 44, 64, 64, kWhite, 2, Hex(0x701010));
    });
    // A task icon is a coloured disc common to the kind with a mark of its own; mark draws only
    // that symbol and relies on the disc being there already.
    struct TaskRow {
        const char* name;
        RGBA back;
        std::function<void(Picture&)> mark;
    };
    const TaskRow tasks[] = {
        {"Icon_Task_Race", kBlue,
         [](Picture& p) {
             p.Fill(Box(42, 64, 4, 40), kWhite);
             for (int r = 0; r < 3; ++r)
                 for (int c = 0; c < 4; ++c) p.Fill(Box(54 + c * 10.0f, 36 + r * 10.0f, 5, 5), (r + c) % 2 ? kDark : kWhite);
         }},
        {"Icon_Task_Star", Hex(0xB07A10), [](Picture& p) { p.Badge(Star(64, 66, 40, 18), kGold, 3, false); }},
        {"Icon_Task_Upgrade", kGreen,
         [](Picture& p) { p.Badge(Polygon({{64, 22}, {100, 60}, {78, 60}, {78, 104}, {50, 104}, {50, 60}, {28, 60}}), kWhite, 3, false); }},
        {"Icon_Task_Coin", Hex(0x8A5A10), [](Picture& p) { Coin(p, 64, 64, 36); }},
        {"Icon_Task_Prop", kPurple,
         [](Picture& p) {
             p.Badge(Box(64, 66, 32, 32, 6), kGold, 3, false);
             p.Text(Bold(), "?", 40, 64, 66, kWhite, 2, Hex(0x7A4A00));
         }},
        {"Icon_Task_Drift", kOrange,
         [](Picture& p) {
             // Skid marks curving round a corner, inside the badge.
             for (int k = 0; k < 3; ++k)
                 p.Fill(Intersect(Ring(Circle(96, 96, 30.0f + 12 * k), 3.5f), Circle(64, 64, 50)),
                        RGBA{1, 1, 1, 0.95f - 0.25f * k});
         }},
        {"Icon_Task_Boost", Hex(0x1E6A8A),
         [](Picture& p) {
             p.Badge(Polygon({{64, 18}, {90, 60}, {80, 100}, {64, 112}, {48, 100}, {38, 60}}), kOrange, 3, false);
             p.Fill(Polygon({{64, 50}, {76, 78}, {64, 100}, {52, 78}}), Hex(0xFFE04A));
         }},
        {"Icon_Task_Kill", kRed,
         [](Picture& p) {
             p.Fill(Segment(36, 36, 92, 92, 6), kWhite);
             p.Fill(Segment(92, 36, 36, 92, 6), kWhite);
             p.Fill(Segment(30, 44, 44, 30, 5), kGold);
             p.Fill(Segment(84, 30, 98, 44, 5), kGold);
         }},
    };
    // Captures a copy of the row, including its mark function: tasks is a local array and is gone
    // by the time WriteAtlas draws. The disc goes first because the mark lies on it.
    for (const TaskRow& t : tasks)
        icon(t.name, [t](Picture& p) {
            p.Badge(Circle(64, 64, 58), t.back);
            t.mark(p);
        });
    struct PackRow {
        const char* name;
        RGBA colour;
    };
    for (const PackRow& g : {PackRow{"Icon_Spree_Starter", kGreen}, PackRow{"Icon_Spree_Bike", kRed},
                             PackRow{"Icon_Spree_Hero", kBlue}, PackRow{"Icon_Spree_First", kOrange},
                             PackRow{"Icon_Spree_Free", kPurple}})
        icon(g.name, [g](Picture& p) { Gift(p, g.colour); });
    const char* sizes[] = {"S", "M", "L"};
    // Three sizes of each pack. n is the step, 1 to 3, and decides how many gems or coins are
    // shown.
    for (int k = 0; k < 3; ++k) {
        const int n = k + 1;
        icon(std::string("Icon_Shop_Diamond_") + sizes[k], [n](Picture& p) {
            // Spreads n gems 26 pixels apart about x = 64, with each odd one 10 pixels higher. For
            // n = 3 they land at x = 38, 64 and 90 with y = 70, 60 and 70. Counting down draws the
            // leftmost last, so it lies on top.
            for (int i = n - 1; i >= 0; --i) Gem(p, 64 + (i - (n - 1) / 2.0f) * 26, 70 - i % 2 * 10.0f, 34);
        });
        icon(std::string("Icon_Shop_Coin_") + sizes[k], [n](Picture& p) {
            // Piles 3, 5 or 7 coins. x cycles through 44, 64 and 84 while each coin is 10 pixels
            // higher than the last. The seventh is at y = 36 with its edge at 10, so there is no
            // room for a pile of nine in the 128 pixels.
            for (int i = 0; i < n * 2 + 1; ++i) Coin(p, 64 + (i % 3 - 1) * 20.0f, 96 - 10.0f * float(i), 26);
        });
    }
    icon("Icon_Shop_Stamina_S", [](Picture& p) { Bolt(p, 64, 64, 44, kGreen); });
    icon("Icon_Shop_Stamina_L", [](Picture& p) {
        // The bolts overlap slightly; the paler second one is drawn on top and so stays distinct.
        Bolt(p, 48, 64, 40, kGreen);
        Bolt(p, 82, 60, 40, Hex(0x7FE08A));
    });
    icon("Icon_Treasure_Closed", [](Picture& p) { Chest(p, false); });
    icon("Icon_Treasure_open", [](Picture& p) { Chest(p, true); });
    // Portraits of the storyteller and the player, avatars to choose from: helmets in six colours.
    icon("Icon_Portrait_0", [](Picture& p) { Helmet(p, kHeroes[0].helmet, kHeroes[0].stripe, kNavy); });
    icon("Icon_Portrait_1", [](Picture& p) { Helmet(p, kHeroes[3].helmet, kHeroes[3].stripe, Hex(0x5A2A10)); });
    // The loop below runs to 6, the length of this array, and names the sprites from 1. Each
    // colour is copied into its draw function because the array doesn't outlive Items.
    const RGBA avatar[] = {kRed, kBlue, kGreen, kGold, kPurple, kOrange};
    for (int i = 0; i < 6; ++i)
        icon("Icon_Avatar_" + std::to_string(i + 1), [c = avatar[i]](Picture& p) { Helmet(p, c, kWhite, Shade(c, 0.4f)); });
}

// ---------------------------------------------------------------------------------------------
// Flags of the player regions, and the gift-pack dialog's pieces.

void Flags() {
    // Wraps a flag's own drawing so that the thin, half transparent dark edge always comes last,
    // over whatever the flag painted.
    const auto flag = [](const char* name, std::function<void(Picture&)> draw) {
        Add("Flag", {name, 96, 64, {}, [draw](Picture& p) {
                         draw(p);
                         p.Fill(Ring(Box(48, 32, 46, 30, 4), 1.5f), RGBA{0, 0, 0, 0.5f});
                     }});
    };
    flag("0--UnKnown", [](Picture& p) {
        p.Fill(Box(48, 32, 46, 30, 4), kGrey);
        p.Text(Bold(), "?", 36, 48, 32, kWhite);
    });
    flag("47--CN", [](Picture& p) {
        p.Fill(Box(48, 32, 46, 30, 4), Hex(0xDE2910));
        p.Fill(Star(20, 20, 10, 4), Hex(0xFFDE00));
        // The small stars alternate between x = 36 and 40 while y goes 8, 15, 22, 29, which bends
        // the column around the large star.
        for (int k = 0; k < 4; ++k) p.Fill(Star(36 + (k % 2) * 4.0f, 8 + k * 7.0f, 3.5f, 1.4f), Hex(0xFFDE00));
    });
    flag("77--FR", [](Picture& p) {
        p.Fill(Box(48, 32, 46, 30, 4), kWhite);
        // Each band is clipped to the field so that the flag keeps its rounded corners. The blue
        // covers x = 2 to 32 and the red 64 to 94, and the white between them is simply the field
        // left showing.
        p.Fill(Intersect(Box(48, 32, 46, 30, 4), Box(17, 32, 15, 30)), Hex(0x0055A4));
        p.Fill(Intersect(Box(48, 32, 46, 30, 4), Box(79, 32, 15, 30)), Hex(0xEF4135));
    });
    flag("238--US", [](Picture& p) {
        const Sdf field = Box(48, 32, 46, 30, 4);
        p.Fill(field, kWhite);
        // Seven red bars, 4.4 pixels high and 8.6 apart, over a white field; the white stripes are
        // what remains between them.
        for (int k = 0; k < 7; ++k) p.Fill(Intersect(field, Box(48, 4.3f + k * 8.6f, 46, 2.2f)), Hex(0xB22234));
        // Drawn after the stripes to cover them in the upper left corner. The dots then form a 3
        // by 3 grid, k % 3 giving the column and k / 3 the row.
        p.Fill(Intersect(field, Box(22, 17, 20, 15)), Hex(0x3C3B6E));
        for (int k = 0; k < 9; ++k) p.Fill(Circle(10 + (k % 3) * 12.0f, 8 + (k / 3) * 9.0f, 1.8f), kWhite);
    });
    Add("Spree", {"Btn_Close", 64, 64, {}, [](Picture& p) {
                      p.Badge(Circle(32, 32, 28), kRed);
                      p.Fill(Union(Segment(22, 22, 42, 42, 4), Segment(42, 22, 22, 42, 4)), kWhite);
                  }});
    // The same geometry as Btn_Close in see-through colours, so one can take the other's place
    // without a jump.
    Add("Spree", {"Btn_Close_Blurry", 64, 64, {}, [](Picture& p) {
                      p.Fill(Circle(32, 32, 28), RGBA{0.85f, 0.25f, 0.23f, 0.45f});
                      // Joining the strokes matters with a translucent colour: filled one after
                      // the other, 0.6 over 0.6 would give 0.84 where they cross, a brighter spot
                      // in the middle of the cross.
                      p.Fill(Union(Segment(22, 22, 42, 42, 4), Segment(42, 22, 22, 42, 4)), RGBA{1, 1, 1, 0.6f});
                  }});
    Add("Spree", {"Spree_Title_3", 256, 64, {}, [](Picture& p) {
                      p.Badge(Box(128, 32, 124, 28, 14), kOrange);
                      p.Text(Bold(), "GIFT PACK", 30, 128, 32, kWhite, 2, Hex(0x7A3A00));
                  }});
    Add("Spree", {"Spree_Desc_3", 256, 96, {}, [](Picture& p) {
                      p.Fill(Box(128, 48, 124, 44, 10), Hex(0x1C2B4A));
                      // These helpers take a centre and a radius, so they can be placed side by
                      // side in a picture that isn't square.
                      Coin(p, 56, 48, 26), Gem(p, 128, 50, 28), Bolt(p, 200, 48, 28, kGreen);
                  }});
}

// ---------------------------------------------------------------------------------------------
// Whole pictures: each chapter's picture and level-map background in its tracks' colours (the
// looks of tools/trackgen), a picture per game mode, the championship's default picture.

struct Look {
    // fog is the sky's colour at the horizon, and the skyline and the hills are tinted from it
    // too, so the distance blends into the sky.
    RGBA sky, fog, ground;
};
const Look kNight{Rgb(0.04f, 0.06f, 0.14f), Rgb(0.06f, 0.08f, 0.16f), Rgb(0.12f, 0.14f, 0.12f)};
const Look kDay{Rgb(0.45f, 0.68f, 0.92f), Rgb(0.66f, 0.78f, 0.9f), Rgb(0.33f, 0.5f, 0.26f)};
const Look kDusk{Rgb(0.86f, 0.52f, 0.34f), Rgb(0.8f, 0.55f, 0.42f), Rgb(0.45f, 0.35f, 0.22f)};

// A landscape in a look: sky, skyline or hills, and a road winding to the horizon.
void Landscape(Picture& p, const Look& look, bool city, unsigned seed) {
    // Sizes are mostly fractions of the picture, so one function serves the square chapter
    // pictures and the wide backgrounds. The horizon lies 55 percent of the way down.
    const float w = float(p.width()), h = float(p.height()), horizon = h * 0.55f;
    // The box's half size is the full width and height, so its edges fall well outside the picture
    // and no smoothed border shows.
    p.Fill(Box(w / 2, h / 2, w, h), Vertical(Shade(look.sky, 0.8f), look.fog, 0, horizon));
    unsigned r = seed;
    // A small generator of its own, so the same seed gives the same picture with any standard
    // library. The unsigned product wraps by definition, and the shift and mask leave 0 to 32767.
    // Adding or removing a call changes what each later call returns, and so the rest of the
    // scene.
    const auto rnd = [&r] { return (r = r * 1103515245u + 12345u) >> 16 & 0x7FFF; };
    if (city) {
        for (float x = 0; x < w;) {
            // Widths run from 4 to 7.9 percent of the picture and heights from 12 to 41.9 percent.
            // At 1024 pixels a building is about 41 to 81 wide. The width is drawn from the
            // generator before the height.
            const float bw = w * (0.04f + float(rnd() % 40) / 1000), bh = h * (0.12f + float(rnd() % 300) / 1000);
            p.Fill(Box(x + bw / 2, horizon - bh / 2, bw / 2 - 1, bh / 2), Shade(look.fog, 1.35f));
            // Walks a grid of window places, 9 pixels apart down and 7 across, and lights about
            // one in three. The generator is called for dark windows too, so a building's size
            // decides how far the sequence advances.
            for (float wy = horizon - bh + 6; wy < horizon - 4; wy += 9)
                for (float wx = x + 4; wx < x + bw - 4; wx += 7)
                    if (rnd() % 3 == 0) p.Fill(Box(wx, wy, 1.5f, 2), Hex(0xFFD86A, 0.85f));
            x += bw + 2;
        }
    } else {
        // Three ranges from far to near, each painted over the previous one. The fog weight falls
        // from 0.6 to 0.4 to 0.2, so the nearer hills show more of the ground colour.
        for (int k = 0; k < 3; ++k) {
            const float base = horizon - h * 0.02f * float(k);
            const float amp = h * (0.1f + 0.05f * float(k)), phase = float(rnd() % 100) / 10;
            // Negative below the crest, so the fill reaches from the hill line down to the
            // picture's bottom. The crest swings between 0.2 and 1.0 of amp above base, never
            // below it.
            p.Fill([=](float x, float y) { return base - amp * (0.6f + 0.4f * std::sin(x / w * 7 + phase)) - y; },
                   Shade(Mix(look.ground, look.fog, 0.6f - 0.2f * float(k)), 1.0f));
        }
    }
    // Comes after the skyline and the hills because it cuts them off at the horizon; the hills in
    // particular are filled well below it.
    p.Fill([horizon](float, float y) { return horizon - y; }, Vertical(Shade(look.ground, 1.1f), Shade(look.ground, 0.7f), horizon, h));
    // The road: a curve widening towards the viewer.
    p.Fill([=](float x, float y) {
        // A positive value means outside, so nothing of the road appears above the horizon, and t
        // below is never negative.
        if (y < horizon) return 1.0f;
        // Runs from 0 at the horizon to 1 at the bottom edge and drives both the bend and the
        // width of the road.
        const float t = (y - horizon) / (h - horizon);
        // The middle wanders by up to 18 percent of the width. Only seed % 7 shifts the bend, so
        // seeds 22 and 29 share a road shape though their other random details may differ.
        const float centre = w * (0.5f + 0.18f * std::sin(t * 3.2f + float(seed % 7)));
        // The half width grows from 4 pixels at the horizon to 4 + 0.22w at the bottom, about 60
        // pixels in a picture 256 wide.
        return std::fabs(x - centre) - (4 + t * w * 0.22f);
    }, Hex(0x3A3D44));
    p.Fill([=](float x, float y) {
        if (y < horizon) return 1.0f;
        const float t = (y - horizon) / (h - horizon);
        // Has to stay the same formula as the road's centre above, or the dashes leave the middle
        // of the road.
        const float centre = w * (0.5f + 0.18f * std::sin(t * 3.2f + float(seed % 7)));
        // t * 12 splits the road into twelve stretches and paints the first half of each. At t =
        // 0.10 the remainder is 0.2, a dash; at t = 0.05 it is 0.6, a gap. The half width grows
        // from 0.5 to 4.5 pixels towards the viewer.
        return std::fmod(t * 12, 1.0f) < 0.5f ? std::fabs(x - centre) - (0.5f + t * 4) : 1.0f;
    }, Hex(0xF0F0E0));
}

struct PictureRow {
    // Relative to the output directory and without an extension; main appends ".png".
    const char* path;  // resource path of the texture
    int w, h;
    std::function<void(Picture&)> draw;
};

// The name on a dark plate with a gold rim; a language's subtitle below it.
void Logo(Picture& p, const char* subtitle) {
    // Fixed positions for the 600 by 240 picture of the two Logo rows, with the plate centred in
    // it.
    p.Badge(Box(300, 120, 280, 100, 36), Hex(0x1A2A4A), 5);
    // Without a subtitle the name is larger and centred on the plate. With one it shrinks from 110
    // to 88 and moves up 20 pixels to leave room for the second line.
    p.Text(Bold(), "VANTOR", subtitle ? 88 : 110, 300, subtitle ? 100 : 120, kGold, 5, Hex(0x5A3000));
    if (subtitle) p.Text(Cjk(), subtitle, 40, 300, 180, kWhite, 2, kDark);
}

// Returns recipes, like the sprites: nothing is drawn until main calls a row's draw, so the large
// pictures are made one at a time.
std::vector<PictureRow> Pictures() {
    return {
        {"Mode/chapter0", 256, 256, [](Picture& p) { Landscape(p, kNight, true, 11); }},
        {"Mode/chapter1", 256, 256, [](Picture& p) {
             Landscape(p, kDay, false, 5);
             // A second picture of the row's own size, because the copy below reads it at the same
             // coordinates as the target. Where x > y, the triangle at the upper right, the dusk
             // pixels replace the day's.
             Picture dusk(256, 256);
             Landscape(dusk, kDusk, false, 9);
             for (int y = 0; y < 256; ++y)  // half the harbour's day, half the canyon's dusk
                 for (int x = 0; x < 256; ++x)
                     if (x > y) p.at(x, y) = dusk.at(x, y);
         }},
        {"UI/BG/LevelBG_0", 1024, 576, [](Picture& p) { Landscape(p, kNight, true, 3); }},
        {"UI/BG/LevelBG_1", 1024, 576, [](Picture& p) { Landscape(p, kDay, false, 8); }},
        {"Mode/Racing", 256, 144, [](Picture& p) { Landscape(p, kNight, true, 21); }},
        {"Mode/Timing", 256, 144, [](Picture& p) { Landscape(p, kDay, false, 22); }},
        {"Mode/RacingProp", 256, 144, [](Picture& p) { Landscape(p, kDusk, false, 23); }},
        {"Mode/Elimination", 256, 144, [](Picture& p) { Landscape(p, kDusk, true, 24); }},
        {"Mode/EliminationProp", 256, 144, [](Picture& p) { Landscape(p, kNight, false, 25); }},
        {"Mode/None", 256, 144, [](Picture& p) { Landscape(p, kDay, true, 26); }},
        {"Mode/net1", 256, 144, [](Picture& p) { Landscape(p, kDusk, true, 27); }},
        // The game's logo of each language (the login and loading boards show it).
        {"en-US/Logo", 600, 240, [](Picture& p) { Logo(p, nullptr); }},
        {"zh-CN/Logo", 600, 240, [](Picture& p) { Logo(p, "极速摩托"); }},
        // The daily challenges' pictures (their BG column).
        {"Mode/challenge1", 256, 144, [](Picture& p) { Landscape(p, kNight, true, 31); }},
        {"Mode/challenge2", 256, 144, [](Picture& p) { Landscape(p, kDusk, false, 32); }},
        {"Mode/challenge3", 256, 144, [](Picture& p) { Landscape(p, kDay, true, 33); }},
        {"Mode/net2", 256, 144, [](Picture& p) { Landscape(p, kNight, true, 28); }},
        {"Mode/net4", 256, 144, [](Picture& p) { Landscape(p, kDay, false, 29); }},
        {"Mode/net5", 256, 144, [](Picture& p) { Landscape(p, kNight, false, 30); }},
    };
}

// ---------------------------------------------------------------------------------------------

bool WritePng(const fs::path& path, const Picture& p) {
    // Makes the missing parent directories, such as UI/BG; one that exists already is fine.
    fs::create_directories(path.parent_path());
    const auto bytes = p.Bytes();
    // Four bytes a pixel, so a row is width * 4 bytes. stb returns 0 on failure, which becomes
    // false here.
    return stbi_write_png(path.c_str(), p.width(), p.height(), 4, bytes.data(), p.width() * 4) != 0;
}

// Wraps the text in quotes and puts a backslash before each quote or backslash in it, so a"b is
// written as "a\"b". Other bytes pass through unchanged.
std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) out += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
    return out + "\"";
}

// Packs the atlas's sprites in rows (tallest first), draws them and writes the texture and the
// asset. Rectangles are in texture pixels from the lower left, as the UI reads them.
bool WriteAtlas(const fs::path& out, const std::string& name, std::vector<Sprite> sprites) {
    // Indices are sorted instead of the sprites, so the packing can go by height while the asset
    // still lists them in the order they were added.
    std::vector<size_t> order(sprites.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The stable sort keeps sprites of equal height in the order they were added. Many share a
    // height, and a plain sort could place those differently from one library to another.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sprites[a].h > sprites[b].h; });
    // The sheet's width is fixed and only its height grows. With 2 pixels of padding on both
    // sides, a sprite may be at most 1020 wide.
    const int width = 1024, pad = 2;
    struct Place {
        int x, y;
    };
    std::vector<Place> at(sprites.size());
    // x and y are where the next sprite goes, and row is the tallest height in the current row.
    int x = pad, y = pad, row = 0;
    for (size_t i : order) {
        const Sprite& s = sprites[i];
        // Starts a new row when the sprite and its padding would pass the right edge. Sprites 256
        // wide go to x = 2, 260 and 518; the next would need 776 + 256 + 2 = 1034, so it wraps.
        if (x + s.w + pad > width) x = pad, y += row + pad, row = 0;
        // Stored under the sprite's original index, not its place in the sorted order, because the
        // loops below go through the original list.
        at[i] = {x, y};
        x += s.w + pad;
        row = std::max(row, s.h);
    }
    // The smallest power of two that holds the last row and its padding: 530 pixels of content
    // give a height of 1024.
    int height = 1;
    while (height < y + row + pad) height *= 2;
    Picture sheet(width, height);
    for (size_t i = 0; i < sprites.size(); ++i) {
        // Each sprite gets a picture of its own, so its draw function can count from (0, 0) and a
        // shape that runs past the edge can't mark a neighbour.
        Picture one(sprites[i].w, sprites[i].h);
        sprites[i].draw(one);
        sheet.Blit(one, at[i].x, at[i].y);
    }
    // Serves twice: as the texture's name in the asset, without an extension, and as the path of
    // the file under the output directory.
    const std::string texture = "Atlas/Textures/" + name;
    // The texture is written before the asset, so if it fails no new asset is written that refers
    // to it.
    if (!WritePng(out / (texture + ".png"), sheet)) return false;
    std::ostringstream json;
    json << "{\n \"type\": \"Atlas\",\n \"fields\": {\n  \"SpriteNames\": [";
    for (size_t i = 0; i < sprites.size(); ++i) json << (i ? ", " : "") << Quote(sprites[i].name);
    json << "],\n  \"Sprites\": [\n";
    for (size_t i = 0; i < sprites.size(); ++i) {
        const Sprite& s = sprites[i];
        // Packing counts y from the top while the rectangle is measured from the bottom, so the
        // sprite's lower edge is height - y - h. In a 512 high sheet, a 64 high sprite at y = 2
        // gets 512 - 2 - 64 = 446.
        json << "   {\"name\": " << Quote(s.name) << ", \"texture\": " << Quote(texture) << ", \"rect\": [" << at[i].x
             << ", " << height - at[i].y - s.h << ", " << s.w << ", " << s.h << "]";
        // The key is written only for a sliced frame; a plain picture leaves it out.
        if (s.border[0] || s.border[1] || s.border[2] || s.border[3])
            json << ", \"border\": [" << s.border[0] << ", " << s.border[1] << ", " << s.border[2] << ", "
                 << s.border[3] << "]";
        // JSON allows no comma after the last element, hence the check.
        json << "}" << (i + 1 < sprites.size() ? "," : "") << "\n";
    }
    json << "  ]\n }\n}\n";
    fs::create_directories(out / "Atlas");
    std::ofstream f(out / "Atlas" / (name + ".asset.json"), std::ios::trunc);
    f << json.str();
    // A file that couldn't be opened leaves the stream in a failed state, so that case returns
    // false as well.
    return bool(f);
}

}  // namespace

// Returns 2 for wrong usage, 1 for a failed check or write, and 0 once the whole set is written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vantor_artgen OUT_DIR\n");
        return 2;
    }
    // Checked before anything is queued or written, so a machine without the fonts gets an error
    // and an untouched output directory.
    if (!Bold().ok() || !Cjk().ok()) {
        std::fprintf(stderr, "vantor_artgen: the DejaVu and CJK fonts are needed (fonts-dejavu-core, fonts-wqy-microhei)\n");
        return 1;
    }
    const fs::path out = argv[1];
    // The sprite families.
    Frames();
    // The order of these calls decides the order of sprites within an atlas, and through the
    // packer's tie rule also their places in the texture. Moving a call changes the generated
    // files even if no drawing changes.
    Glyphs();
    Symbols();
    Items();
    Flags();
    OnlineSymbols();
    int sprites = 0;
    for (auto& [name, list] : Atlases()) {
        // Counted anew for each atlas, so a name may appear in two atlases but not twice in one.
        // The test runs before that atlas is written; atlases earlier in name order are already on
        // disk by then.
        std::map<std::string, int> seen;
        for (const Sprite& s : list)
            if (++seen[s.name] > 1) {
                std::fprintf(stderr, "vantor_artgen: sprite %s drawn twice in atlas %s\n", s.name.c_str(), name.c_str());
                return 1;
            }
        sprites += static_cast<int>(list.size());
        if (!WriteAtlas(out, name, list)) {
            std::fprintf(stderr, "vantor_artgen: can't write atlas %s\n", name.c_str());
            return 1;
        }
    }
    int pictures = 0;
    for (const PictureRow& row : Pictures()) {
        // Lives for one turn of the loop, so only one whole picture from this table is held here
        // at a time.
        Picture p(row.w, row.h);
        row.draw(p);
        if (!WritePng(out / (std::string(row.path) + ".png"), p)) {
            std::fprintf(stderr, "vantor_artgen: can't write %s\n", row.path);
            return 1;
        }
        ++pictures;
    }
    // Reached only when all atlases and pictures were written, since each failure above returns
    // first and leaves the stamp as it was. The Atlas directory exists by now because WriteAtlas
    // made it.
    std::ofstream(out / "Atlas" / ".artgen.stamp") << sprites << " sprites, " << pictures << " pictures\n";
    std::printf("vantor_artgen: %d sprites in %zu atlases, %d pictures\n", sprites, Atlases().size(), pictures);
    return 0;
}

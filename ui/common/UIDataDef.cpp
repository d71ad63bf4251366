/*
 * Looks up the sprites, textures and colours that UI screens ask for by meaning. Requests for
 * pictures build a resource name from a fixed text or from a number, enum or string. Sprite names
 * then go to AtlasManager with one of four atlas names, and texture paths go to UResources.
 * Nothing found is stored here, so each call repeats its lookup. The colours are constants, and
 * the one localised text is kept after its first use.
 */
#include "ui/common/UIDataDef.h"

#include "services/resources/UResources.h"
#include "ui/common/Atlas.h"
#include "ui/localization/Localization.h"

#include <cstdio>

namespace GameUI {

namespace {
// Opaque colour from channels already in the 0 to 1 range.
constexpr Engine::Color C(float r, float g, float b) { return {r, g, b, 1.0f}; }
// Opaque colour from channels divided by 256, not 255: 64 becomes 0.25, and 255 becomes about
// 0.996, just short of full.
constexpr Engine::Color C256(float r, float g, float b) { return {r / 256.0f, g / 256.0f, b / 256.0f, 1.0f}; }
Engine::Sprite* UI(const std::string& n) { return AtlasManager::GetSprite(UIDataDef::Atlas_UI_Name, n); }
Engine::Sprite* Icon(const std::string& n) { return AtlasManager::GetSprite(UIDataDef::Atlas_Icon_Name, n); }
Engine::Sprite* Spree(const std::string& n) { return AtlasManager::GetSprite(UIDataDef::Atlas_Spree_Name, n); }
// A resource of another type, reported as std::bad_cast, becomes nullptr. Other exceptions pass
// through to the caller.
Engine::Texture2D* Texture(const std::string& path) {
    try {
        return Vantor::Update::UResources::Load<Engine::Texture2D>(path);
    } catch (const std::bad_cast&) {
        return nullptr;
    }
}
}  // namespace

// The helpers are constexpr and their arguments constant, so these values are set before dynamic
// initialisation starts. Static initialisers in other sources can therefore read them in any
// order.
const Engine::Color UIDataDef::Green = C(0.01f, 0.35f, 0), UIDataDef::LightGreen = C(0.44f, 0.76f, 0.08f),
                    UIDataDef::Brown = C(0.6f, 0.28f, 0), UIDataDef::LightBrown = C(0.68f, 0.43f, 0),
                    UIDataDef::DarkBrown = C(0.36f, 0.19f, 0.01f), UIDataDef::Blue = C(0.12f, 0.44f, 0.58f),
                    UIDataDef::LightBlue = C(0.05f, 0.64f, 0.89f), UIDataDef::DarkBlue = C(0, 0.24f, 0.42f),
                    UIDataDef::Purple = C(0.57f, 0.27f, 0.8f), UIDataDef::Tan = C(0.59f, 0.47f, 0.11f),
                    UIDataDef::RankFirst = C256(229, 192, 102), UIDataDef::RankLast = C256(120, 135, 156),
                    UIDataDef::RankPlayer = C256(63, 75, 85), UIDataDef::RankOther = C256(2, 2, 4),
                    UIDataDef::OnlineName = C256(78, 40, 0), UIDataDef::SelfText = C256(87, 155, 241),
                    UIDataDef::OtherText = C256(174, 188, 211), UIDataDef::RankTypeSelected = C256(40, 65, 97),
                    UIDataDef::RankTypeUnselected = C256(182, 226, 234), UIDataDef::RankBG_Normal = C256(1, 2, 2),
                    UIDataDef::RankBG_Select = C256(61, 75, 83), UIDataDef::StarYellow = C256(248, 207, 110),
                    UIDataDef::StarBlue = C256(18, 79, 123), UIDataDef::OutBlue = C256(90, 165, 223),
                    UIDataDef::OutYello = C256(255, 175, 42), UIDataDef::MotorUnlock = C256(136, 136, 136);

const std::string& UIDataDef::NetMatchItem_Random_Name() {
    // The static local is filled once, so a later change of language does not alter the text. The
    // returned reference stays valid until static destruction.
    static const std::string name = LocalizedUtil::ToLocalized("GAMEUI_UIDATADE");
    return name;
}

// Here `atlas` is the name of one of the helper functions above (UI, Icon or Spree), which decides
// the atlas that is searched. The header has a macro of the same name with one parameter; it is
// undefined there, so this definition does not clash.
#define VANTOR_UI_SPRITE(prop, atlas, sprite) \
    Engine::Sprite* UIDataDef::prop() { return atlas(sprite); }
// Each row needs its partner in the header's list. A row without a declaration does not compile,
// and a declaration without a row fails at link time once it is used.
VANTOR_UI_SPRITE(Sprite_Button_Yellow, UI, "Button_BG_Common_Active")
VANTOR_UI_SPRITE(Sprite_Button_Green, UI, "Button_BG_Common_Normal")
VANTOR_UI_SPRITE(Sprite_Button_Grey, UI, "Button_BG_Common_Disable")
VANTOR_UI_SPRITE(Sprite_Button_Blue, UI, "Button_BG_Common_Blue_45")
VANTOR_UI_SPRITE(Sprite_Frame_BG_Item_Normal, UI, "Frame_BG_TaskInfo_Normal_41")
VANTOR_UI_SPRITE(Sprite_Frame_BG_Item_Selected, UI, "Frame_BG_TaskInfo_Active_40")
VANTOR_UI_SPRITE(Sprite_Frame_BG_HeroItem_Normal, UI, "Frame_BG_Prop_53")
VANTOR_UI_SPRITE(Sprite_Frame_BG_HeroItem_Selected, UI, "Frame_BG_Block_52")
VANTOR_UI_SPRITE(Sprite_Frame_BG_HeroItemName_Normal, UI, "Frame_BG_HeroItemName_Normal")
VANTOR_UI_SPRITE(Sprite_Frame_BG_HeroItemName_Selected, UI, "Frame_BG_HeroItemName_Selected")
VANTOR_UI_SPRITE(Sprite_Frame_BG_TaskTag_Yellow, UI, "Button_Task_Tag_Select")
VANTOR_UI_SPRITE(Sprite_Frame_BG_TaskTag_Blue, UI, "Button_Task_Tag_Normal")
VANTOR_UI_SPRITE(Sprite_Frame_BG_Avatar_Blue, UI, "Frame_BG_Avatar_Blue")
VANTOR_UI_SPRITE(Sprite_Frame_BG_Avatar_Yellow, UI, "Frame_BG_Avatar_Yellow")
VANTOR_UI_SPRITE(Sprite_Text_GXHS, UI, "Text_gxhs")
VANTOR_UI_SPRITE(Sprite_Text_ZJZL, UI, "Text_zjzl")
VANTOR_UI_SPRITE(Sprite_Frame_Sign_Item_Normal, UI, "Frame_Sign_Item_Normal")
VANTOR_UI_SPRITE(Sprite_Frame_Sign_Item_Current, UI, "Frame_Sign_Item_Current")
VANTOR_UI_SPRITE(Sprite_Frame_BG_Sign_Item_Normal, UI, "Frame_BG_Sign_Item_Normal")
VANTOR_UI_SPRITE(Sprite_Frame_BG_Sign_Item_Current, UI, "Frame_BG_Sign_Item_Current")
VANTOR_UI_SPRITE(Sprite_Frame_BG_Sign_Item_Already, UI, "Frame_BG_Sign_Item_Already")
VANTOR_UI_SPRITE(Sprite_Frame_Chapter_Item_Blue, UI, "Frame_Chapter_Item_Blue")
VANTOR_UI_SPRITE(Sprite_Frame_Chapter_Item_Purple, UI, "Frame_Chapter_Item_Purple")
VANTOR_UI_SPRITE(Sprite_Frame_BG_Chapter_Item_Blue, UI, "Frame_BG_Chapter_Item_Blue")
VANTOR_UI_SPRITE(Sprite_Frame_BG_Chapter_Item_Purple, UI, "Frame_BG_Chapter_Item_Purple")
VANTOR_UI_SPRITE(Sprite_Frame_Top_Chapter_Item_Blue, UI, "Frame_Top_Chapter_Item_Blue")
VANTOR_UI_SPRITE(Sprite_Frame_Top_Chapter_Item_Purple, UI, "Frame_Top_Chapter_Item_Purple")
VANTOR_UI_SPRITE(Sprite_Frame_BG_Championship_Title_Yellow, UI, "Frame_BG_Championship_Title_Yellow")
VANTOR_UI_SPRITE(Sprite_Frame_BG_Championship_Title_Green, UI, "Frame_BG_Championship_Title_Green")
VANTOR_UI_SPRITE(Sprite_Frame_Championship_Rank_Normal, UI, "Frame_Championship_Rank_Normal")
VANTOR_UI_SPRITE(Sprite_Frame_Championship_Rank_Selected, UI, "Frame_Championship_Rank_Selected")
VANTOR_UI_SPRITE(Sprite_Frame_BG_NetMatch_PlayerItem_Normal, UI, "Frame_BG_NetMatch_PlayerItem")
VANTOR_UI_SPRITE(Sprite_Frame_BG_NetMatch_PlayerItem_Selected, UI, "Frame_BG_NetMatch_PlayerItem_Selected")
VANTOR_UI_SPRITE(Sprite_Btn_Close, Spree, "Btn_Close")
VANTOR_UI_SPRITE(Sprite_Btn_Close_Blurry, Spree, "Btn_Close_Blurry")
VANTOR_UI_SPRITE(Sprite_Icon_Case_Close, Icon, "Icon_Treasure_Closed")
VANTOR_UI_SPRITE(Sprite_Icon_Case_Open, Icon, "Icon_Treasure_open")
#undef VANTOR_UI_SPRITE

Engine::Sprite* UIDataDef::GetNumPic(int num, NumPicType type) {
    const std::string n = std::to_string(num);
    // The type only changes the prefix: 7 gives "Text_White_7", "Text_7" or "Text_WhiteB_7". The
    // number itself is not checked, so 12 asks for a single sprite whose name ends in 12 and is
    // not split into digits.
    switch (type) {
        case NumPicType::White: return UI("Text_White_" + n);
        case NumPicType::Yellow: return UI("Text_" + n);
        case NumPicType::WhiteWithBlackOutline: return UI("Text_WhiteB_" + n);
    }
    // Reached only when the type holds a value outside the enumerators.
    return nullptr;
}

// The rank goes into the name unchecked: 1 asks for "Icon_Rank_1".
Engine::Sprite* UIDataDef::GetRankMedal(int num) { return UI("Icon_Rank_" + std::to_string(num)); }
Engine::Sprite* UIDataDef::Get_RankBG_Icon(bool isSelect) {
    return UI(isSelect ? "Button_BG_Common_46" : "Button_BG_Common_Blue");
}
Engine::Sprite* UIDataDef::Get_Bike_Rank_Icon(GameClient::BikeRank rank) {
    using GameClient::BikeRank;
    // The starting value covers a rank outside the enumerators, for instance one cast from stored
    // data, which then shows as grade D.
    const char* name = "D";
    switch (rank) {
        case BikeRank::D: name = "D"; break;
        case BikeRank::C: name = "C"; break;
        case BikeRank::B: name = "B"; break;
        case BikeRank::A: name = "A"; break;
        case BikeRank::S: name = "S"; break;
        case BikeRank::R: name = "R"; break;
    }
    return AtlasManager::GetLocalizedSprite(Atlas_UI_Name, std::string("Icon_Motor_Grade_") + name);
}
Engine::Sprite* UIDataDef::Get_Hero_Show_Icon(int id) { return Icon("Icon_Hero_Large_" + std::to_string(id)); }
Engine::Sprite* UIDataDef::Get_Player_Avatar(const char* index) {
    // The pointer is tested before its first character is read, so nullptr and "" both lead to
    // "Icon_Avatar_1".
    return Icon(std::string("Icon_Avatar_") + (index && *index ? index : "1"));
}
// An index without a picture falls back to portrait 0. The result can still be null if that lookup
// finds nothing either.
Engine::Sprite* UIDataDef::GetPortrait(int index) {
    if (Engine::Sprite* s = Icon("Icon_Portrait_" + std::to_string(index))) return s;
    return Icon("Icon_Portrait_0");
}
Engine::Sprite* UIDataDef::GetCountryOrRegionFlag(RegionEnum region) {
    return AtlasManager::GetSprite(Atlas_Flag_Name, std::to_string(static_cast<int>(region)) + "--" +
                                                        std::string(GameClient::RegionName(region)));
}
Engine::Sprite* UIDataDef::GetSpreeTitle(int paycode) { return Spree("Spree_Title_" + std::to_string(paycode)); }
// A paycode without its own description shows that of paycode 3. GetSpreeTitle has no such
// fallback, so the two can differ for the same code.
Engine::Sprite* UIDataDef::GetSpreeDesc(int paycode) {
    if (Engine::Sprite* s = Spree("Spree_Desc_" + std::to_string(paycode))) return s;
    return Spree("Spree_Desc_3");
}
Engine::Texture2D* UIDataDef::GetModeTexture(GameClient::GameMode mode) {
    using GameClient::GameMode;
    // A mode outside the enumerators keeps "None" and so loads "Mode/None". A new game mode needs
    // its own case below, or it ends up with that picture too.
    const char* name = "None";
    switch (mode) {
        case GameMode::None: name = "None"; break;
        case GameMode::Racing: name = "Racing"; break;
        case GameMode::Elimination: name = "Elimination"; break;
        case GameMode::Timing: name = "Timing"; break;
        case GameMode::RacingProp: name = "RacingProp"; break;
        case GameMode::EliminationProp: name = "EliminationProp"; break;
    }
    return GetModeLinTexture(name);
}
// The view is copied into a std::string first, because the path is joined with + and the text
// behind a view need not end in a null character.
Engine::Texture2D* UIDataDef::GetModeLinTexture(std::string_view mode) { return Texture("Mode/" + std::string(mode)); }
Engine::Texture2D* UIDataDef::ChampionshipDefaultImg() { return Texture("Mode/net1"); }

// Keeps the low 24 bits as six upper-case digits with leading zeros: 255 gives "0000FF" and -1
// gives "FFFFFF".
std::string UIDataDef::DecimalToHex24(int num) {
    char buf[8];
    // The mask limits the output to six digits, so with the closing null it fits the eight bytes.
    // The cast gives %X the unsigned argument it expects.
    std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(num) & 0xFFFFFFu);
    return buf;
}
// Keeps the low 8 bits as two digits: 5 gives "05", and 300 (0x12C) gives "2C". Larger values wrap
// and are not clamped.
std::string UIDataDef::DecimalToHex8(int num) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned>(num) & 0xFFu);
    return buf;
}

}  // namespace GameUI

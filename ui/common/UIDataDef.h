/*
 * Declares static accessors through which UI code gets pictures and colours without spelling out
 * atlas or sprite names. Fixed pictures have an accessor without arguments, while numbered or
 * graded ones take the value that completes the name. Returned pointers may be null where a lookup
 * has no result, so callers should test them before use. A separate struct holds plain resource
 * paths, which the caller loads itself.
 */
#pragma once
// The shared catalogue of sprite names, textures and colours of the boards.
#include "client/GameMode.h"
#include "client/RegionEnum.h"
#include "client/records/ModBike.h"
#include "engine/math/Color.h"
#include "engine/ui/Assets.h"

#include <string>
#include <string_view>

namespace GameUI {

// Selects the name prefix of a digit sprite in GetNumPic; the numeric value is not part of the
// sprite name.
enum class NumPicType { White = 0, Yellow = 1, WhiteWithBlackOutline = 2 };

// All members are static and the class holds no changing state, so no instance is needed.
class UIDataDef {
public:
    // Atlas names as passed to AtlasManager. Being constexpr members they are implicitly inline
    // and need no definition in the source file.
    static constexpr const char* Atlas_UI_Name = "UI";
    static constexpr const char* Atlas_Icon_Name = "Icon";
    static constexpr const char* Atlas_Flag_Name = "Flag";
    static constexpr const char* Atlas_Spree_Name = "Spree";

    // The localised text of "GAMEUI_UIDATADE", taken on first use.
    static const std::string& NetMatchItem_Random_Name();

    // Only declared here; the values are in the source file, so changing a shade does not
    // recompile the users of this header. For the same reason other sources cannot use them in
    // constant expressions.
    static const Engine::Color Green, LightGreen, Brown, LightBrown, DarkBrown, Blue, LightBlue, DarkBlue, Purple, Tan,
        RankFirst, RankLast, RankPlayer, RankOther, OnlineName, SelfText, OtherText, RankTypeSelected,
        RankTypeUnselected, RankBG_Normal, RankBG_Select, StarYellow, StarBlue, OutBlue, OutYello, MotorUnlock;

// Expands to a declaration only. The sprite name and atlas of each entry are given by the matching
// row in the source file.
#define VANTOR_UI_SPRITE(prop) static Engine::Sprite* prop();
    VANTOR_UI_SPRITE(Sprite_Button_Yellow)
    VANTOR_UI_SPRITE(Sprite_Button_Green)
    VANTOR_UI_SPRITE(Sprite_Button_Grey)
    VANTOR_UI_SPRITE(Sprite_Button_Blue)
    VANTOR_UI_SPRITE(Sprite_Frame_BG_Item_Normal)
    VANTOR_UI_SPRITE(Sprite_Frame_BG_Item_Selected)
    VANTOR_UI_SPRITE(Sprite_Frame_BG_HeroItem_Normal)
    VANTOR_UI_SPRITE(Sprite_Frame_BG_HeroItem_Selected)
    VANTOR_UI_SPRITE(Sprite_Frame_BG_HeroItemName_Normal)
    VANTOR_UI_SPRITE(Sprite_Frame_BG_HeroItemName_Selected)
    VANTOR_UI_SPRITE(Sprite_Frame_BG_TaskTag_Yellow)
    VANTOR_UI_SPRITE(Sprite_Frame_BG_TaskTag_Blue)
    VANTOR_UI_SPRITE(Sprite_Frame_BG_Avatar_Blue)
    VANTOR_UI_SPRITE(Sprite_Frame_BG_Avatar_Yellow)
    VANTOR_UI_SPRITE(Sprite_Text_GXHS)
    VANTOR_UI_SPRITE(Sprite_Text_ZJZL)
    VANTOR_UI_SPRITE(Sprite_Frame_Sign_Item_Normal)
    VANTOR_UI_SPRITE(Sprite_Frame_Sign_Item_Current)
    VANTOR_UI_SPRITE(Sprite_Frame_BG_Sign_Item_Normal)
    VANTOR_UI_SPRITE(Sprite_Frame_BG_Sign_Item_Current)
    VANTOR_UI_SPRITE(Sprite_Frame_BG_Sign_Item_Already)
    VANTOR_UI_SPRITE(Sprite_Frame_Chapter_Item_Blue)
    VANTOR_UI_SPRITE(Sprite_Frame_Chapter_Item_Purple)
    VANTOR_UI_SPRITE(Sprite_Frame_BG_Chapter_Item_Blue)
    VANTOR_UI_SPRITE(Sprite_Frame_BG_Chapter_Item_Purple)
    VANTOR_UI_SPRITE(Sprite_Frame_Top_Chapter_Item_Blue)
    VANTOR_UI_SPRITE(Sprite_Frame_Top_Chapter_Item_Purple)
    VANTOR_UI_SPRITE(Sprite_Frame_BG_Championship_Title_Yellow)
    VANTOR_UI_SPRITE(Sprite_Frame_BG_Championship_Title_Green)
    VANTOR_UI_SPRITE(Sprite_Frame_Championship_Rank_Normal)
    VANTOR_UI_SPRITE(Sprite_Frame_Championship_Rank_Selected)
    VANTOR_UI_SPRITE(Sprite_Frame_BG_NetMatch_PlayerItem_Normal)
    VANTOR_UI_SPRITE(Sprite_Frame_BG_NetMatch_PlayerItem_Selected)
    VANTOR_UI_SPRITE(Sprite_Btn_Close)
    VANTOR_UI_SPRITE(Sprite_Btn_Close_Blurry)
    VANTOR_UI_SPRITE(Sprite_Icon_Case_Close)
    VANTOR_UI_SPRITE(Sprite_Icon_Case_Open)
#undef VANTOR_UI_SPRITE

    static Engine::Sprite* GetNumPic(int num, NumPicType type);
    // The sprite "Icon_Rank_" plus the number, with no fallback for a rank that has no medal.
    static Engine::Sprite* GetRankMedal(int num);
    // Background of a rank entry, one sprite for the selected state and one for the rest.
    static Engine::Sprite* Get_RankBG_Icon(bool isSelect);
    // "Icon_Motor_Grade_" and the grade's member name ("A", "S", ...), the language's variant first.
    static Engine::Sprite* Get_Bike_Rank_Icon(GameClient::BikeRank rank);
    // The sprite "Icon_Hero_Large_" plus the id, with no fallback.
    static Engine::Sprite* Get_Hero_Show_Icon(int id);
    // Empty (or none) uses avatar "1".
    static Engine::Sprite* Get_Player_Avatar(const char* index);
    // Falls back to portrait 0 when the index has no sprite.
    static Engine::Sprite* GetPortrait(int index);
    // The region's number, "--" and its member name ("156--CN").
    static Engine::Sprite* GetCountryOrRegionFlag(RegionEnum region);
    // The sprite "Spree_Title_" plus the paycode, with no fallback.
    static Engine::Sprite* GetSpreeTitle(int paycode);
    // The sprite "Spree_Desc_" plus the paycode, or that of paycode 3 when it is missing.
    static Engine::Sprite* GetSpreeDesc(int paycode);
    // "Mode/" and the game mode's member name ("Mode/Racing").
    static Engine::Texture2D* GetModeTexture(GameClient::GameMode mode);
    // Takes the mode's name as text and puts "Mode/" in front, so it also serves names that have
    // no GameMode member. Null if the resource is not a texture.
    static Engine::Texture2D* GetModeLinTexture(std::string_view mode);
    // The fixed texture "Mode/net1".
    static Engine::Texture2D* ChampionshipDefaultImg();
    // Six hexadecimal digits without a leading "#"; bits above the low 24 are dropped.
    static std::string DecimalToHex24(int num);
    // Two hexadecimal digits, enough for one colour channel; bits above the low 8 are dropped.
    static std::string DecimalToHex8(int num);
};

}  // namespace GameUI

// Paths of shared UI resources.
struct UICommonItem {
    // These are only strings: naming one loads nothing, and a wrong path shows up only when the
    // resource is requested.
    static constexpr const char* TEMP_BG = "UI/BG/TempBG";
    static constexpr const char* LEVLE_BG = "UI/BG/LevelBG";
    static constexpr const char* BG = "UI/BG/BG";
    static constexpr const char* TOP_BOARD = "UI/Board/Common/TopBoard";
    static constexpr const char* TOP_BOARD_BACK = "UI/Board/Common/TopBoardBack";
    static constexpr const char* MENU_BACKGROUND = "UI/Board/Common/MenuBGBoard";
    static constexpr const char* DIALOG_BLACKBG_NOCLICK = "UI/Dialog/DialogBlackBG";
};

/*
 * Turns SfxType values into their names and back, both by scanning one constant table from the
 * front.
 */
#include "foundation/audio/SfxType.h"

#include <array>
#include <utility>

namespace {

// The # operator takes the text from the enumerator itself, so renaming a member also changes the
// path ClipPath builds.
#define VANTOR_SFX(name) std::pair<SfxType, std::string_view>{SfxType::name, #name}
// A new SfxType member needs an entry here too; without one its name is empty and ClipPath gives
// the bare folder.
constexpr std::array kNames = {
    VANTOR_SFX(SFX_Btn),          VANTOR_SFX(SFX_Buy),
    VANTOR_SFX(SFX_Upgrade),      VANTOR_SFX(SFX_StarUp),
    VANTOR_SFX(SFX_Equip),        VANTOR_SFX(SFX_Blink),
    VANTOR_SFX(SFX_Btn_Back),     VANTOR_SFX(SFX_Btn_Selected),
    VANTOR_SFX(SFX_Scorll_view),  VANTOR_SFX(sfx_menu_upgrade),
    VANTOR_SFX(sfx_exp_up),       VANTOR_SFX(SFX_ChangeBike),
    VANTOR_SFX(sfx_menu_start_race), VANTOR_SFX(SFX_GetCoin),
    VANTOR_SFX(SFX_GetProp),      VANTOR_SFX(SFX_CountDown),
    VANTOR_SFX(SFX_CountDown_Go), VANTOR_SFX(SFX_Win),
    VANTOR_SFX(SFX_Lose),         VANTOR_SFX(SFX_Countdown_Elimination),
    VANTOR_SFX(SFX_Countdown_Elimination_Over), VANTOR_SFX(SFX_Over_Star),
    VANTOR_SFX(SFX_Open),         VANTOR_SFX(SFX_Cant),
};
#undef VANTOR_SFX

}  // namespace

std::string_view SfxTypeName(SfxType type) {
    for (const auto& [t, n] : kNames)
        if (t == type) return n;
    return {};
}

std::optional<SfxType> SfxTypeFromName(std::string_view name) {
    // The match is exact, case included: "sfx_exp_up" is found, "SFX_exp_up" is not.
    for (const auto& [t, n] : kNames)
        if (n == name) return t;
    return std::nullopt;
}

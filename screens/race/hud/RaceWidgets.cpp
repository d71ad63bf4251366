/*
 * Turns pointer events into race input and race values into widget visuals. Steering and drift
 * presses write the turn flags of the shared touch source, while boost and prop presses go to the
 * current bike. Presses pass RaceButtonsLive first, but the OnDisable handlers skip it so that a
 * held side is still released. The time text and knock-out counter just show what their callers
 * hand them.
 */
#include "screens/race/hud/RaceWidgets.h"

#include <cmath>

#include "client/Client.h"
#include "client/ModIcon.h"
#include "engine/core/Time.h"
#include "foundation/util/FastIntToString.h"
#include "engine/render/ParticleSystem.h"
#include "race/bike/BikeControl.h"
#include "race/bike/BikeManager.h"
#include "race/combat/BikeProp.h"
#include "race/game/GameModeBase.h"
#include "race/input/BikeInput.h"
#include "race/input/BikeInputSources.h"
#include "screens/race/hud/GamePlayBoard.h"

namespace Game {

bool RaceButtonsLive() {
    const GameModeBase* mode = GameModeBase::Ins();
    return mode && mode->State == GameState::Gaming;
}

namespace {

// Null when there is no touch source, so callers check the result before using it.
BikeInput* TouchInput() {
    BikeInputTouch* touch = BikeInputTouch::Ins();
    return touch ? touch->Input() : nullptr;
}

// Steering flags of the touch source: left wins when both are held.
void SetTurn(bool left, bool held) {
    // The conditional yields the flag itself, so one assignment serves both sides; without a touch
    // source nothing happens.
    if (BikeInputTouch* touch = BikeInputTouch::Ins()) (left ? touch->TurnLeft : touch->TurnRight) = held;
}

}  // namespace

// ---- steering ----

void BtnTurnBase::Hold(bool held) {
    // held_ records that this button set the flag, which OnDisable relies on to know whether there
    // is anything to release.
    held_ = held;
    if (Engine::GameObject* fx = onDownEffect.get()) fx->SetActive(held);
    SetTurn(Left(), held);
}

void BtnTurnBase::OnPointerDown(Engine::PointerEventData&) {
    if (RaceButtonsLive()) Hold(true);
}

void BtnTurnBase::OnPointerUp(Engine::PointerEventData&) {
    if (RaceButtonsLive()) Hold(false);
}

void BtnTurnBase::OnDisable() {
    // No gate here, since the button can vanish while the state is not Gaming. The held_ test
    // keeps an unpressed button from clearing a flag that the drift button of the same side may
    // have set.
    if (held_) Hold(false);
}

void BtnDriftWithDirection::OnPointerDown(Engine::PointerEventData&) {
    if (!RaceButtonsLive()) return;
    if (BikeInput* in = TouchInput()) in->OnDrift();
    // The opposite side is cleared first because left wins when both flags are set: a right drift
    // with left still held would otherwise steer left.
    SetTurn(!isLeft, false);
    SetTurn(isLeft, true);
    held_ = true;
}

void BtnDriftWithDirection::OnPointerUp(Engine::PointerEventData&) {
    if (!RaceButtonsLive()) return;
    SetTurn(isLeft, false);
    held_ = false;
}

void BtnDriftWithDirection::OnDisable() {
    if (!held_) return;
    SetTurn(isLeft, false);
    held_ = false;
}

void BtnNitrogen::Start() {
    // The glow instance is looked up once, here; if it does not exist yet, effect stays null and
    // Update does nothing.
    Engine::GameObject* glow = Effect ? Effect->ins.get() : nullptr;
    effect = glow ? glow->GetComponent<FadeEffectGroup>() : nullptr;
    FadeEffectGroup* group = effect.get();
    if (!group || group->Effects.empty()) return;
    if (FadeEffectBase* first = group->Effects.front().get())
        if (auto* ps = first->GetComponent<Engine::ParticleSystem>()) ps->Clear(true);
}

void BtnNitrogen::Update() {
    FadeEffectGroup* group = effect.get();
    BikeManager* bm = BikeManager::Ins();
    BikeBase* bike = bm ? bm->CurrentBike() : nullptr;
    if (!group || !bike) return;
    const BikeControl* control = bike->bikeControl();
    if (!control) return;
    // The comparison is exact, so a tank even slightly below its maximum fades the glow out.
    if (control->BoostingEnergy() == control->BoostingEnergyMax) group->FadeIn(0);
    else group->FadeOut(0);
}

void BtnNitrogen::OnPointerDown(Engine::PointerEventData&) {
    if (!RaceButtonsLive()) return;
    BikeManager* bm = BikeManager::Ins();
    BikeBase* bike = bm ? bm->CurrentBike() : nullptr;
    // Boost goes through the current bike's own input, unlike drift, which uses the input of the
    // touch source.
    if (BikeInput* in = bike ? bike->bikeInput() : nullptr) in->OnBoost();
}

// ---- the picked-up prop ----

void BtnGameProp::SetProp(GameClient::PropType type) {
    PropType = type;
    const bool show = type != GameClient::PropType::None;
    gameObject()->SetActive(show);
    Engine::Image* icon = Icon.get();
    if (!icon) return;
    icon->gameObject()->SetActive(show);
    if (!show) return;
    GameClient::ModProp* props = GameClient::Client::Ins ? GameClient::Client::Prop() : nullptr;
    GameClient::PropDataPtr row = props ? props->GetDataByType(type) : nullptr;
    // If the row or its icon is missing, the image keeps the sprite it had.
    if (row && row->Icon) icon->SetSprite(dynamic_cast<Engine::Sprite*>(row->Icon->Sprite()));
}

void BtnGameProp::OnClick() {
    // Clicks can still arrive while the time scale is zero, so a stopped clock is checked
    // separately from the race state.
    if (Engine::Time::timeScale() == 0.0f || !RaceButtonsLive()) return;
    BikeManager* bm = BikeManager::Ins();
    BikeBase* bike = bm ? bm->CurrentBike() : nullptr;
    BikeProp* prop = bike ? bike->bikeProp() : nullptr;
    // A refused use leaves the icon visible. A successful one hides only the icon; the button
    // object and PropType stay until the next SetProp.
    if (prop && prop->Use(0))
        if (Engine::Image* icon = Icon.get()) icon->gameObject()->SetActive(false);
}

void BtnGameProp::OnEnable() {
    // Once the board is Inited, enabling keeps the current prop, so the activation inside SetProp
    // does not empty the button again.
    if (!GameUI::GamePlayBoard::Inited) SetProp(GameClient::PropType::None);
}

// ---- race time ----

std::string UIRaceTime::Format(float time) {
    // The parts are cut, not rounded: 125.25 gives 2 minutes, 5 seconds from the remainder 5.25,
    // and 250 from the fraction 0.25, so "2:5.250".
    const int minutes = static_cast<int>(time / 60.0f);
    const int seconds = static_cast<int>(std::fmod(time, 60.0f));
    const int millis = static_cast<int>((time - static_cast<float>(static_cast<int>(time))) * 1000.0f);
    return FastIntToString::ToStringFast(minutes) + ":" + FastIntToString::ToStringFast(seconds) + "." +
           std::to_string(millis);
}

void UIRaceTime::SetTime(float time) {
    if (Engine::Text* t = raceTime.get()) t->SetText(Format(time));
}

void UIRaceTime::SetColor(Engine::Color color) {
    if (Engine::Text* t = raceTime.get()) t->SetColor(color);
}

Engine::Color UIRaceTime::color() const {
    const Engine::Text* t = raceTime.get();
    // White stands in when no text is attached, so callers get a usable colour.
    return t ? t->color() : Engine::Color::white();
}

// ---- knock-outs ----

void KillEnermyTip::SetCount(int i) {
    // Num is stored even when there is no text to show it; the size tags draw the number larger
    // than its label.
    Num = i;
    if (Engine::Text* t = Count.get()) t->SetText("<size=130>K.O. x</size><size=160>" + std::to_string(i) + "</size>");
}

void KillEnermyTip::PlayForward() {
    for (auto& tw : Tweeners)
        if (GameUI::UITweener* t = tw.get()) t->PlayForward();
}

void KillEnermyTip::Reset() {
    for (auto& tw : Tweeners)
        if (GameUI::UITweener* t = tw.get()) t->ResetToBeginning();
}

}  // namespace Game

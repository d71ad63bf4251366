/*
 * Floats a label with the rank over a bike and keeps it in place on screen. SetBike collects the
 * bike's state, head and name, and ShowHud then spawns the label from them, so SetBike has to run
 * first for the label to get its name. After that two things work side by side: the follower moves
 * the label after the frame's updates, while DisplayHud shows or hides the rank by race phase.
 * Disabling DisplayHud gives the label up.
 */
#include "race/hud/BikeLabels.h"

#include <cmath>

#include "client/records/PlayerInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderBackend.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "race/bike/BikeBase.h"
#include "race/game/RaceManager.h"
#include "race/game/RacerInfo.h"
#include "race/RaceSeams.h"
#include "race/rider/BikeDriverModel.h"

namespace Game {

using Engine::GameObject;
using Engine::Vector3;

// ---- UIFollowTarget ----

bool UIFollowTarget::Visible(Vector3 p, float farClip) {
    // Viewport x and y run from 0 to 1 across the view and z is the distance ahead. With a far
    // plane of 100, (0.5, 0.5, 20) passes, while (0.5, 0.5, -3) fails although its x and y look
    // fine.
    return p.z > 0 && p.x > 0 && p.x < 1 && p.y > 0 && p.y < 1 && p.z < farClip;
}

void UIFollowTarget::Start() {
    gameCamera = Engine::Camera::main();
    // A camera already assigned to the field is kept when the UI layer supplies none.
    if (Engine::Camera* ui = RaceSeams::UICamera()) uiCamera = ui;
}

void UIFollowTarget::LateUpdate() {
    // A label is only seen in a drawn frame; headless, Follow() places it when someone asks.
    if (Engine::RenderSystem::rendersFrames()) Follow();
}

void UIFollowTarget::Follow() {
    Engine::Transform* t = target.get();
    if (!t) return;
    Engine::Camera* game = gameCamera.get();
    if (!game) {
        // The game camera was missing at Start or has gone since. It is looked up again here, and
        // the label is placed at the next call.
        gameCamera = Engine::Camera::main();
        return;
    }
    const Vector3 p = game->WorldToViewportPoint(t->position());
    if (Visible(p, game->farClipPlane()) || !disableIfInvisible) {
        if (GameObject* hide = goHide.get()) hide->SetActive(true);
        Vector3 local;
        if (Engine::Camera* ui = uiCamera.get()) {
            transform()->SetPosition(ui->ViewportToWorldPoint(p));
            local = transform()->localPosition();
        } else {
            // A UI drawn without a camera (over the screen): the same point of the parent's box.
            const Engine::RectTransform* parent =
                transform()->parent() ? transform()->parent()->gameObject()->GetComponent<Engine::RectTransform>() : nullptr;
            // With no RectTransform above it, the whole screen serves as the box. In a box with x
            // -400 and width 800, a p.x of 0.75 gives -400 + 600 = 200.
            const Engine::Rect box = parent ? parent->rect()
                                            : Engine::Rect(0, 0, static_cast<float>(Engine::Screen::width()),
                                                           static_cast<float>(Engine::Screen::height()));
            local = {box.x + p.x * box.width, box.y + p.y * box.height, 0};
        }
        // Floor rounds downwards for negative values too, so -10.3 becomes -11. The z of 0 drops
        // the depth that came along from the viewport point.
        transform()->SetLocalPosition({std::floor(local.x), std::floor(local.y), 0});
    } else if (GameObject* hide = goHide.get()) {
        hide->SetActive(false);
    }
}

// ---- HUDText ----

HUDText* HUDText::Spawn(const GameObject& labelTemplate, Engine::Transform* target, const std::string& text) {
    IHudLabelPool* pool = RaceSeams::HudLabelPool();
    GameObject* label = pool ? pool->Spawn(labelTemplate) : Engine::Instantiate(&labelTemplate);
    HUDText* hud = label ? label->GetComponent<HUDText>() : nullptr;
    if (!hud) return nullptr;
    if (UIFollowTarget* follow = hud->followTargetCom.get()) follow->target = target;
    // A name from another player is shown as given, markup and all.
    if (Engine::Text* name = hud->NameText.get()) name->SetPlainText(text);
    return hud;
}

void HUDText::SetRank(int rank) {
    // _preRank starts at -1, so the first rank from 0 up always gets written.
    if (rank == _preRank) return;
    _preRank = rank;
    if (Engine::Text* t = RankText.get()) t->SetText(std::to_string(rank));
}

void HUDText::SetRankArrow(bool isSelf) {
    Engine::Image* arrow = RankArrow.get();
    const size_t i = isSelf ? 0 : 1;
    if (arrow && i < RankArrowSprite.size()) arrow->SetSprite(RankArrowSprite[i].get());
}

void HUDText::SetRankActive(bool show) {
    if (Engine::Transform* r = Rank.get()) r->gameObject()->SetActive(show);
}

void HUDText::SetNameActive(bool show) {
    if (Engine::Text* t = NameText.get()) t->gameObject()->SetActive(show);
}

// ---- DisplayHud ----

void DisplayHud::SetBike(BikeBase* bike) {
    if (!bike) return;
    Bike = bike->bikeState();
    Engine::Transform* head = nullptr;
    if (GameObject* rider = bike->RiderModel())
        if (auto* model = rider->GetComponentInChildren<BikeDriverModel>(true)) head = model->HeadPoint.get();
    Target = head;
    // A label that is already up is aimed at the new head at once. With no rider the target is
    // null, and Follow then leaves the label where it is.
    if (HUDText* label = hud.get())
        if (UIFollowTarget* follow = label->followTargetCom.get()) follow->target = Target;
    if (bike->info) bikeName = bike->info->DisplayName();
}

void DisplayHud::ShowHud() {
    const auto* labelTemplate = Engine::Resources::Load<GameObject>(LabelTemplate);
    if (!labelTemplate) return;
    hud = HUDText::Spawn(*labelTemplate, Target.get(), bikeName);
    if (HUDText* label = hud.get()) label->SetNameActive(false);
}

// Works only on a label that exists, so a call before ShowHud has no effect.
void DisplayHud::SetIsSelf(bool isSelf) {
    if (HUDText* label = hud.get()) label->SetRankArrow(isSelf);
}

void DisplayHud::Update() {
    HUDText* label = hud.get();
    if (!label) {
        // ShowHud does not enable the component again, so a label spawned after this point is not
        // updated until someone does.
        SetEnabled(false);
        return;
    }
    // Only even frames do the work, so a phase or rank change can show one frame late.
    if (Engine::Time::frameCount() % 2 != 0) return;
    const RaceManager* race = RaceManager::Ins();
    // Without a race manager the phase counts as Waiting, which hides the rank.
    const GamePhase phase = race ? race->GamePhase() : GamePhase::Waiting;
    if (phase == GamePhase::Gaming || phase == GamePhase::Over) {
        label->SetRankActive(true);
        label->SetNameActive(false);
        const BikeState* state = Bike.get();
        if (const RacerInfo* racer = state ? state->racerInfo() : nullptr) label->SetRank(racer->Rank());
    } else {
        label->SetRankActive(false);
        label->SetNameActive(false);
    }
}

void DisplayHud::OnDisable() {
    HUDText* label = hud.get();
    if (!label) return;
    GameObject& g = *label->gameObject();
    // Ownership is asked per label: one instantiated while no pool was installed is destroyed,
    // even if a pool exists by now.
    if (IHudLabelPool* pool = RaceSeams::HudLabelPool(); pool && pool->Owns(g))
        pool->Despawn(g);
    else
        Engine::Destroy(&g);
}

}  // namespace Game

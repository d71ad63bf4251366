#pragma once
// The name-and-rank label that floats over every bike: `UIFollowTarget` keeps a UI object over a
// world point, `HUDText` is the label, `DisplayHud` the bike's part that owns one.
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/render/Camera.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Graphic.h"
#include "race/bike/BikeState.h"

namespace Game {

class BikeBase;

// Places its object over `target` as the game camera sees it, snapped to whole units: through the UI
// camera, or (a UI drawn over the screen without one) at that point of its parent's box. It follows
// in every rendered frame; where no frame is rendered (headless) only when Follow() is called.
class UIFollowTarget : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(UIFollowTarget, Engine::MonoBehaviour, "Game.UIFollowTarget")
public:
    Engine::Ref<Engine::Transform> target;
    Engine::Ref<Engine::GameObject> goHide;  // hidden while the target is off screen
    bool disableIfInvisible = true;
    Engine::Ref<Engine::Camera> gameCamera, uiCamera;

    // Strictly inside the viewport, in front of the camera and nearer than its far plane.
    static bool Visible(Engine::Vector3 viewport, float farClip);
    void Start() override;
    void LateUpdate() override;
    // Places the label now (LateUpdate's work).
    void Follow();
    static void Reflect(Engine::TypeBuilder<UIFollowTarget>& t) {
        t.Field("target", &UIFollowTarget::target).Field("goHide", &UIFollowTarget::goHide)
            .Field("disableIfInvisible", &UIFollowTarget::disableIfInvisible)
            .Field("gameCamera", &UIFollowTarget::gameCamera).Field("uiCamera", &UIFollowTarget::uiCamera);
    }
};

class HUDText : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(HUDText, Engine::MonoBehaviour, "Game.HUDText")
public:
    Engine::Ref<UIFollowTarget> followTargetCom;
    Engine::Ref<Engine::Text> NameText, RankText;
    Engine::Ref<Engine::Image> RankArrow;
    Engine::Ref<Engine::Transform> Rank;
    std::vector<Engine::Ref<Engine::Sprite>> RankArrowSprite;  // 0: the player's own bike, 1: the others

    // A label from the HUD layer's pool following target with that name; null without a HUDText.
    static HUDText* Spawn(const Engine::GameObject& labelTemplate, Engine::Transform* target, const std::string& text);
    // Rewrites the rank text only when the rank changed.
    void SetRank(int rank);
    void SetRankArrow(bool isSelf);
    void SetRankActive(bool show);
    void SetNameActive(bool show);
    int preRank() const { return _preRank; }

    static void Reflect(Engine::TypeBuilder<HUDText>& t) {
        t.Field("followTargetCom", &HUDText::followTargetCom).Field("NameText", &HUDText::NameText)
            .Field("RankText", &HUDText::RankText).Field("RankArrow", &HUDText::RankArrow).Field("Rank", &HUDText::Rank)
            .Field("RankArrowSprite", &HUDText::RankArrowSprite);
    }

private:
    int _preRank = -1;
};

class DisplayHud : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(DisplayHud, Engine::MonoBehaviour, "Game.DisplayHud")
public:
    static constexpr const char* LabelTemplate = "UI/Hud/HUD";
    Engine::Ref<Engine::Transform> Target;  // the rider's head
    Engine::Ref<BikeState> Bike;
    Engine::Ref<HUDText> hud;
    std::string bikeName;

    void SetBike(BikeBase* bike);
    void ShowHud();
    void SetIsSelf(bool isSelf);
    void Update() override;
    // The label goes back to the HUD layer's pool.
    void OnDisable() override;
};

}  // namespace Game

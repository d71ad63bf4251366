#pragma once
// The binding prompt: the camera's user-label picture and one progress bar per player, filled as
// the player holds both hands up.
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace Game {

class OrbbecSensingManager;

class OrbbecTrackingPlayerImg : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(OrbbecTrackingPlayerImg, Engine::MonoBehaviour, "Game.OrbbecTrackingPlayerImg")
public:
    Engine::Ref<Engine::CanvasGroup> canvasGroup;     // the whole player image
    Engine::Ref<Engine::CanvasGroup> barCanvasGroup;  // the bar, hidden while empty
    Engine::Ref<Engine::Image> barImg;                // a filled image

    float fillAmount() const { return _fillAmount; }
    // The bar shows from just above 0.001 on.
    void SetFillAmount(float value);
    void SetAnchoredPosition(Engine::Vector2 position);
    void SetAlpha(float alpha);

    static void Reflect(Engine::TypeBuilder<OrbbecTrackingPlayerImg>& t) {
        t.Field("canvasGroup", &OrbbecTrackingPlayerImg::canvasGroup)
            .Field("barCanvasGroup", &OrbbecTrackingPlayerImg::barCanvasGroup)
            .Field("barImg", &OrbbecTrackingPlayerImg::barImg);
    }

private:
    float _fillAmount = 0.0f;
};

class OrbbecTrackingUI : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(OrbbecTrackingUI, Engine::MonoBehaviour, "Game.OrbbecTrackingUI")
public:
    Engine::Ref<Engine::RawImage> userLabelImg;
    Engine::Ref<OrbbecTrackingPlayerImg> player1Img, player2Img;

    bool isSingleMode() const { return _isSingleMode; }
    // Single: player 1's bar in the middle, player 2's hidden; two: side by side.
    void SetSingleMode(bool single);
    // The label picture and the bars from the binding in progress.
    void RefreshTrackingView(const OrbbecSensingManager& manager);

    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<OrbbecTrackingUI>& t) {
        t.Field("userLabelImg", &OrbbecTrackingUI::userLabelImg)
            .Field("player1Img", &OrbbecTrackingUI::player1Img)
            .Field("player2Img", &OrbbecTrackingUI::player2Img);
    }

private:
    bool _isSingleMode = true;
    std::unique_ptr<Engine::Texture2D> labelTexture_;
};

}  // namespace Game

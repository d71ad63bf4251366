/*
 * Draws the binding prompt from the camera's user-label map and the sensing manager's temporary
 * records. The manager calls RefreshTrackingView on each frame of an unfinished binding; the view
 * reads the manager's state and changes nothing in it. The label texture is created on the first
 * refresh, reused afterwards and owned here, while the image merely points to it.
 */
#include "race/input/OrbbecTrackingUI.h"

#include "engine/core/GameObject.h"
#include "engine/input/DepthCamera.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/RectTransform.h"
#include "race/input/OrbbecSensingManager.h"

namespace Game {

namespace {

// The bar of a record: full once bound, else the share of the hold time so far.
float Progress(const OrbbecPlayerOnTracking& tp, float needTrackingTime) {
    // A hold of 0.4 out of 1.0 gives 0.4. A needed time of zero shows an empty bar until the
    // record is tracked, instead of dividing by zero.
    if (tp.trackingState == TrackingState::tracked) return 1.0f;
    return needTrackingTime > 0.0f ? tp.trackingTime / needTrackingTime : 0.0f;
}

}  // namespace

void OrbbecTrackingPlayerImg::SetFillAmount(float value) {
    _fillAmount = value;
    // Hidden through alpha, so the bar's object stays active and can show again on the next
    // refresh.
    if (barCanvasGroup) barCanvasGroup->alpha = value <= 0.001f ? 0.0f : 1.0f;
    if (barImg) barImg->SetFillAmount(value);
}

void OrbbecTrackingPlayerImg::SetAnchoredPosition(Engine::Vector2 position) {
    if (auto* rt = GetComponent<Engine::RectTransform>()) rt->SetAnchoredPosition(position);
}

void OrbbecTrackingPlayerImg::SetAlpha(float alpha) {
    if (canvasGroup) canvasGroup->alpha = alpha;
}

// Runs on every refresh, so a mode change during a binding is picked up by the next one. Player
// 2's image is made transparent, not deactivated.
void OrbbecTrackingUI::SetSingleMode(bool single) {
    _isSingleMode = single;
    if (OrbbecTrackingPlayerImg* p1 = player1Img) {
        p1->SetAnchoredPosition(single ? Engine::Vector2(0, 0) : Engine::Vector2(-400, 0));
        p1->SetAlpha(1.0f);
    }
    if (OrbbecTrackingPlayerImg* p2 = player2Img) {
        p2->SetAnchoredPosition(single ? Engine::Vector2(0, 0) : Engine::Vector2(400, 0));
        p2->SetAlpha(single ? 0.0f : 1.0f);
    }
}

// Picture and bars are independent: without an image or a camera the picture is skipped and the
// bars are still updated.
void OrbbecTrackingUI::RefreshTrackingView(const OrbbecSensingManager& manager) {
    if (Engine::RawImage* image = userLabelImg)
        if (const Engine::OrbbecManager* camera = Engine::OrbbecManager::Instance()) {
            const Engine::UserLabelImage& label = camera->GetUserLabelMap();
            if (!labelTexture_) {
                labelTexture_ = std::make_unique<Engine::Texture2D>();
                labelTexture_->SetName("UserLabel");
            }
            // Only a drawing backend shows the picture: headless it keeps its size alone.
            if (Engine::RenderSystem::backend().draws() && label.width > 0 && label.height > 0) {
                std::vector<Engine::Color32> pixels(label.pixels.size());
                // The label's rows run top to bottom, a texture's bottom to top.
                for (int y = 0; y < label.height; ++y)
                    for (int x = 0; x < label.width; ++x) {
                        const uint8_t user = label.pixels[static_cast<size_t>(y) * label.width + x];
                        // In a picture 240 rows high, label row 0 lands in texture row 239. Every
                        // non-zero user gets the same light blue, and background pixels a
                        // translucent black.
                        pixels[static_cast<size_t>(label.height - 1 - y) * label.width + x] =
                            user ? Engine::Color32(90, 200, 255, 255) : Engine::Color32(0, 0, 0, 150);
                    }
                labelTexture_->Resize(label.width, label.height);
                labelTexture_->SetPixels32(std::move(pixels));
                labelTexture_->Apply();
            } else {
                labelTexture_->width = label.width;
                labelTexture_->height = label.height;
            }
            image->SetTexture(labelTexture_.get());
        }
    const float need = manager.needTrackingTime;
    const OrbbecPlayerOnTracking* t1 = manager.tplayer1();
    const OrbbecPlayerOnTracking* t2 = manager.tplayer2();
    auto fill = [](const Engine::Ref<OrbbecTrackingPlayerImg>& img, float v) {
        if (OrbbecTrackingPlayerImg* p = img) p->SetFillAmount(v);
    };
    if (manager.playerMode() == PlayerMode::single) {
        SetSingleMode(true);
        // Player 2's bar is left as it is, since single mode hides the whole image.
        fill(player1Img, t1 ? Progress(*t1, need) : 0.0f);
        return;
    }
    SetSingleMode(false);
    // Both bars are emptied first because the cases below may fill one or neither; a cancelled
    // hold would otherwise leave its old progress showing.
    fill(player1Img, 0.0f);
    fill(player2Img, 0.0f);
    const bool busy1 = t1 && t1->trackingState != TrackingState::none;
    const bool busy2 = t2 && t2->trackingState != TrackingState::none;
    if (busy1 && busy2) {
        // Bars follow the bodies: the one further right fills player 2's bar.
        const bool firstOnRight = t1->torsoPos.x > t2->torsoPos.x;
        // The same comparison as the swap in ProcessBinding, so bars and final player numbers
        // follow one rule. With x at 0.5 and -0.5, the first record fills player 2's bar.
        fill(firstOnRight ? player2Img : player1Img, Progress(*t1, need));
        fill(firstOnRight ? player1Img : player2Img, Progress(*t2, need));
    } else if (busy1 || busy2) {
        const OrbbecPlayerOnTracking& tp = busy1 ? *t1 : *t2;
        // A lone body is placed by the side of x = 0 it stands on. At 0.2 it fills player 2's bar,
        // but once a second body is being bound at 0.6 it moves to player 1's.
        fill(tp.torsoPos.x <= 0.0f ? player1Img : player2Img, Progress(tp, need));
    }
}

void OrbbecTrackingUI::OnDestroy() {
    // Detached before the release, or the image would keep a pointer to a destroyed texture.
    if (Engine::RawImage* image = userLabelImg) image->SetTexture(nullptr);
    labelTexture_.reset();
}

}  // namespace Game

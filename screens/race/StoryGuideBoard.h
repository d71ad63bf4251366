#pragma once
// The tutorial overlay on the help layer. It darkens the screen around a hole that follows a pointing
// finger, shows a speech panel whose words are typed out (with the speaker's head, an optional
// picture, and a hint once the typing is done), and catches taps, and the remote's confirm key, for the
// guides, which pass them on to the control they point at. It holds no tutorial logic: the guides
// drive it step by step through `GuideOverlay()`, the adapter the race screens' wiring hands them. Everything here moves on real time, so
// the overlay animates while a paused race holds the time scale at 0.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "progression/guide/GuideOverlay.h"
#include "ui/stack/UIStack.h"
#include "ui/tween/Tweens.h"
#include "ui/tween/TypewriterEffect.h"

namespace GameUI {

// A tap catcher of the overlay: a tap on its object's graphic runs `ActClick`; in TV mode so does the
// remote's confirm key, except while the depth camera's prompt is owed it (both switches on).
class HelpOnClick : public Engine::MonoBehaviour,
                    public Engine::IPointerClickHandler,
                    public GameClient::IGuideClickArea {
    VANTOR_COMPONENT(HelpOnClick, Engine::MonoBehaviour, "GameUI.HelpOnClick")
public:
    // Set by the first race's lesson while it runs.
    static inline bool& CanPreseveHelpClick = GameClient::GuideOverlay::CanPreseveHelpClick;
    // Set by the race while the depth camera has lost the player of an offline race.
    static inline bool PreserveHelpClick = false;

    Engine::Event<> ActClick;

    void OnPointerClick(Engine::PointerEventData& e) override;
    void Update() override;
    void Add(std::function<void()> onClick) override { ActClick.Add(std::move(onClick)); }
    void Clear() override { ActClick.Clear(); }
    bool HasClick() const { return ActClick.size() > 0; }
};

// The overlay's darkening: a full-screen mesh graphic with a rectangular hole, in the overlay's own
// units. The hole is placed in screen pixels through the UI camera `cam`.
class GuideDarkHole : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(GuideDarkHole, Engine::MonoBehaviour, "GameUI.GuideDarkHole")
public:
    Engine::Ref<Engine::Camera> cam;
    float Alpha = 0.5f;
    Engine::Rect rect;             // the hole, in local units
    Engine::Vector2 cornerScreen;  // the overlay's width and height, in local units
    float screenRate = 1.0f;       // pixels per local unit
    std::vector<Engine::Vector3> verts;

    void Awake() override;
    // The hole over a rectangle of screen pixels.
    void Set(Engine::Rect screenRect);
    // The hole `size` pixels wide and high, centred on the screen point of `worldPos`.
    void SetByWorld(Engine::Vector3 worldPos, Engine::Vector2 size);
    Engine::Mesh* mesh() const { return mesh_.get(); }

    static void Reflect(Engine::TypeBuilder<GuideDarkHole>& t) {
        t.Field("cam", &GuideDarkHole::cam).Field("Alpha", &GuideDarkHole::Alpha);
    }

private:
    // The overlay's corners from the camera's view; false (with an error, once) without a camera.
    bool Measure();
    void Rebuild();
    Engine::MeshPtr mesh_;
    bool reported_ = false;
};

class StoryGuideBoard : public VantorUI::SingleUIStackBehaviour<StoryGuideBoard> {
    VANTOR_COMPONENT(StoryGuideBoard, VantorUI::UIStackBehaviour, "GameUI.StoryGuideBoard")
public:
    static constexpr const char* UIPrefabPath = "UI/Board/StoryGuideBoard";

    Engine::Ref<Engine::Camera> UICam;  // taken at creation
    Engine::Ref<Engine::Image> BlackBack;
    Engine::Ref<HelpOnClick> HelpOnClickScreen;
    Engine::Ref<GuideDarkHole> DarkHole;
    Engine::Ref<Engine::Transform> FingerTrans;
    Engine::Ref<Engine::Graphic> FingerIcon;
    Engine::Ref<Engine::Transform> EffectPos;
    Engine::Ref<HelpOnClick> HelpOnClickFinger;
    Engine::Ref<Engine::Transform> WordTrans;
    Engine::Ref<Engine::Image> WordIcon;
    Engine::Ref<Engine::Image> WordImage;
    Engine::Ref<Engine::Text> WordText;
    Engine::Ref<Engine::Text> WordTextFill;
    Engine::Ref<Engine::Text> TipText;
    Engine::Ref<Engine::Text> TipTextFill;

    // Opens the overlay on the help layer; none when it cannot be opened.
    static StoryGuideBoard* Show();
    // What the guides use of the overlay, on the board shown now: with none shown (or one without its
    // tap catchers) its calls fail with std::runtime_error, as a step whose control is missing, and
    // the step queue recovers.
    static GameClient::IGuideOverlay& GuideOverlay();

    // Finger and hole onto `trans` (none: the screen's centre) moved by a viewport offset, (0.5, 0.5)
    // being none.
    void SetFingerPos(Engine::Transform* trans, Engine::Vector3 offset);
    void SetFingerPos(Engine::Transform* trans) { SetFingerPos(trans, {0.5f, 0.5f, 0}); }
    // The UI world point of a viewport point (0 to 1 across and up the screen).
    static Engine::Vector3 AdaptScreen(Engine::Vector3 pos);
    void SetDarkHoleRadius(float radius);
    void ActiveFinger(bool active);
    void ActiveDarkHole(bool active);
    void ActiveBlackBack(bool active);
    void ActiveWord(bool active);
    // The speech panel at `trans` (none: the centre) moved by a viewport offset, typing `text`; the
    // hint shows once the typing is done; a head or picture of none keeps the head and hides the
    // picture.
    void SetWordPos(Engine::Transform* trans, Engine::Vector3 offset, const std::string& text,
                    const std::string& tipText, Engine::Sprite* headIcon, Engine::Sprite* image);
    void SetWordPos(Engine::Transform* trans, const std::string& text, const std::string& tipText,
                    Engine::Sprite* headIcon, Engine::Sprite* image) {
        SetWordPos(trans, {0.5f, 0.5f, 0}, text, tipText, headIcon, image);
    }
    // The typewriter's finish callback.
    void OnTextFinish();
    // The whole text at once.
    void SetAnimaEnd();
    // A tap goes on: false while typing (the tap completes the words) and within 0.45 s of the last
    // tap that completed the words or went on.
    bool CheckEnd();
    // Wider than 4:3.
    static bool IsScreen();
    // Fades everything out; the overlay leaves the help layer 0.9 s later (real time). A guide that
    // sets the overlay up again meanwhile keeps it.
    void Close();
    bool IsClosing() const { return closing_.IsRunning(); }

    void Awake() override;
    void Update() override;

    float radius() const { return _radius; }
    float radiusTarget() const { return _radiusTarget; }
    Engine::Vector3 targetPos() const { return _targetPos; }
    bool isTextFinish() const { return _isTextFinish; }
    float timer() const { return _timer; }

    static constexpr float kRadiusStart = 3500.0f;
    static constexpr float kRadiusEnd = 250.0f;

    static void Reflect(Engine::TypeBuilder<StoryGuideBoard>& t) {
        t.Field("BlackBack", &StoryGuideBoard::BlackBack)
            .Field("HelpOnClickScreen", &StoryGuideBoard::HelpOnClickScreen)
            .Field("DarkHole", &StoryGuideBoard::DarkHole)
            .Field("FingerTrans", &StoryGuideBoard::FingerTrans)
            .Field("FingerIcon", &StoryGuideBoard::FingerIcon)
            .Field("EffectPos", &StoryGuideBoard::EffectPos)
            .Field("HelpOnClickFinger", &StoryGuideBoard::HelpOnClickFinger)
            .Field("WordTrans", &StoryGuideBoard::WordTrans)
            .Field("WordIcon", &StoryGuideBoard::WordIcon)
            .Field("WordImage", &StoryGuideBoard::WordImage)
            .Field("WordText", &StoryGuideBoard::WordText)
            .Field("WordTextFill", &StoryGuideBoard::WordTextFill)
            .Field("TipText", &StoryGuideBoard::TipText)
            .Field("TipTextFill", &StoryGuideBoard::TipTextFill);
    }

private:
    // The point the guides' offsets are measured from: the screen's centre.
    static Engine::Vector3 Origin() { return AdaptScreen({0.5f, 0.5f, 0}); }
    // One unit of the finger's speed in UI world units: half the screen's height.
    float SpeedUnit() const;
    // A closing overlay that a guide sets up again stays.
    void KeepOpen();
    Engine::Routine LeaveHelpLayer();
    bool IsTopOfHelpLayer() const;
    bool IsOnHelpLayer() const;

    float _radius = kRadiusStart;
    float _radiusStart = kRadiusStart;
    float _radiusEnd = kRadiusEnd;
    float _radiusTarget = kRadiusStart;
    Engine::Vector3 _targetPos;
    float _darkHoleZoomSpeed = 5000.0f;  // pixels per second
    float _moveSpeed = 3.5f;             // speed units per second
    Engine::Ref<TypewriterEffect> _typeEffect;
    Engine::Ref<TweenScale> _wordTween;
    bool _isTextFinish = false;
    float _timeInterval = 0.45f;
    float _timer = 0.0f;
    std::string _tipText;
    Engine::RoutineHandle closing_;
};

}  // namespace GameUI

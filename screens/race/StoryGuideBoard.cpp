/*
 * Runs the tutorial overlay: a finger that glides to a control, a darkening with a hole that
 * follows it, and a panel of typed words. Guides reach it through StoryGuideOverlay, which looks
 * up the current board on each call. The setters mostly store targets or start tweens, and Update
 * moves the finger and the hole towards those targets. A tap is judged by CheckEnd, which first
 * completes the text and then lets the step go on. Close fades the parts and leaves the help layer
 * later, unless a new step shows something before that.
 */
#include "screens/race/StoryGuideBoard.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/HoleMesh.h"
#include "engine/ui/RectTransform.h"
#include "ui/common/UIUtility.h"
#include "ui/focus/FocusManager.h"
#include "ui/focus/JoystickInput.h"
#include "ui/layers/Layers.h"
#include "ui/tween/UITweener.h"

namespace GameUI {

using Engine::Vector2;
using Engine::Vector3;

// ----- HelpOnClick -----

void HelpOnClick::OnPointerClick(Engine::PointerEventData&) { ActClick.Invoke(); }

// In TV mode the confirm button stands in for a tap, wherever the focus is. The click is held back
// only when both preserve flags are set.
void HelpOnClick::Update() {
    if (!Joystick::FocusManager::TVMode() || !Joystick::JoystickInput::IsConfirmDown()) return;
    if (CanPreseveHelpClick && PreserveHelpClick) return;
    ActClick.Invoke();
}

// ----- GuideDarkHole -----

void GuideDarkHole::Awake() {
    // One mesh and one vertex array serve the hole for its whole life; SetOuter and SetHole
    // rewrite parts of the same array, so its size must stay kVertexCount.
    mesh_ = Engine::HoleMesh::Create();
    verts.assign(Engine::HoleMesh::kVertexCount, Vector3::zero());
    if (auto* g = GetComponent<Engine::MeshGraphic>()) g->SetMesh(mesh_);
    else Engine::Debug::LogError("GuideDarkHole on '" + name() + "' has no mesh graphic to draw the darkening with");
}

// Takes the screen's outline again on each Set, so a changed camera or resolution is picked up. A
// missing camera is logged once, not every frame, and false tells Set to leave the hole alone.
bool GuideDarkHole::Measure() {
    Engine::Camera* c = cam.get();
    if (!c) {
        if (!reported_) Engine::Debug::LogError("camera is null ,darkhole will be disable!");
        reported_ = true;
        return false;
    }
    // The screen's corners seen from the camera, in this object's own plane.
    const float depth = c->nearClipPlane() + 1.0f;
    // The depth is one unit past the near plane, so the points lie inside the view. Dropping z
    // puts them flat in the plane of the mesh.
    auto corner = [&](float x, float y) {
        Vector3 p = transform()->InverseTransformPoint(c->ViewportToWorldPoint({x, y, depth}));
        p.z = 0;
        return p;
    };
    // The order is bottom left, top left, top right, bottom right, so the width below is the top
    // edge and the height is the left edge.
    const Vector3 a = corner(0, 0), b = corner(0, 1), cc = corner(1, 1), d = corner(1, 0);
    cornerScreen = {(b - cc).magnitude(), (a - b).magnitude()};
    // Pixels per local unit: 1920 pixels across a width of 19.2 give 100. The fallback of 1 keeps
    // Set from dividing by zero.
    screenRate = cornerScreen.x > 0 ? static_cast<float>(c->pixelWidth()) / cornerScreen.x : 1.0f;
    Engine::HoleMesh::SetOuter(verts, a, b, cc, d);
    Engine::HoleMesh::Apply(*mesh_, verts, {1, 1, 1, Alpha});
    return true;
}

// Takes pixels and stores local units. At a rate of 100, a rectangle 200 pixels wide becomes 2
// units wide. Measure must run first, since the rate, the corners and verts[3] come from it.
void GuideDarkHole::Set(Engine::Rect screenRect) {
    if (!mesh_ || !Measure()) return;
    Engine::Camera* c = cam.get();
    const Vector3 v = c->ScreenToViewportPoint({screenRect.x, screenRect.y, c->nearClipPlane() + 1.0f});
    const Vector3& bottomLeft = verts[3];
    // The viewport share is laid along the measured size: with the left edge at -9.6 and a width
    // of 19.2, a share of 0.5 lands on 0.
    rect = Engine::Rect(bottomLeft.x + cornerScreen.x * v.x, bottomLeft.y + cornerScreen.y * v.y,
                        screenRect.width / screenRate, screenRect.height / screenRate);
    Rebuild();
}

void GuideDarkHole::SetByWorld(Vector3 worldPos, Vector2 size) {
    Engine::Camera* c = cam.get();
    if (!c) {
        Measure();  // reports the missing camera
        return;
    }
    const Vector3 p = c->WorldToScreenPoint(worldPos);
    // worldPos is the hole's centre and size is in pixels: a centre of (960, 540) with a size of
    // 200 by 200 starts at (860, 440).
    Set(Engine::Rect(p.x - size.x * 0.5f, p.y - size.y * 0.5f, size.x, size.y));
}

void GuideDarkHole::Rebuild() {
    Engine::HoleMesh::SetHole(verts, rect);
    Engine::HoleMesh::Apply(*mesh_, verts, {1, 1, 1, Alpha});
}

// ----- StoryGuideBoard -----

namespace {

constexpr float kInvisibleButHit = 1.0f / 255.0f;  // a finger of alpha 0 would stop taking taps

// The scene object is tried first, then the UICamera layer. Null is a valid answer, and
// AdaptScreen and SpeedUnit have a path for it.
Engine::Camera* FindUICamera() {
    if (Engine::GameObject* g = Engine::GameObject::Find("UI/UICamera"))
        if (auto* c = g->GetComponent<Engine::Camera>()) return c;
    if (UICamera* ui = UICamera::Ins()) return dynamic_cast<Engine::Camera*>(ui->Camera());
    return nullptr;
}

// Keeps the moved object's own depth while x and y come from the target.
Vector3 Flat(Vector3 p, float z) { return {p.x, p.y, z}; }

// What the guides use of the overlay board, on the board shown now.
class StoryGuideOverlay final : public GameClient::IGuideOverlay {
public:
    // The board is looked up anew on each call, so a guide may keep the overlay across several
    // shows. Without a board these calls throw; only IsScreen works without one.
    void ActiveBlackBack(bool on) override { Board().ActiveBlackBack(on); }
    void ActiveDarkHole(bool on) override { Board().ActiveDarkHole(on); }
    void SetDarkHoleRadius(float radius) override { Board().SetDarkHoleRadius(radius); }
    void ActiveFinger(bool on) override { Board().ActiveFinger(on); }
    void ActiveWord(bool on) override { Board().ActiveWord(on); }
    bool CheckEnd() override { return Board().CheckEnd(); }
    void Close() override { Board().Close(); }
    bool IsScreen() override { return StoryGuideBoard::IsScreen(); }
    void SetFingerPos(Engine::GameObject* target, Engine::Vector3 offset) override {
        Board().SetFingerPos(target ? target->transform() : nullptr, offset);
    }
    void SetWordPos(Engine::GameObject* target, Engine::Vector3 offset, const std::string& text,
                    const std::string& tipText, Engine::Object* headIcon, Engine::Object* image) override {
        // An object that is not a sprite turns into null here, which keeps the present head icon
        // but hides the picture.
        Board().SetWordPos(target ? target->transform() : nullptr, offset, text, tipText,
                           dynamic_cast<Engine::Sprite*>(headIcon), dynamic_cast<Engine::Sprite*>(image));
    }
    void SetClickAreasCatch(bool on) override {
        // A missing area is skipped here, while the two getters below throw for it.
        for (HelpOnClick* area : {Board().HelpOnClickFinger.get(), Board().HelpOnClickScreen.get()})
            if (area)
                if (auto* g = area->GetComponent<Engine::Graphic>()) g->SetRaycastTarget(on);
    }
    GameClient::IGuideClickArea& HelpOnClickFinger() override { return Area(Board().HelpOnClickFinger.get(), "finger"); }
    GameClient::IGuideClickArea& HelpOnClickScreen() override { return Area(Board().HelpOnClickScreen.get(), "screen"); }
    Engine::MonoBehaviour* Host() override { return &Board(); }

private:
    // A guide step that finds no overlay, or an overlay without its tap catchers (a damaged
    // resource), fails like a step whose control is missing: the step queue then recovers.
    static StoryGuideBoard& Board() {
        StoryGuideBoard* board = StoryGuideBoard::Ins();
        if (!board) throw std::runtime_error("the tutorial overlay is not shown");
        return *board;
    }
    static GameClient::IGuideClickArea& Area(HelpOnClick* area, const char* which) {
        if (!area) throw std::runtime_error(std::string("the tutorial overlay has no ") + which + " tap catcher");
        return *area;
    }
};

}  // namespace

GameClient::IGuideOverlay& StoryGuideBoard::GuideOverlay() {
    static StoryGuideOverlay overlay;
    return overlay;
}

StoryGuideBoard* StoryGuideBoard::Show() {
    ModHelp* help = ModHelp::Ins();
    if (!help) {
        Engine::Debug::LogError("No help layer for the tutorial overlay");
        return nullptr;
    }
    // The overlay is the only prefab of its group, hence instance 0. IsTopOfHelpLayer and
    // IsOnHelpLayer find it by the same index.
    return help->BoardOf<StoryGuideBoard>(help->Cover({UIPrefabPath}, "StoryGuideBoard", false), 0);
}

void StoryGuideBoard::Awake() {
    UICam = FindUICamera();
    if (GuideDarkHole* hole = DarkHole.get()) hole->cam = UICam.get();
    if (Engine::Text* t = WordText.get()) _typeEffect = t->GetComponent<TypewriterEffect>();
    if (Engine::Transform* w = WordTrans.get()) _wordTween = w->gameObject()->GetComponent<TweenScale>();
    if (TypewriterEffect* tw = _typeEffect.get())
        EventDelegate::Add(&tw->onFinished, EventDelegate::Callback(this, &StoryGuideBoard::OnTextFinish));
    else
        Engine::Debug::LogError("The tutorial overlay has no typewriter on its words");
    // The guides' offsets start from the screen's centre, and so does the finger.
    _targetPos = FingerTrans ? FingerTrans->position() : Origin();
}

// Turns a viewport position into a world one. Callers subtract Origin() to get a shift they can
// add to a control's position. Without a camera, (0.75, 0.5) on a 1920 by 1080 screen gives (1440,
// 540).
Vector3 StoryGuideBoard::AdaptScreen(Vector3 pos) {
    StoryGuideBoard* board = Ins();
    if (Engine::Camera* c = board ? board->UICam.get() : FindUICamera()) return c->ViewportToWorldPoint(pos);
    // Without a UI camera the canvases' world is the screen's pixels.
    return {pos.x * static_cast<float>(Engine::Screen::width()), pos.y * static_cast<float>(Engine::Screen::height()),
            pos.z};
}

// Half the view's height in world units, so _moveSpeed means half screens per second. With no
// orthographic camera and a height of 1080 the unit is 540, and a speed of 2 covers 1080 a second.
float StoryGuideBoard::SpeedUnit() const {
    if (const Engine::Camera* c = UICam.get(); c && c->orthographic()) return c->orthographicSize();
    return static_cast<float>(Engine::Screen::height()) * 0.5f;
}

void StoryGuideBoard::Update() {
    const float dt = RealTime::deltaTime();
    _timer += dt;
    if (Engine::Transform* finger = FingerTrans.get()) {
        const Vector3 at = finger->position();
        const Vector3 to = Flat(_targetPos, at.z);
        finger->SetPosition(Vector3::MoveTowards(at, to, dt * _moveSpeed * SpeedUnit()));
    }
    // _radius serves as both width and height of the hole, so it is the full side in pixels: 200
    // reaches 100 to each side of the finger.
    _radius = Engine::Mathf::MoveTowards(_radius, _radiusTarget, dt * _darkHoleZoomSpeed);
    if (GuideDarkHole* hole = DarkHole.get())
        hole->SetByWorld(FingerTrans ? FingerTrans->position() : Origin(), {_radius, _radius});
}

void StoryGuideBoard::SetFingerPos(Engine::Transform* trans, Vector3 offset) {
    KeepOpen();
    // Pointing the finger also sends the hole to its end size, so a step that wants another size
    // must call SetDarkHoleRadius after this.
    _radiusTarget = _radiusEnd;
    const Vector3 base = trans ? trans->position() : Origin();
    _targetPos = base + (AdaptScreen(offset) - Origin());
}

void StoryGuideBoard::SetDarkHoleRadius(float radius) {
    KeepOpen();
    _radiusTarget = radius;
}

void StoryGuideBoard::ActiveFinger(bool active) {
    if (active) KeepOpen();
    if (Engine::Graphic* icon = FingerIcon.get()) TweenAlpha::Begin(icon->gameObject(), 0.2f, active ? 1.0f : kInvisibleButHit);
    if (Engine::Transform* effect = EffectPos.get()) effect->gameObject()->SetActive(active);
}

void StoryGuideBoard::ActiveDarkHole(bool active) {
    if (active) KeepOpen();
    // The hole is not switched off; Update brings it to its start size step by step.
    _radiusTarget = active ? _radiusEnd : _radiusStart;
}

void StoryGuideBoard::ActiveBlackBack(bool active) {
    if (active) KeepOpen();
    if (Engine::Image* back = BlackBack.get()) TweenAlpha::Begin(back->gameObject(), 0.5f, active ? 0.5f : 0.0f);
}

void StoryGuideBoard::ActiveWord(bool active) {
    Engine::Transform* panel = WordTrans.get();
    if (!panel) return;
    if (active) {
        KeepOpen();
        // Hiding only fades the panel and leaves it active, so this matters for a panel that
        // starts out inactive.
        panel->gameObject()->SetActive(true);
        if (TweenScale* t = _wordTween.get()) {
            t->ResetToBeginning();
            t->PlayForward();
        }
        TweenCanvasGroupAlpha::Begin(panel->gameObject(), 0.3f, 1.0f);
    } else {
        TweenCanvasGroupAlpha::Begin(panel->gameObject(), 0.5f, 0.0f);
    }
}

void StoryGuideBoard::SetWordPos(Engine::Transform* trans, Vector3 offset, const std::string& text,
                                 const std::string& tipText, Engine::Sprite* headIcon, Engine::Sprite* image) {
    // Comes first so that the panel is active, and a pending close is cancelled, before the words
    // are filled in.
    ActiveWord(true);
    if (Engine::Transform* panel = WordTrans.get()) {
        const Vector3 base = trans ? trans->position() : Origin();
        panel->SetPosition(Flat(base + (AdaptScreen(offset) - Origin()), panel->position().z));
    }
    if (HelpOnClick* screen = HelpOnClickScreen.get()) {
        Engine::Transform* t = screen->transform();
        // Done after the panel is placed, so that the position of the words does not decide where
        // the screen's tap catcher ends up.
        t->SetPosition(Flat(Origin(), t->position().z));
    }
    if (headIcon)
        if (Engine::Image* head = WordIcon.get()) head->SetSprite(headIcon);
    if (Engine::Image* picture = WordImage.get()) {
        picture->gameObject()->SetActive(image != nullptr);
        if (image) picture->SetSprite(image);
    }
    // The typewriter's order: the running text ends first (its finish writes the previous hint), and
    // the new one starts from its first character.
    if (Engine::Text* fill = WordTextFill.get()) fill->SetText(text);
    Engine::Text* words = WordText.get();
    if (words) words->SetText("");
    if (TypewriterEffect* tw = _typeEffect.get()) tw->Finish();
    if (words) words->SetText(text);
    if (TypewriterEffect* tw = _typeEffect.get()) tw->ResetToBeginning();
    // Finish can run OnTextFinish, which sets this flag and writes the old hint. So the flag and
    // both hint texts are reset only after it, and the new hint is stored last.
    _isTextFinish = false;
    if (Engine::Text* tip = TipText.get()) tip->SetText("");
    if (Engine::Text* tip = TipTextFill.get()) tip->SetText("");
    _tipText = tipText;
    // A text typed out in its first step (empty, or one character) finished before the lines above:
    // without this no tap could ever go on.
    TypewriterEffect* tw = _typeEffect.get();
    if (!tw || !tw->isActive()) OnTextFinish();
}

// Reached from the typewriter's event or straight from SetWordPos. Running twice for one text does
// no harm, as it writes the same hint again.
void StoryGuideBoard::OnTextFinish() {
    _isTextFinish = true;
    if (_tipText.empty()) return;
    if (Engine::Text* tip = TipText.get()) tip->SetText(_tipText);
    if (Engine::Text* tip = TipTextFill.get()) tip->SetText(_tipText);
}

void StoryGuideBoard::SetAnimaEnd() {
    if (TypewriterEffect* tw = _typeEffect.get()) tw->Finish();
}

// The first tap during typing only completes the text and restarts the timer. A later tap counts
// once _timeInterval has passed: with 0.5, a tap after 0.3 seconds is refused without a restart,
// and one at 0.6 is taken.
bool StoryGuideBoard::CheckEnd() {
    if (!_isTextFinish) {
        SetAnimaEnd();
        _timer = 0;
        return false;
    }
    if (_timer >= _timeInterval) {
        _timer = 0;
        return true;
    }
    return false;
}

// True for screens wider than 4:3: 1920 by 1080 gives about 1.78, while 1024 by 768 is not above
// the limit.
bool StoryGuideBoard::IsScreen() {
    return static_cast<float>(Engine::Screen::width()) / static_cast<float>(Engine::Screen::height()) > 1.3333334f;
}

void StoryGuideBoard::Close() {
    ActiveFinger(false);
    _radiusTarget = _radiusStart;
    ActiveBlackBack(false);
    ActiveWord(false);
    // A second close (a failing guide's recovery after its own end) must not take a second group off
    // the help layer.
    if (!closing_.IsRunning()) closing_ = StartRoutine(LeaveHelpLayer());
}

// Called by whatever shows something new, so that a close still waiting does not remove the
// overlay under the next step. The hiding calls skip it, which lets Close use them.
void StoryGuideBoard::KeepOpen() {
    if (!closing_.IsRunning()) return;
    StopRoutine(closing_);
    closing_ = {};
}

bool StoryGuideBoard::IsTopOfHelpLayer() const {
    ModHelp* help = ModHelp::Ins();
    VantorUI::UIGroupPtr top = help ? help->TopGroup() : nullptr;
    return top && top->Instance(0) == gameObject();
}

// Looks through all pages, since the overlay may lie under other groups. LeaveHelpLayer needs this
// to stop waiting when the overlay was removed some other way.
bool StoryGuideBoard::IsOnHelpLayer() const {
    ModHelp* help = ModHelp::Ins();
    if (!help) return false;
    for (const auto& page : help->Pages())
        for (const auto& group : page->groups)
            if (group->Instance(0) == gameObject()) return true;
    return false;
}

Engine::Routine StoryGuideBoard::LeaveHelpLayer() {
    // Longer than the fades Close starts, the longest of which take 0.5 seconds, so they end
    // before the group goes.
    co_await Engine::WaitForSecondsRealtime(0.9f);
    // Another help-layer group opened above the overlay (the click blocker) is not taken for it: the
    // overlay waits for its turn.
    co_await Engine::WaitUntil([this] { return IsTopOfHelpLayer() || !IsOnHelpLayer(); });
    // Cleared before Back, so that a KeepOpen or Close reached from there does not take this
    // routine for a pending one.
    closing_ = {};
    // Asked again because the wait also ends when the overlay has already gone; Back would then
    // take off some other group.
    if (IsTopOfHelpLayer()) ModHelp::Ins()->Back(true);
}

}  // namespace GameUI

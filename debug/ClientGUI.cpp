/*
 * Keeps a list of open debug windows and draws them over a dimmed screen. ShowWindow binds the
 * owner's callbacks by name and lists its GUIWindow, OnGUI draws from that list, and CloseWindow
 * takes the entry out. The window lives inside its owner, so its pointer may be used only after
 * the owner reference has been checked. Update brings ShowGUI and the list into line: no windows
 * turns it off, and turning it off closes the windows.
 */
#include "debug/ClientGUI.h"

#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "engine/gui/GUI.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace GameClient {

using Engine::GUI;
using Engine::Rect;
using Engine::Vector2;

namespace {

Engine::Ref<ClientGUI> ins;

std::string Describe(const Engine::Object* o) {
    if (const auto* c = dynamic_cast<const Engine::Component*>(o)) return c->name() + " (" + o->GetType().name + ")";
    return o->GetType().name;
}

// The owner's operation of that name, bound to it; empty when it has none.
std::function<void()> Bound(Engine::Object* owner, const char* name) {
    const Engine::MethodInfo* m = owner->GetType().FindMethod(name);
    // A method that takes arguments counts as absent. The function returned below looks the owner
    // up at each call, so it does nothing once the owner is gone.
    if (!m || m->arity != 0) return {};
    Engine::Ref<Engine::Object> ref(owner);
    return [ref, m] {
        if (Engine::Object* o = ref.get()) m->call(*o, {});
    };
}

}  // namespace

void GUIWindow::SetSize(float width, float height) {
    const Vector2 centre = WinRect.center();
    WinRect.width = width;
    WinRect.height = height;
    WinRect.SetCenter(centre);
}

ClientGUI* ClientGUI::Ins() { return ins.get(); }

void ClientGUI::Awake() {
    // A second overlay never becomes ins and gets no black_ texture; duplicate_ makes its
    // ShowWindow, Update and OnGUI return at once.
    if (ins) {
        duplicate_ = true;
        Engine::Debug::LogError("ClientDebugGUI has been created mutiple times!");
        return;
    }
    ins = this;
    black_ = std::make_unique<Engine::Texture2D>(1, 1);
    black_->SetPixel(0, 0, Engine::Color32(0, 0, 0, 255));
    black_->Apply();
    AdjustScreen();
}

void ClientGUI::OnDestroy() {
    if (ins.get() == this) ins.Reset();
}

void ClientGUI::ChangeDesignResolution(float x, float y) {
    DesignResolution = Vector2(x, y);
    // No screen has this size, so AdjustScreen can't return early and lays out for the new
    // resolution.
    lastScreen_ = Vector2(-1, -1);
    AdjustScreen();
}

void ClientGUI::AdjustScreen() {
    const Vector2 screen(static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height()));
    if (screen.x == lastScreen_.x && screen.y == lastScreen_.y) return;
    lastScreen_ = screen;
    // On a 1920 × 1080 screen with the 800 × 600 design, fixed height gives scale 1.8, about
    // 1066.7 × 600 visible units and origin x about -133.3. Fixed width gives scale 2.4, 800 × 450
    // visible units and origin y 75. CenterPos is (400, 300) either way.
    if (ScreenMode == ScreenFixMode::FixedHeight) {
        scale_ = screen.y / DesignResolution.y;
        VisibleSize = screen / scale_;
        OriginPos = Vector2(-(VisibleSize.x - DesignResolution.x) / 2, 0);
    } else {
        scale_ = screen.x / DesignResolution.x;
        VisibleSize = screen / scale_;
        OriginPos = Vector2(0, -(VisibleSize.y - DesignResolution.y) / 2);
    }
    CenterPos = OriginPos + VisibleSize / 2;
    matrix_ = Engine::Matrix4x4::Scale(Engine::Vector3(scale_, scale_, 1)) *
              Engine::Matrix4x4::Translate(Engine::Vector3(-OriginPos.x, -OriginPos.y, 0));
}

ClientGUI::Shown* ClientGUI::Find(const Engine::Object* owner) {
    // The address alone isn't enough: a new object may get the address of a destroyed owner that
    // is still listed.
    for (Shown& s : windows_)
        if (s.key == owner && s.owner) return &s;
    return nullptr;
}

bool ClientGUI::IsWindowOpen(const Engine::Object* owner) const { return GetWindow(owner) != nullptr; }

GUIWindow* ClientGUI::GetWindow(const Engine::Object* owner) const {
    for (const Shown& s : windows_)
        if (s.key == owner && s.owner) return s.window;
    return nullptr;
}

bool ClientGUI::ShowWindow(Engine::Object* owner, bool isModel) {
    if (duplicate_ || !owner) return false;
    if (Shown* shown = Find(owner)) {
        // Raised: filed again under a new id.
        windowIds_.erase(shown->window->WinID);
        shown->window->WinID = nextId_++;
        windowIds_[shown->window->WinID] = shown->window;
        ShowGUI = true;
        return true;
    }
    auto* holder = dynamic_cast<GUIWindowOwner*>(owner);
    if (!holder) {
        Engine::Debug::LogError("Object [" + Describe(owner) + "] has no Window!");
        return false;
    }
    std::function<void()> draw = Bound(owner, "WinFunc");
    if (!draw) {
        Engine::Debug::LogError("Object [" + Describe(owner) + "] has no WinFunc!");
        return false;
    }
    GUIWindow& w = holder->Window;
    w.WinFunc = std::move(draw);
    w.OnWinOpen = Bound(owner, "OnWinOpen");
    w.OnWinClose = Bound(owner, "OnWinClose");
    w.WinID = nextId_++;
    w.IsModel = isModel;
    // Centred before OnWinOpen, so that the callback can still place the window itself. The entry
    // is listed only afterwards: inside the callback IsWindowOpen is still false.
    w.WinRect.SetCenter(CenterPos);
    if (w.OnWinOpen) w.OnWinOpen();
    windows_.push_back({owner, Engine::Ref<Engine::Object>(owner), &w});
    windowIds_[w.WinID] = &w;
    ShowGUI = true;
    return true;
}

void ClientGUI::CloseWindow(Engine::Object* owner) {
    auto it = std::find_if(windows_.begin(), windows_.end(), [owner](const Shown& s) { return s.key == owner; });
    if (it != windows_.end()) {
        // The entry is removed and WinID set to -1 before OnWinClose runs, so a callback that
        // closes the same owner again finds nothing. A destroyed owner's window is not touched.
        const Shown s = *it;
        windows_.erase(it);
        if (s.owner) {
            GUIWindow* w = s.window;
            windowIds_.erase(w->WinID);
            const bool hadId = w->WinID >= 0;
            w->WinID = -1;
            if (hadId && w->OnWinClose) w->OnWinClose();
        }
    }
    Forget();
    if (windows_.empty()) ShowGUI = false;
}

void ClientGUI::CloseAllWindow() {
    while (!windows_.empty()) CloseWindow(windows_.front().key);
    ShowGUI = false;
}

void ClientGUI::Forget() {
    for (auto it = windows_.begin(); it != windows_.end();) {
        if (it->owner) {
            ++it;
            continue;
        }
        // The window went with its owner, so its WinID can't be read; the ids are found by
        // comparing pointers only.
        for (auto id = windowIds_.begin(); id != windowIds_.end();)
            id = id->second == it->window ? windowIds_.erase(id) : std::next(id);
        it = windows_.erase(it);
    }
}

void ClientGUI::Update() {
    if (duplicate_) return;
    Forget();
    if (ShowGUI && windows_.empty())
        ShowGUI = false;
    else if (!ShowGUI && !windows_.empty())
        CloseAllWindow();
}

void ClientGUI::OnGUI() {
    if (duplicate_ || !ShowGUI) return;
    Forget();
    AdjustScreen();
    GUI::SetMatrix(matrix_);
    if (BlackAlpha > 0) {
        const Engine::Color tint = GUI::color();
        GUI::SetColor(Engine::Color(1, 1, 1, BlackAlpha));
        GUI::DrawTexture(Rect(OriginPos - VisibleSize, VisibleSize * 3), black_.get());
        GUI::SetColor(tint);
    }
    bool modalShown = false;
    // Contents may close windows: the list is copied first.
    const std::vector<Shown> shown = windows_;
    for (const Shown& s : shown) {
        // The contents of a window drawn earlier in this pass may have closed this one or
        // destroyed its owner.
        if (!s.owner || s.window->WinID < 0) continue;
        GUIWindow* w = s.window;
        const auto content = [w](int) {
            if (w->Dragable) GUI::DragWindow(Rect(0, 0, w->WinRect.width, 20));
            if (w->WinFunc) w->WinFunc();
        };
        // Only the first modal window reached in a pass is drawn as modal; later ones are drawn as
        // plain windows.
        const bool modal = w->IsModel && !modalShown;
        modalShown = modalShown || modal;
        const Rect r = modal ? GUI::ModalWindow(w->WinID, w->WinRect, content, w->WinTitle)
                             : GUI::Window(w->WinID, w->WinRect, content, w->WinTitle);
        if (s.owner && w->WinID >= 0) w->WinRect = r;
    }
}

}  // namespace GameClient

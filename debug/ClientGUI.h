#pragma once
// The developer overlay: `ClientGUI` shows any number of debug windows over a dimmed screen, laid
// out in design units (800 × 600 unless changed) and scaled to the screen, through the engine's
// immediate-mode GUI (drawn by Dear ImGui in the window).
//
// A window's owner is any engine object that derives from `GUIWindowOwner` (its `Window` record)
// and offers, by name in its type's methods, "WinFunc" (required: draws the contents) and
// "OnWinOpen" and "OnWinClose" (optional).
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace GameClient {

class GUIWindow {
public:
    int WinID = -1;  // while shown
    std::string WinTitle;
    Engine::Rect WinRect;  // design units
    bool Dragable = false;  // the title strip (the top 20 units) drags the window
    bool IsModel = false;   // shown as a modal window
    std::function<void()> WinFunc, OnWinOpen, OnWinClose;

    GUIWindow() = default;
    GUIWindow(std::string title, float width, float height, bool dragable)
        : WinTitle(std::move(title)), WinRect(0, 0, width, height), Dragable(dragable) {}
    // Keeps the centre.
    void SetSize(float width, float height);
};

class GUIWindowOwner {
public:
    virtual ~GUIWindowOwner() = default;
    GUIWindow Window;
};

enum class ScreenFixMode { FixedWidth = 0, FixedHeight = 1 };

class ClientGUI : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(ClientGUI, Engine::MonoBehaviour, "GameClient.ClientGUI")
public:
    static ClientGUI* Ins();

    bool ShowGUI = true;
    float BlackAlpha = 0.7f;  // opacity of the dimming layer
    ScreenFixMode ScreenMode = ScreenFixMode::FixedHeight;
    Engine::Vector2 DesignResolution{800, 600};
    Engine::Vector2 OriginPos, CenterPos, VisibleSize;  // design units

    // Shows the owner's window (or raises it when shown: a new id); false with an error when the
    // owner has no Window or no WinFunc.
    bool ShowWindow(Engine::Object* owner, bool isModel);
    // Hides it (and runs OnWinClose when it was shown); the overlay turns off with its last window.
    void CloseWindow(Engine::Object* owner);
    void CloseAllWindow();
    bool IsWindowOpen(const Engine::Object* owner) const;
    GUIWindow* GetWindow(const Engine::Object* owner) const;
    void ChangeDesignResolution(float x, float y);

    // Lays the design area out on the screen; nothing while the screen size stays as last time.
    void AdjustScreen();
    const Engine::Matrix4x4& guiMatrix() const { return matrix_; }
    float scale() const { return scale_; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnGUI() override;

    static void Reflect(Engine::TypeBuilder<ClientGUI>& t) {
        t.Field("ShowGUI", &ClientGUI::ShowGUI)
            .Field("BlackAlpha", &ClientGUI::BlackAlpha)
            .Field("ScreenMode", &ClientGUI::ScreenMode)
            .Field("DesignResolution", &ClientGUI::DesignResolution);
    }

private:
    struct Shown {
        Engine::Object* key;
        Engine::Ref<Engine::Object> owner;
        GUIWindow* window;
    };
    // Drops windows whose owner is gone.
    void Forget();
    Shown* Find(const Engine::Object* owner);

    bool duplicate_ = false;
    Engine::Vector2 lastScreen_{-1, -1};
    Engine::Matrix4x4 matrix_ = Engine::Matrix4x4::identity();
    float scale_ = 1;
    std::unique_ptr<Engine::Texture2D> black_;
    std::vector<Shown> windows_;          // by owner, in the order shown
    std::map<int, GUIWindow*> windowIds_;  // by window id
    int nextId_ = 0;
};

}  // namespace GameClient

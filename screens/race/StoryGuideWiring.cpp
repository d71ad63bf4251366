/*
 * Forwards the guide core's overlay calls to the board shown at that moment, and fills the slots
 * through which the core finds the overlay. The adapter keeps no board pointer, so a single static
 * instance serves successive boards. The slots answer null while no board is up, whereas a board
 * call on an adapter kept from earlier throws.
 */
#include "screens/race/StoryGuideWiring.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "progression/guide/GuideOverlay.h"
#include "screens/race/StoryGuideBoard.h"
#include "ui/common/UIHooks.h"

namespace GameUI {

namespace {

// What the guides use of the overlay board, on the board shown now.
class StoryGuideOverlay final : public GameClient::IGuideOverlay {
public:
    void ActiveBlackBack(bool on) override { Board().ActiveBlackBack(on); }
    void ActiveDarkHole(bool on) override { Board().ActiveDarkHole(on); }
    void SetDarkHoleRadius(float radius) override { Board().SetDarkHoleRadius(radius); }
    void ActiveFinger(bool on) override { Board().ActiveFinger(on); }
    void ActiveWord(bool on) override { Board().ActiveWord(on); }
    bool CheckEnd() override { return Board().CheckEnd(); }
    void Close() override { Board().Close(); }
    // Static on the board, so it answers even with no overlay shown.
    bool IsScreen() override { return StoryGuideBoard::IsScreen(); }
    void SetFingerPos(Engine::GameObject* target, Engine::Vector3 offset) override {
        // A null target stays null, which the board reads as the screen's centre.
        Board().SetFingerPos(target ? target->transform() : nullptr, offset);
    }
    void SetWordPos(Engine::GameObject* target, Engine::Vector3 offset, const std::string& text,
                    const std::string& tipText, Engine::Object* headIcon, Engine::Object* image) override {
        // The interface passes pictures as plain objects. One that is not a Sprite becomes null,
        // as if none were given: the head stays as it was and the picture is hidden.
        Board().SetWordPos(target ? target->transform() : nullptr, offset, text, tipText,
                           dynamic_cast<Engine::Sprite*>(headIcon), dynamic_cast<Engine::Sprite*>(image));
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

void StoryGuideWiring::Install() {
    // Static storage keeps the pointers handed out valid between calls and lets the lambdas use it
    // without a capture.
    static StoryGuideOverlay overlay;
    GameClient::GuideOverlay::Current = []() -> GameClient::IGuideOverlay* {
        return StoryGuideBoard::Ins() ? &overlay : nullptr;
    };
    GameClient::GuideOverlay::Show = []() -> GameClient::IGuideOverlay* {
        // A board already up is reused. The second lookup covers a Show that could not open one.
        if (!StoryGuideBoard::Ins()) StoryGuideBoard::Show();
        return StoryGuideBoard::Ins() ? &overlay : nullptr;
    };
    VantorUI::UIHooks::StoryGuideBoardShown = [] { return StoryGuideBoard::Ins() != nullptr; };
}

namespace {
// Initialising this constant runs Install at start-up; the comma discards its void result and
// yields true.
[[maybe_unused]] const bool kInstalled = (StoryGuideWiring::Install(), true);
}  // namespace

}  // namespace GameUI

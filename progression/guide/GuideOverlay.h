#pragma once
// What the tutorial guides need of the overlay board (the dark hole, the finger, the typed words and
// the two click catchers). The guides reach it only through this interface, which the board answers
// through ProgressionSeams (GuideOverlay, ShowGuideOverlay), installed by the board's library. Until
// then no overlay can be shown, and a guide step that asks for one fails (the step queue then resets
// itself).
#include <functional>
#include <string>

#include "engine/math/Vector3.h"

namespace Engine {
class GameObject;
class MonoBehaviour;
class Object;
}  // namespace Engine

namespace GameClient {

// A click catcher of the overlay: its callbacks run on every tap of its area (and, in TV mode, on
// the remote's confirm key unless the overlay holds such presses back).
class IGuideClickArea {
public:
    virtual ~IGuideClickArea() = default;
    virtual void Add(std::function<void()> onClick) = 0;
    // Drops every callback.
    virtual void Clear() = 0;
};

class IGuideOverlay {
public:
    virtual ~IGuideOverlay() = default;

    virtual void ActiveBlackBack(bool on) = 0;
    // On: the hole narrows to its end radius; off: it opens to the whole screen.
    virtual void ActiveDarkHole(bool on) = 0;
    virtual void SetDarkHoleRadius(float radius) = 0;
    virtual void ActiveFinger(bool on) = 0;
    virtual void ActiveWord(bool on) = 0;
    // False while the words are still typed (they are completed then); true once they are complete
    // and the overlay's pause has passed.
    virtual bool CheckEnd() = 0;
    // Fades everything out and removes the overlay a moment later.
    virtual void Close() = 0;
    virtual bool IsScreen() = 0;
    // Finger and hole onto the target (none: a point of the screen) plus a viewport offset.
    virtual void SetFingerPos(Engine::GameObject* target, Engine::Vector3 offset) = 0;
    virtual void SetWordPos(Engine::GameObject* target, Engine::Vector3 offset, const std::string& text,
                            const std::string& tipText, Engine::Object* headIcon, Engine::Object* image) = 0;
    // Off: taps pass the two click catchers by, to the controls underneath.
    virtual void SetClickAreasCatch(bool on) = 0;
    virtual IGuideClickArea& HelpOnClickFinger() = 0;
    virtual IGuideClickArea& HelpOnClickScreen() = 0;
    // The component that hosts the overlay's delayed calls (they end with it).
    virtual Engine::MonoBehaviour* Host() = 0;
};

struct GuideOverlay {
    // Set by the first race's lessons: the overlay may hold back the remote's confirm key while the
    // race waits for the depth camera to find the player again.
    static inline bool CanPreseveHelpClick = false;
    // Sends the target the pointer-click notification a tap on it would send.
    static void SendOnClick(Engine::GameObject* target);
};

}  // namespace GameClient

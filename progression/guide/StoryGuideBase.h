#pragma once
// The base of the tutorial guides. A guide is armed (Enable: it listens for its trigger event),
// runs (its steps in the step queue, or guide 1's own routine), and finishes by disarming itself
// (Disable), which retires its id in the guide module. A guide's id is the number in its class name
// ("StoryGuide_19_WeaponBoard" is 19).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "client/ModEventManager.h"
#include "engine/core/Object.h"

namespace Engine {
class GameObject;
}

namespace GameClient {

class IGuideOverlay;

class StoryGuideBase {
public:
    StoryGuideBase() = default;
    StoryGuideBase(const StoryGuideBase&) = delete;
    StoryGuideBase& operator=(const StoryGuideBase&) = delete;
    virtual ~StoryGuideBase() = default;

    // The listener the guide registers; nothing in the base.
    virtual void OnEvent(EventEnum eventType, const EventArgs& args) {}
    // Arms the guide; guides add their trigger listener.
    virtual void Enable() { Active = true; }
    // -1: ids are read from the class name.
    virtual int ID() const { return -1; }
    // Disarms the guide and finishes it in the guide module; guides also remove their listener.
    virtual void Disable();
    // Disarms the guide without finishing it (the player's data is reset).
    virtual void Disarm() { Active = false; }

    // The class name, "StoryGuide_<id>_<Name>".
    virtual std::string_view ClassName() const = 0;
    // The id from the class name (the second field between "_"), -1 when there is none.
    static int IdFromClassName(std::string_view name);
    int GuideId() const { return IdFromClassName(ClassName()); }

    bool Active = false;

    // The overlay, shown first when it is not up (std::runtime_error when there is no overlay).
    IGuideOverlay& Guide();
    // A one-shot tap on the overlay's finger area, once the words are complete: releases the step
    // queue's wait, drops the area's callbacks, passes the tap on to `target` and calls onFinish.
    void ClearFingerClick(Engine::GameObject* target, std::function<void()> onFinish = nullptr);
    // The same on the whole-screen area.
    void ClearScreenClick(Engine::GameObject* target, std::function<void()> onFinish = nullptr);
    // After `time` seconds of real time: releases the wait, drops the finger area's callbacks, calls
    // onFinish.
    void ClearWithDelay(float time, std::function<void()> onFinish = nullptr);
};

// The payload's element `i` as text (a std::string, string_view or C string), none otherwise.
std::optional<std::string> EventText(const EventArgs& args, std::size_t i);

}  // namespace GameClient

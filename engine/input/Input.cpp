/*
 * Turns fed key, touch, mouse, joystick and acceleration events into one picture of the input per
 * frame, which the queries read. Feed calls only queue their events. At frame start FrameStep
 * drops the previous frame's edges, runs the events through Apply in order and then moves the
 * smoothed key axes, so a key reads the same throughout a frame. Everything is kept in the single
 * state behind S(), and EnsureInputStep registers FrameStep the first time a query or feed call
 * needs it.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/detail/World.h"
#include "engine/input/detail/InputFrame.h"
#include "engine/math/Mathf.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>

namespace Engine {
namespace {

constexpr int kKeySlots = 512;
constexpr int kJoystickAxes = 16;
constexpr int kMouseButtons = 3;
// Bits of one key or button slot. kHeld lasts until the release, kDown and kUp for one frame. A
// press and release fed in the same frame leave kDown and kUp set without kHeld.
constexpr uint8_t kHeld = 1, kDown = 2, kUp = 4;

// Depending on the kind, code is a key, mouse button, joystick axis or finger id. Axis uses value;
// positions and acceleration use v.
struct FeedEvent {
    enum class Kind { KeyDown, KeyUp, Axis, TouchBegin, TouchMove, TouchEnd, TouchCancel, Accel, MousePos,
                      MouseDown, MouseUp, ReleaseAll };
    Kind kind;
    int code = 0;
    float value = 0.0f;
    Vector3 v;
    FeedEvent(Kind k, int c = 0, float val = 0.0f, Vector3 vec = {}) : kind(k), code(c), value(val), v(vec) {}
};

struct InputState {
    std::array<uint8_t, kKeySlots> keys{};
    std::array<float, kJoystickAxes> joystick{};
    std::array<uint8_t, kMouseButtons> mouse{};
    std::vector<Touch> touches;
    Vector3 acceleration;
    Vector3 mousePosition;
    std::vector<FeedEvent> queue;
    std::vector<FeedEvent> taps;       // the "up" half of taps fed since the last frame
    std::vector<FeedEvent> nextFrame;  // ... and of those fed before it, due in this frame
    std::optional<std::vector<InputAxis>> axes;
    std::vector<float> smoothed;  // per entry of the table
    std::set<std::string, std::less<>> warned;
    bool installed = false;
};

InputState& S() {
    static InputState s;
    return s;
}

// Exists for the side effect of its initialiser, which adds the hook during static initialisation.
// The reset also returns installed to false, so the next input call registers FrameStep again.
[[maybe_unused]] const bool kHooked = [] {
    detail::AddResetHook([] {
        S() = InputState{};
        detail::ResetInputScript();
        detail::ResetDepthCamera();
    });
    return true;
}();

// Codes of 0 and below, or 512 and above, give -1, which the callers treat as not pressed.
int Slot(KeyCode key) {
    const int k = static_cast<int>(key);
    return k > 0 && k < kKeySlots ? k : -1;
}

bool KeyFlag(KeyCode key, uint8_t flag) {
    detail::EnsureInputStep();
    const int s = Slot(key);
    return s >= 0 && (S().keys[s] & flag);
}

void Queue(FeedEvent e) {
    detail::EnsureInputStep();
    S().queue.push_back(e);
}

// Passes over touches that have finished but are still listed for their last frame, so a finger id
// may begin again in the frame in which it ended.
Touch* FindTouch(int id) {
    for (Touch& t : S().touches)
        if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

void Apply(const FeedEvent& e) {
    InputState& s = S();
    switch (e.kind) {
        case FeedEvent::Kind::KeyDown:
            // A repeated down for a held key is ignored, so it can't raise kDown a second time. In
            // the same way, an up for a key that isn't held raises no kUp.
            if (e.code > 0 && e.code < kKeySlots && !(s.keys[e.code] & kHeld)) s.keys[e.code] |= kHeld | kDown;
            break;
        case FeedEvent::Kind::KeyUp:
            if (e.code > 0 && e.code < kKeySlots && (s.keys[e.code] & kHeld)) {
                s.keys[e.code] &= static_cast<uint8_t>(~kHeld);
                s.keys[e.code] |= kUp;
            }
            break;
        case FeedEvent::Kind::Axis:
            // A reading that is not a number (a glitching pad) counts as centred.
            if (e.code >= 0 && e.code < kJoystickAxes)
                s.joystick[e.code] = std::isnan(e.value) ? 0.0f : Mathf::Clamp(e.value, -1.0f, 1.0f);
            break;
        case FeedEvent::Kind::TouchBegin:
            if (!FindTouch(e.code)) s.touches.push_back({e.code, Vector2(e.v.x, e.v.y), Vector2(), TouchPhase::Began});
            break;
        case FeedEvent::Kind::TouchMove:
            if (Touch* t = FindTouch(e.code)) {
                // Moves within a frame add up: from 10 to 14 to 20 gives a delta of 10. A touch
                // that began in this frame stays Began even if it also moves.
                t->deltaPosition = t->deltaPosition + (Vector2(e.v.x, e.v.y) - t->position);
                t->position = Vector2(e.v.x, e.v.y);
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            }
            break;
        case FeedEvent::Kind::TouchEnd:
        case FeedEvent::Kind::TouchCancel:
            if (Touch* t = FindTouch(e.code))
                t->phase = e.kind == FeedEvent::Kind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
            break;
        case FeedEvent::Kind::Accel:
            s.acceleration = e.v;
            break;
        case FeedEvent::Kind::MousePos:
            s.mousePosition = e.v;
            break;
        case FeedEvent::Kind::MouseDown:
            if (e.code >= 0 && e.code < kMouseButtons && !(s.mouse[e.code] & kHeld)) s.mouse[e.code] |= kHeld | kDown;
            break;
        case FeedEvent::Kind::MouseUp:
            if (e.code >= 0 && e.code < kMouseButtons && (s.mouse[e.code] & kHeld)) {
                s.mouse[e.code] &= static_cast<uint8_t>(~kHeld);
                s.mouse[e.code] |= kUp;
            }
            break;
        case FeedEvent::Kind::ReleaseAll:
            // Assigning kUp instead of adding the bit also wipes a kDown set earlier in the same
            // frame. The mouse position is left as it was.
            for (uint8_t& k : s.keys)
                if (k & kHeld) k = kUp;
            for (uint8_t& m : s.mouse)
                if (m & kHeld) m = kUp;
            for (Touch& t : s.touches)
                if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
            s.joystick.fill(0.0f);
            s.acceleration = Vector3();
            break;
    }
}

bool Held(KeyCode k) {
    const int s = Slot(k);
    return s >= 0 && (S().keys[s] & kHeld);
}

float KeyTarget(const InputAxis& a) {
    const float pos = Held(a.positive) || Held(a.altPositive) ? 1.0f : 0.0f;
    const float neg = Held(a.negative) || Held(a.altNegative) ? 1.0f : 0.0f;
    return pos - neg;
}

// The dead zone is tested on the reading before sensitivity is applied, and the rest isn't
// rescaled: with dead 0.2 and sensitivity 2, 0.15 gives 0 and 0.25 gives 0.5. An axis number from
// the table may lie outside the 16 slots and then reads 0.
float JoystickValue(const InputAxis& a) {
    if (a.axis < 0 || a.axis >= kJoystickAxes) return 0.0f;
    float raw = S().joystick[a.axis];
    if (a.invert) raw = -raw;
    if (std::fabs(raw) < a.dead) return 0.0f;
    return Mathf::Clamp(raw * a.sensitivity, -1.0f, 1.0f);
}

// Key axes approach their target by sensitivity per second and fall back to 0 by gravity per
// second. With sensitivity 3 and steps of 0.1 s the value goes 0.3, 0.6, 0.9, 1. Joystick entries
// are skipped because ReadAxis computes them on demand.
void SmoothAxes(float dt) {
    InputState& s = S();
    const auto& table = Input::axes();
    s.smoothed.resize(table.size(), 0.0f);
    for (size_t i = 0; i < table.size(); ++i) {
        const InputAxis& a = table[i];
        if (a.type != InputAxis::Type::Key) continue;
        float& v = s.smoothed[i];
        const float target = KeyTarget(a);
        if (target != 0.0f) {
            // With snap, a reversal starts again from 0. Without it the value has to travel back
            // through 0 at the sensitivity rate.
            if (a.snap && v != 0.0f && (v > 0.0f) != (target > 0.0f)) v = 0.0f;
            v = Mathf::MoveTowards(v, target, a.sensitivity * dt);
        } else {
            v = Mathf::MoveTowards(v, 0.0f, a.gravity * dt);
        }
    }
}

// The order matters. Script and camera come first, so whatever they feed is still applied in this
// frame. Old edges and finished touches go before new events arrive, or they would last a second
// frame. Smoothing comes last so that it sees this frame's keys.
void FrameStep() {
    InputState& s = S();
    detail::StepInputScript();
    detail::StepDepthCamera();
    for (uint8_t& k : s.keys) k &= kHeld;
    for (uint8_t& m : s.mouse) m &= kHeld;
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2();
    }
    // A tap's release moves from taps to nextFrame in the step that applies the press, and is
    // applied one step later: tapped before frame 5, a key goes down in 5 and up in 6. Releases
    // run ahead of the queue, so a fresh tap of the same key still counts as a new press.
    std::vector<FeedEvent> events = std::move(s.nextFrame);
    s.nextFrame = std::move(s.taps);
    s.taps.clear();
    events.insert(events.end(), s.queue.begin(), s.queue.end());
    s.queue.clear();
    for (const FeedEvent& e : events) Apply(e);
    SmoothAxes(Time::unscaledDeltaTime());
}

// Entries that share a name are merged by taking the value of largest magnitude, and the earlier
// entry wins a tie. For key entries raw skips the smoothing; joystick entries read the same either
// way.
float ReadAxis(std::string_view name, bool raw) {
    detail::EnsureInputStep();
    InputState& s = S();
    const auto& table = Input::axes();
    bool found = false;
    float best = 0.0f;
    for (size_t i = 0; i < table.size(); ++i) {
        const InputAxis& a = table[i];
        if (a.name != name) continue;
        found = true;
        float v;
        if (a.type == InputAxis::Type::Joystick)
            v = JoystickValue(a);
        else
            v = raw ? KeyTarget(a) : (i < s.smoothed.size() ? s.smoothed[i] : 0.0f);
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    // emplace tells whether the name was new, so a missing axis is reported once and not on every
    // read.
    if (!found && s.warned.emplace(name).second)
        Debug::LogWarning("Input axis '" + std::string(name) + "' is not set up");
    return best;
}

// A missing or empty field means no key and is not an error. Since error is written only on
// failure, ParseAxes can check it once after reading all four keys.
KeyCode KeyField(const Value& desc, const char* field, std::string& error) {
    const Value* v = desc.Find(field);
    if (!v) return KeyCode::None;
    if (v->kind != Value::Kind::String) {
        error = std::string("\"") + field + "\" is not a key name";
        return KeyCode::None;
    }
    const KeyCode k = KeyCodeFromName(v->s);
    if (k == KeyCode::None && !v->s.empty()) error = "unknown key '" + v->s + "'";
    return k;
}

}  // namespace

namespace detail {
// The flag matters: a second FrameStep in the same frame would wipe kDown and kUp before the game
// had read them.
void EnsureInputStep() {
    InputState& s = S();
    if (s.installed) return;
    s.installed = true;
    Runtime::AddSystem(Runtime::Phase::FrameStart, &FrameStep);
}
}  // namespace detail

bool Input::GetKey(KeyCode key) { return KeyFlag(key, kHeld); }
bool Input::GetKeyDown(KeyCode key) { return KeyFlag(key, kDown); }
bool Input::GetKeyUp(KeyCode key) { return KeyFlag(key, kUp); }

// Looks at the key slots alone. Mouse buttons live in an array of their own and don't count here.
bool Input::anyKey() {
    detail::EnsureInputStep();
    for (uint8_t k : S().keys)
        if (k & kHeld) return true;
    return false;
}

bool Input::anyKeyDown() {
    detail::EnsureInputStep();
    for (uint8_t k : S().keys)
        if (k & kDown) return true;
    return false;
}

float Input::GetAxis(std::string_view name) { return ReadAxis(name, false); }
float Input::GetAxisRaw(std::string_view name) { return ReadAxis(name, true); }

float Input::GetJoystickAxis(int axis) {
    detail::EnsureInputStep();
    return axis >= 0 && axis < kJoystickAxes ? S().joystick[axis] : 0.0f;
}

// Includes touches that ended or were cancelled in this frame, as they stay listed until the next
// FrameStep.
int Input::touchCount() {
    detail::EnsureInputStep();
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& t = touches();
    return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}

const std::vector<Touch>& Input::touches() {
    detail::EnsureInputStep();
    return S().touches;
}

Vector3 Input::acceleration() {
    detail::EnsureInputStep();
    return S().acceleration;
}

Vector3 Input::mousePosition() {
    detail::EnsureInputStep();
    return S().mousePosition;
}

bool Input::GetMouseButton(int b) {
    detail::EnsureInputStep();
    return b >= 0 && b < kMouseButtons && (S().mouse[b] & kHeld);
}
bool Input::GetMouseButtonDown(int b) {
    detail::EnsureInputStep();
    return b >= 0 && b < kMouseButtons && (S().mouse[b] & kDown);
}
bool Input::GetMouseButtonUp(int b) {
    detail::EnsureInputStep();
    return b >= 0 && b < kMouseButtons && (S().mouse[b] & kUp);
}

// Each name is entered twice, once for keys and once for a joystick axis, and ReadAxis merges the
// two.
std::vector<InputAxis> Input::DefaultAxes() {
    std::vector<InputAxis> t;
    InputAxis h;
    h.name = "Horizontal";
    h.negative = KeyCode::LeftArrow;
    h.positive = KeyCode::RightArrow;
    h.altNegative = KeyCode::A;
    h.altPositive = KeyCode::D;
    t.push_back(h);
    InputAxis v = h;
    v.name = "Vertical";
    v.negative = KeyCode::DownArrow;
    v.positive = KeyCode::UpArrow;
    v.altNegative = KeyCode::S;
    v.altPositive = KeyCode::W;
    t.push_back(v);
    InputAxis jh;
    jh.name = "Horizontal";
    jh.type = InputAxis::Type::Joystick;
    jh.axis = 0;
    jh.sensitivity = 1.0f;
    t.push_back(jh);
    InputAxis jv = jh;
    jv.name = "Vertical";
    jv.axis = 1;
    jv.invert = true;  // gamepads report "up" as negative
    t.push_back(jv);
    return t;
}

// out is written only after the whole table has parsed, so a failure leaves it untouched. Pass
// error in empty, because the key check below tests it for text.
bool Input::ParseAxes(const std::string& json, std::vector<InputAxis>& out, std::string& error) {
    Value desc;
    if (!detail::ParseJsonText(json, desc, error)) return false;
    const Value* list = desc.Find("axes");
    if (!list || list->kind != Value::Kind::Array) {
        error = "no \"axes\" list";
        return false;
    }
    std::vector<InputAxis> table;
    for (const Value& e : list->items) {
        InputAxis a;
        const Value* name = e.Find("name");
        if (!name || name->kind != Value::Kind::String || name->s.empty()) {
            error = "an axis has no name";
            return false;
        }
        a.name = name->s;
        if (const Value* type = e.Find("type")) {
            if (type->s == "joystick") {
                a.type = InputAxis::Type::Joystick;
                // Set before the number fields are read, so a sensitivity given in the file still
                // replaces it.
                a.sensitivity = 1.0f;
            } else if (type->s != "key") {
                error = "axis '" + a.name + "' has an unknown type '" + type->s + "'";
                return false;
            }
        }
        a.negative = KeyField(e, "negative", error);
        a.positive = KeyField(e, "positive", error);
        a.altNegative = KeyField(e, "altNegative", error);
        a.altPositive = KeyField(e, "altPositive", error);
        if (!error.empty()) {
            error = "axis '" + a.name + "': " + error;
            return false;
        }
        auto number = [&](const char* f, float& dst) {
            if (const Value* v = e.Find(f); v && v->IsNumber()) dst = static_cast<float>(v->AsDouble());
        };
        number("gravity", a.gravity);
        number("sensitivity", a.sensitivity);
        number("dead", a.dead);
        if (const Value* v = e.Find("axis"); v && v->IsNumber()) a.axis = static_cast<int>(v->AsInt());
        if (const Value* v = e.Find("snap"); v && v->kind == Value::Kind::Bool) a.snap = v->b;
        if (const Value* v = e.Find("invert"); v && v->kind == Value::Kind::Bool) a.invert = v->b;
        table.push_back(a);
    }
    out = std::move(table);
    return true;
}

// The table is settled on first use and kept until SetAxes or a reset. A missing file selects the
// built-in table quietly, an unreadable one with an error in the log.
const std::vector<InputAxis>& Input::axes() {
    InputState& s = S();
    if (!s.axes) {
        const std::string file = Resources::FindFile("ProjectSettings/InputManager", ".json");
        std::vector<InputAxis> table;
        std::string error, text;
        if (!file.empty()) {
            if (auto* asset = Resources::Load<TextAsset>("ProjectSettings/InputManager")) text = asset->text();
            if (!ParseAxes(text, table, error)) {
                Debug::LogError("Can't read the input table: " + error + "; using the built-in one");
                table = DefaultAxes();
            }
        } else {
            table = DefaultAxes();
        }
        s.axes = std::move(table);
        s.smoothed.assign(s.axes->size(), 0.0f);
    }
    return *s.axes;
}

// Smoothed values belong to entries by position, so they restart from 0 when the table is
// replaced.
void Input::SetAxes(std::vector<InputAxis> axes) {
    InputState& s = S();
    s.axes = std::move(axes);
    s.smoothed.assign(s.axes->size(), 0.0f);
}

void InputFeed::KeyDown(KeyCode key) { Queue({FeedEvent::Kind::KeyDown, static_cast<int>(key)}); }
void InputFeed::KeyUp(KeyCode key) { Queue({FeedEvent::Kind::KeyUp, static_cast<int>(key)}); }
// The release goes to taps instead of the queue. Queued next to the press it would be applied in
// the same frame, and GetKey would never report the key as held.
void InputFeed::Tap(KeyCode key) {
    KeyDown(key);
    S().taps.push_back({FeedEvent::Kind::KeyUp, static_cast<int>(key)});
}
void InputFeed::SetJoystickAxis(int axis, float value) { Queue({FeedEvent::Kind::Axis, axis, value}); }
void InputFeed::TouchBegin(int id, Vector2 p) { Queue({FeedEvent::Kind::TouchBegin, id, 0.0f, Vector3(p)}); }
void InputFeed::TouchMove(int id, Vector2 p) { Queue({FeedEvent::Kind::TouchMove, id, 0.0f, Vector3(p)}); }
void InputFeed::TouchEnd(int id) { Queue({FeedEvent::Kind::TouchEnd, id}); }
void InputFeed::TouchCancel(int id) { Queue({FeedEvent::Kind::TouchCancel, id}); }
void InputFeed::SetAcceleration(Vector3 g) { Queue({FeedEvent::Kind::Accel, 0, 0.0f, g}); }
void InputFeed::SetMousePosition(Vector3 p) { Queue({FeedEvent::Kind::MousePos, 0, 0.0f, p}); }
void InputFeed::MouseButtonDown(int b) { Queue({FeedEvent::Kind::MouseDown, b}); }
void InputFeed::MouseButtonUp(int b) { Queue({FeedEvent::Kind::MouseUp, b}); }
// Takes its place in the queue like the others, so a key pressed after it in the same frame is
// held again.
void InputFeed::ReleaseAll() { Queue({FeedEvent::Kind::ReleaseAll}); }

}  // namespace Engine

#include "app/BodyPilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/ConfigOverride.h"
#include "app/WindowRun.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/DepthCamera.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "race/bike/BikeControl.h"
#include "race/bike/BikeManager.h"
#include "race/game/RaceManager.h"
#include "race/game/RacerInfo.h"
#include "race/input/BikeInputSomatosensory.h"
#include "race/input/OrbbecSensingManager.h"
#include "race/track/RaceLine.h"
#include "race/track/WaypointManager.h"
#include "race/track/WaypointNode.h"

namespace App {
namespace {

using Engine::SimulatedBody;
using Engine::Vector3;

constexpr int kUser = 1;

struct Pilot {
    BodyPilotOptions options;
    SimulatedBody published;
    bool any = false;
    Engine::Ref<Engine::Text> line;
    bool installed = false;
    float boundAt = -1;  // game seconds
    long raceFrames = 0, sideways = 0, forward = 0;
};

Pilot& P() {
    static Pilot p;
    return p;
}

void Publish(const SimulatedBody& b) {
    Pilot& p = P();
    const bool same = p.any && b.handsUp == p.published.handsUp && b.leanRight == p.published.leanRight &&
                      b.leanForward == p.published.leanForward && b.leftArm == p.published.leftArm &&
                      b.rightArm == p.published.rightArm;
    if (same) return;
    p.published = b;
    p.any = true;
    Engine::DepthCameraFeed::SetBody(kUser, b);
}

bool Bound() {
    const Game::OrbbecSensingManager* m = Game::OrbbecSensingManager::instance();
    return m && m->isActive();
}

// How far to lean for a wanted steering value: the source steers lean × TurnMul and ignores
// steering under its dead zone, so small corrections lean just past it; a full lean stops short of
// the drift threshold unless the corner is sharp.
float LeanFor(float steer) {
    using S = Game::BikeInputSomatosensory;
    const float a = std::fabs(steer);
    if (a < 0.08f) return 0.0f;
    const float wanted = std::clamp(std::max(a, S::TurnThresholdMin * 1.05f), 0.0f, 1.0f);
    float lean = wanted / S::TurnMul;
    if (a < 1.0f) lean = std::min(lean, S::TurnThresholdMax / S::TurnMul * 0.98f);
    return std::copysign(lean, steer);
}

// The scripted body of a headless race: it aims two gates ahead on the computer drivers' line.
SimulatedBody Scripted() {
    SimulatedBody b;
    if (!Bound()) {
        b.handsUp = true;  // until the race has bound it
        return b;
    }
    Game::BikeManager* bikes = Game::BikeManager::Ins();
    Game::BikeBase* bike = bikes ? bikes->CurrentBike() : nullptr;
    const Game::RaceManager* race = Game::RaceManager::Ins();
    const Game::RacerInfo* racer = bike ? bike->racerInfo() : nullptr;
    const Game::RaceLine* line = race ? race->raceLine.get() : nullptr;
    const Game::WaypointManager* chain = line ? line->WaypointManagerAI.get() : nullptr;
    const Game::WaypointNode* reached = racer ? racer->ActuallyPoint.get() : nullptr;
    if (!chain || !reached || reached->Index < 0) return b;
    const Game::WaypointNode* now = chain->At(static_cast<size_t>(reached->Index));
    const Game::WaypointNode* aim = now ? now->NextPoint.get() : nullptr;
    if (aim && aim->NextPoint) aim = aim->NextPoint.get();
    if (!aim) return b;
    Engine::Transform* t = bike->transform();
    const Vector3 local = t->InverseTransformPoint(aim->Position());
    const float angle = std::atan2(local.x, std::max(0.1f, local.z)) * 57.29578f;  // degrees, + right
    b.leanRight = LeanFor(std::clamp(angle / 20.0f, -1.0f, 1.0f) * (local.z < 0 ? 2.0f : 1.0f));
    const Game::BikeControl* control = bike->bikeControl();
    // On a straight with energy to spend: lean forward, past the boost threshold.
    if (std::fabs(angle) < 3.0f && control && control->BoostingEnergy() > 30.0f)
        b.leanForward = Game::BikeInputSomatosensory::BoostThreshold + 0.05f;
    return b;
}

// The person at the window: the mouse leans the body, keys raise the hands.
SimulatedBody Person() {
    using Engine::Input;
    using Engine::KeyCode;
    SimulatedBody b;
    const Vector3 mouse = Input::mousePosition();
    const float w = static_cast<float>(std::max(1, Engine::Screen::width()));
    const float h = static_cast<float>(std::max(1, Engine::Screen::height()));
    b.leanRight = std::clamp((mouse.x / w - 0.5f) * 1.6f, -0.7f, 0.7f);
    b.leanForward = std::clamp((mouse.y / h - 0.5f) * 1.2f, -0.5f, 0.5f);  // from the bottom: up leans forward
    b.handsUp = Input::GetKey(KeyCode::H);
    if (Input::GetKey(KeyCode::Q)) b.leftArm = SimulatedBody::Arm::Up;
    if (Input::GetKey(KeyCode::E)) b.rightArm = SimulatedBody::Arm::Up;
    return b;
}

void Count() {
    Pilot& p = P();
    if (p.boundAt < 0 && Bound()) p.boundAt = Engine::Time::time();
    const Game::RaceManager* race = Game::RaceManager::Ins();
    if (!race || race->GamePhase() != Game::GamePhase::Gaming) return;
    ++p.raceFrames;
    if (p.published.leanRight != 0) ++p.sideways;
    if (p.published.leanForward > 0) ++p.forward;
}

void ShowLine() {
    Pilot& p = P();
    Engine::Text* text = p.line.get();
    if (!text) return;
    const Game::OrbbecSensingManager* m = Game::OrbbecSensingManager::instance();
    const SimulatedBody& b = p.published;
    char s[320];
    std::snprintf(s, sizeof s,
                  "Body: lean %+.2f right, %+.2f forward%s  |  camera: %s, steering %+.2f  |  mouse: lean, "
                  "H: both hands up, Q / E: a hand",
                  b.leanRight, b.leanForward, b.handsUp ? ", hands up" : "",
                  !m ? "not started" : !Game::OrbbecSensingManager::IsDeviceInited() ? "starting"
                                   : m->isActive()                                 ? "bound"
                                                                                   : "binding: raise both hands",
                  m ? m->horizontalValue() * Game::BikeInputSomatosensory::TurnMul : 0.0f);
    text->SetText(s);
}

void BuildLine() {
    Engine::Transform* canvas = ScreenCanvas("BodyLine", 30001);
    P().line = ScreenLabel(canvas, "Body", {0.5f, 0}, {1240, 40}, {0, 84}, 20, Engine::TextAnchor::MiddleLeft, true);
}

}  // namespace

bool RunBodyPilot(const BodyPilotOptions& options, std::string& error) {
    P() = Pilot{};
    P().options = options;
    OverrideConfig("TVMode", true);
    OverrideConfig("SensorMode", true);
    Engine::DepthCameraFeed::SetDevicePresent(true);
    if (!options.script.empty() && !Engine::InputScript::PlayFile(options.script)) {
        error = "can't play the input script '" + options.script + "'";
        return false;
    }
    // Headless, a script's body lines stand for the body; in a window its keys and mouse move the
    // person's.
    if (!options.person && !options.script.empty()) return true;
    P().installed = true;
    if (options.person) BuildLine();
    // After the frame's work, so the camera reports the body at the start of the next frame.
    Engine::Runtime::AddSystem(Engine::Runtime::Phase::EndOfFrame, [] {
        Publish(P().options.person ? Person() : Scripted());
        Count();
        ShowLine();
    });
    return true;
}

std::string BodyReport() {
    const Pilot& p = P();
    if (!p.installed) return {};
    char s[200];
    const auto share = [&p](long n) { return p.raceFrames ? 100.0 * static_cast<double>(n) / p.raceFrames : 0.0; };
    if (p.boundAt < 0) return "vantor: body lean: the camera never bound the body";
    std::snprintf(s, sizeof s, "vantor: body lean: bound at %.2f s; over %ld race frames leaning sideways %.0f%%, forward %.0f%%",
                  p.boundAt, p.raceFrames, share(p.sideways), share(p.forward));
    return s;
}

}  // namespace App

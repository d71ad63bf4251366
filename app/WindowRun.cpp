/*
 * Puts a line of status text over a game that runs in a window and measures what its race frames
 * cost. RunInWindow stores the options, builds the overlay and, for an interactive run, installs
 * the Esc check; RaceOverlay then rewrites its one label each frame from the state of the race.
 * Separately, NoteDrawnFrame collects the costs of race frames and DrawnRaceReport turns them into
 * one line of text. RaceReported is the shared signal for the end: it stops the counting, lets Esc
 * quit and changes the overlay's words.
 */
#include "app/WindowRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/RaceRun.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "race/bike/BikeManager.h"
#include "race/game/GameModeBase.h"
#include "race/game/RaceManager.h"
#include "race/game/RacerInfo.h"

namespace App {
namespace {

// Times are in seconds. Wall times are kept frame by frame because the median needs them all; for
// the rest a sum is enough.
struct Costs {
    std::vector<double> wall;
    double cpu = 0, drawCpu = 0, drawWall = 0;
    long drawCalls = 0;
};
Costs& C() {
    static Costs c;
    return c;
}

WindowRunOptions& Options() {
    static WindowRunOptions o;
    return o;
}

bool RaceRunning() {
    const Game::RaceManager* rm = Game::RaceManager::Ins();
    // Loading, countdown and the time after the report are left out, so they cannot distort the
    // race's averages.
    return rm && rm->GamePhase() == Game::GamePhase::Gaming && !RaceReported();
}

Engine::RectTransform* Box(Engine::Transform* parent, const char* name, Engine::Vector2 anchor, Engine::Vector2 size,
                           Engine::Vector2 at) {
    Engine::GameObject* g = Engine::GameObject::Create(name);
    g->transform()->SetParent(parent, false);
    auto* rt = g->AddComponent<Engine::RectTransform>();
    // Both anchors and the pivot share one point, so the size is absolute and the position is an
    // offset from that point. With {1, 1} and an offset of {-10, -10}, the box's top right corner
    // sits 10 units inside its parent's.
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
    rt->SetPivot(anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return rt;
}

Engine::Text* Label(Engine::Transform* parent, const char* name, Engine::Vector2 anchor, Engine::Vector2 size,
                    Engine::Vector2 at, int fontSize, Engine::TextAnchor align, bool backing) {
    Engine::RectTransform* rt = Box(parent, name, anchor, size, at);
    // The backing is created before the text, which makes it the earlier sibling and keeps it
    // behind the letters.
    if (backing) {
        Engine::RectTransform* panel = Box(rt->transform(), "Backing", {0.5f, 0.5f}, size, {0, 0});
        panel->gameObject()->AddComponent<Engine::Image>()->SetColor(Engine::Color(0, 0, 0, 0.45f));
    }
    // The text box is smaller than the label by 12 units at each side and 4 at top and bottom: a
    // 900 by 260 label leaves 876 by 252.
    Engine::RectTransform* inner = Box(rt->transform(), "Text", {0.5f, 0.5f}, {size.x - 24, size.y - 8}, {0, 0});
    auto* t = inner->gameObject()->AddComponent<Engine::Text>();
    t->SetFontSize(fontSize);
    t->alignment = align;
    t->SetRaycastTarget(false);
    return t;
}

std::string Clock(float t) {
    const int minutes = static_cast<int>(t / 60);
    char s[32];
    // The seconds are padded to six characters, so 65.25 gives "1:05.250".
    std::snprintf(s, sizeof s, "%d:%06.3f", minutes, t - 60.0f * minutes);
    return s;
}

// What the race's own boards do not show: the loading line, the countdown's words and "GO!", and
// the race-over line with the key that quits.
class RaceOverlay : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(RaceOverlay, Engine::MonoBehaviour, "App.RaceOverlay")
public:
    Engine::Ref<Engine::Text> centre;
    // Negative means that the race has not been seen running. It is set once and not reset, so
    // "GO!" appears once in the life of the overlay.
    float goShownAt = -1;

    void LateUpdate() override {
        using Game::GamePhase;
        const Game::RaceManager* rm = Game::RaceManager::Ins();
        Game::BikeManager* bm = Game::BikeManager::Ins();
        Game::BikeBase* bike = bm ? bm->CurrentBike() : nullptr;
        const auto* racer = bike ? bike->GetComponent<Game::RacerInfo>() : nullptr;
        std::string middle;
        // The race manager is gone by now, so the result comes from the reported standings;
        // without a player among them the label stays empty.
        if (!rm && RaceReported()) {
            for (const Standing& s : ReportedStandings())
                if (s.player)
                    middle = std::string(s.finished ? "Finished" : "Race over") + ", position " + std::to_string(s.rank) +
                             "  " + Clock(s.time) + "\n<size=24>Esc quits</size>";
        } else if (!rm) {
            middle = Options().race ? "Loading ..." : "";
        } else if (racer) {
            const GamePhase phase = rm->GamePhase();
            if (phase == GamePhase::Waiting) middle = "Get ready";
            else if (phase == GamePhase::CountDown) middle = "<size=72>Ready</size>";
            if (phase == GamePhase::Gaming && goShownAt < 0) goShownAt = Engine::Time::time();
            // Later lines override earlier ones: "GO!" holds for 1.2 s of game time, and the quit
            // hint replaces it once the race is reported.
            if (goShownAt >= 0 && Engine::Time::time() - goShownAt < 1.2f) middle = "<size=96><color=#ffd23a>GO!</color></size>";
            if (RaceReported()) middle = "<size=24>Esc quits</size>";
        }
        // Written every frame even when empty, which is what clears the previous words.
        centre->SetText(middle);
    }
};

void BuildOverlay() {
    Engine::Transform* t = ScreenCanvas("RaceOverlay", 30000);
    auto* o = t->gameObject()->AddComponent<RaceOverlay>();
    o->centre = Label(t, "Centre", {0.5f, 0.5f}, {900, 260}, {0, 80}, 48, Engine::TextAnchor::MiddleCenter, false);
}

}  // namespace

Engine::Transform* ScreenCanvas(const char* name, int sortingOrder) {
    Engine::GameObject* root = Engine::GameObject::Create(name);
    // The canvas has to outlive scene changes, since the overlay speaks before, during and after
    // the race.
    Engine::DontDestroyOnLoad(root);
    auto* rt = root->AddComponent<Engine::RectTransform>();
    // Anchors at opposite corners with no extra size stretch the canvas over the whole screen at
    // any resolution.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    root->AddComponent<Engine::Canvas>()->SetSortingOrder(sortingOrder);
    return root->transform();
}

Engine::Text* ScreenLabel(Engine::Transform* parent, const char* name, Engine::Vector2 anchor, Engine::Vector2 size,
                          Engine::Vector2 at, int fontSize, Engine::TextAnchor align, bool backing) {
    return Label(parent, name, anchor, size, at, fontSize, align, backing);
}

void RunInWindow(const WindowRunOptions& options) {
    // Stored before the overlay exists, because RaceOverlay reads them to decide whether to show
    // the loading line.
    Options() = options;
    BuildOverlay();
    if (!options.interactive) return;
    // In a race that runs, Esc belongs to the race's boards (the HUD's pause button, the pause
    // dialog's resume); anywhere else it quits.
    Engine::Runtime::AddSystem(Engine::Runtime::Phase::EndOfFrame, [] {
        if (!Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) return;
        // As long as a game mode exists and no result is reported, the key is left to the race's
        // boards.
        if (Game::GameModeBase::Ins() && !RaceReported()) return;
        Engine::Application::Quit(0);
    });
}

void NoteDrawnFrame(double wall, double cpu) {
    if (!RaceRunning()) return;
    // These are the renderer's figures for its last frame, so this must be called once after each
    // drawn frame; otherwise they would be paired with another frame's times.
    const Engine::RenderStats& r = Engine::RenderSystem::lastFrame();
    Costs& c = C();
    c.wall.push_back(wall);
    c.cpu += cpu;
    c.drawCpu += r.cpu;
    c.drawWall += r.wall;
    c.drawCalls += r.drawCalls;
}

std::string DrawnRaceReport() {
    // Sorting works on a copy, so the recorded frames stay in order and the report can be asked
    // for again.
    Costs c = C();
    const size_t n = c.wall.size();
    if (n == 0) return {};
    std::sort(c.wall.begin(), c.wall.end());
    // With an even count this is the upper of the two middle values. Frames of 0.01 s and 0.03 s
    // give a median of 33.3 fps, while the mean is 2 / 0.04 = 50 fps.
    const double median = c.wall[n / 2];
    double total = 0;
    for (double w : c.wall) total += w;
    char line[400];
    // Simulation is the total CPU time less the drawing part, so the caller's cpu must include
    // drawing. Over 100 frames, 0.5 s in total with 0.2 s of drawing prints 3.00 ms and 2.00 ms.
    std::snprintf(line, sizeof line,
                  "vantor: drawn race frames %zu, %.1f fps median (%.1f mean), per frame: simulation %.2f ms CPU, "
                  "drawing %.2f ms CPU (%.2f ms wall), %.1f draw calls",
                  n, median > 0 ? 1.0 / median : 0.0, total > 0 ? n / total : 0.0, (c.cpu - c.drawCpu) / n * 1000.0,
                  c.drawCpu / n * 1000.0, c.drawWall / n * 1000.0, static_cast<double>(c.drawCalls) / n);
    return line;
}

}  // namespace App

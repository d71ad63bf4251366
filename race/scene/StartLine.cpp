/*
 * Shows one banner state at a time by hiding every object and then switching on the ones needed.
 * Update waits for the current bike's racer and subscribes to its finish-point event; from then on
 * each pass runs OnLap, which counts the lap and picks the lap number or the finish. Start also
 * puts a marker for the line on the minimap.
 */
#include "race/scene/StartLine.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "race/bike/BikeManager.h"
#include "race/game/RaceManager.h"
#include "race/game/RacerInfo.h"
#include "race/hud/MiniMap.h"
#include "race/scene/SceneObjectUtility.h"

namespace Game {

namespace {
void Show(const Engine::Ref<Engine::GameObject>& g, bool on) {
    if (Engine::GameObject* o = g.get()) o->SetActive(on);
}
}  // namespace

void StartLine::Start() {
    HideAll();
    _lap = 1;
    const RaceManager* rm = RaceManager::Ins();
    _turn = rm ? rm->Turn() : 0;
    // A failed marker is logged and goes no further, so the banner works without it.
    try {
        Engine::GameObject* marker = SceneObjectUtility::LoadAndIns("MiniMap_Tag_StartLine");
        if (!marker) throw std::runtime_error("no start-line marker template");
        if (MiniMapCamera* minimap = MiniMapCamera::Ins())
            marker->transform()->SetParent(minimap->transform()->parent(), false);
        Engine::Vector3 p = transform()->position();
        p.y = -53.0f;
        marker->transform()->SetPosition(p);
        marker->transform()->SetEulerAngles(Engine::Vector3(0.0f, transform()->eulerAngles().y, 0.0f));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[StartLine] ") + e.what());
    }
}

void StartLine::Update() {
    // The bike or its racer may not exist yet, so this retries on each call until it has
    // subscribed once.
    if (inited) return;
    const BikeManager* bm = BikeManager::Ins();
    BikeBase* bike = bm ? bm->CurrentBike() : nullptr;
    RacerInfo* racer = bike ? bike->racerInfo() : nullptr;
    if (!racer) return;
    racer_ = racer;
    lapToken_ = racer->OnPassFinishPoint.Add([this](BikeBase* b) { OnLap(b); });
    inited = true;
}

void StartLine::OnDestroy() {
    // The handler captures this, so it must be removed before the object goes away.
    if (RacerInfo* r = racer_.get()) r->OnPassFinishPoint.Remove(lapToken_);
    Singleton<StartLine>::OnDestroy();
}

void StartLine::OnLap(BikeBase*) {
    HideAll();
    const RaceManager* rm = RaceManager::Ins();
    if (rm && rm->RaceMode == RaceMode::Elimination) return;
    ++_lap;
    // With _turn 3 the first pass shows lap 2, the second lap 3, and the third makes _lap 4 and
    // shows the finish. With _turn 0 nothing is shown.
    if (_turn >= _lap)
        ShowLap(_lap);
    else if (_turn > 0)
        ShowFinish();
}

void StartLine::ShowGo() {
    HideAll();
    Show(Go, true);
}

void StartLine::ShowLap(int lap) {
    HideAll();
    Show(Lap, true);
    if (lap >= 0 && lap < static_cast<int>(Nums.size())) Show(Nums[static_cast<size_t>(lap)], true);
}

void StartLine::ShowFinish() {
    HideAll();
    Show(Finish, true);
}

void StartLine::HideAll() {
    Show(Go, false);
    Show(Finish, false);
    Show(Lap, false);
    for (const auto& n : Nums) Show(n, false);
}

}  // namespace Game

/*
 * Builds the check points of a race line from the settings on their spawners. The manager's Awake
 * has each spawner create its check point and copy the settings onto it; its Start then destroys
 * the manager's object unless the race is a timed one. GetCheckPointList reads what the spawners
 * hold, so it is of use only after they have spawned.
 */
#include "race/modes/TimeCheckerManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "race/game/RaceManager.h"
#include "race/scene/SceneObjectUtility.h"

namespace Game {
namespace {

void SetLocalX(Engine::Transform* t, float x) {
    Engine::Vector3 p = t->localPosition();
    p.x = x;
    t->SetLocalPosition(p);
}

void SetLocalScaleX(Engine::Transform* t, float x) {
    Engine::Vector3 s = t->localScale();
    s.x = x;
    t->SetLocalScale(s);
}

}  // namespace

void TimeCheckerSpawner::Spawn() {
    if (!Checker) CreateChecker();
    CopyValue();
}

void TimeCheckerSpawner::CreateChecker() {
    if (Checker) return;
    Engine::GameObject* g = SceneObjectUtility::LoadAndIns(_templateName);
    // Checker stays null when the template does not load; CopyValue then does nothing and the list
    // carries a null for this spawner.
    if (!g) return;
    Checker = g->GetComponent<TimeCheckPoint>();
    Engine::Transform* t = g->transform();
    t->SetParent(transform(), false);
    // The local pose is reset so that the check point sits exactly on its spawner, whatever pose
    // the template had.
    t->SetLocalPosition(Engine::Vector3::zero());
    t->SetLocalRotation(Engine::Quaternion::identity());
    t->SetLocalScale(Engine::Vector3::one());
}

void TimeCheckerSpawner::CopyValue() {
    TimeCheckPoint* c = Checker.get();
    if (!c) return;
    c->RecoverTime = RecoverTime;
    c->PerfectReward = PerfectReward;
    c->WayPoint = WayPoint;
    // Only x is written, so the zone keeps the height and depth of its template.
    if (c->Normal) SetLocalScaleX(c->Normal->transform(), NormalFieldWidth);
    if (c->Perfect) {
        SetLocalScaleX(c->Perfect->transform(), PerfectFieldWidth);
        SetLocalX(c->Perfect->transform(), PerfectFieldPosX);
    }
    if (c->Clock) SetLocalX(c->Clock->transform(), PerfectFieldPosX);
}

void TimeCheckerSpawner::OnValueChanged() {
    if (!Checker && transform()->childCount() > 0)
        Checker = transform()->GetChild(0)->gameObject()->GetComponent<TimeCheckPoint>();
    CopyValue();
}

void TimeCheckerSpawner::ResetValue() {
    const TimeCheckPoint* c = Checker.get();
    if (!c) return;
    RecoverTime = c->RecoverTime;
    PerfectReward = c->PerfectReward;
    WayPoint = c->WayPoint;
    if (c->Normal) NormalFieldWidth = c->Normal->transform()->localScale().x;
    if (c->Perfect) {
        PerfectFieldWidth = c->Perfect->transform()->localScale().x;
        PerfectFieldPosX = c->Perfect->transform()->localPosition().x;
    }
}

void TimeCheckerManager::Awake() {
    for (const auto& s : TimeCheckPointList)
        if (s) s->Spawn();
}

void TimeCheckerManager::Start() {
    const RaceManager* rm = RaceManager::Ins();
    // A missing race manager is treated like a race of another mode.
    if (!rm || rm->RaceMode != RaceMode::Timing) Engine::Destroy(gameObject());
}

std::vector<TimeCheckPoint*> TimeCheckerManager::GetCheckPointList() const {
    std::vector<TimeCheckPoint*> list;
    list.reserve(TimeCheckPointList.size());
    // An empty slot still adds a null, which keeps positions equal to those in TimeCheckPointList;
    // callers have to skip the nulls.
    for (const auto& s : TimeCheckPointList) list.push_back(s ? s->Checker.get() : nullptr);
    return list;
}

void TimeCheckerManager::HideTimeChecker() { gameObject()->SetActive(false); }

}  // namespace Game

#pragma once
// The banner over the start line: GO, the lap number, the final lap's finish.
#include <vector>

#include "engine/core/Fields.h"
#include "foundation/scene/Singleton.h"

namespace Game {

class BikeBase;
class RacerInfo;

class StartLine : public Singleton<StartLine> {
    VANTOR_COMPONENT(StartLine, Singleton<StartLine>, "Game.StartLine")
public:
    Engine::Ref<Engine::GameObject> Go, Finish, Lap;
    std::vector<Engine::Ref<Engine::GameObject>> Nums;  // index n shows the number n; may be empty
    int _lap = 1;
    int _turn = 0;
    bool inited = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowGo();
    void ShowLap(int lap);
    void ShowFinish();
    void HideAll();

    static void Reflect(Engine::TypeBuilder<StartLine>& t) {
        t.Field("Go", &StartLine::Go).Field("Finish", &StartLine::Finish).Field("Lap", &StartLine::Lap)
            .Field("Nums", &StartLine::Nums);
    }

private:
    void OnLap(BikeBase* bike);
    Engine::Ref<RacerInfo> racer_;
    int lapToken_ = 0;
};

}  // namespace Game

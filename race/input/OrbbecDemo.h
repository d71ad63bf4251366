#pragma once
// A test scene's component for the body-lean steering: its start button starts the sensing manager
// (prompt on, single player) and the camera; the manager's seven events are written to a rolling
// list of at most ten lines ("info:" first), and four direction buttons show which way the bound
// body leans, labelled with the lean value.
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

#include <deque>
#include <string>

namespace Game {

class Demo : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(Demo, Engine::MonoBehaviour, "Game.Demo")
public:
    Engine::Ref<Engine::Button> startBtn;
    Engine::Ref<Engine::Text> infoText;
    // Forward, back, left and right; each labelled by a text below it.
    Engine::Ref<Engine::Button> topBtn, bottomBtn, leftBtn, rightBtn;

    const std::deque<std::string>& lines() const { return lines_; }

    void Start() override;
    void Update() override;
    // What the start button does.
    void OnStartClick();

    static void Reflect(Engine::TypeBuilder<Demo>& t) {
        t.Field("startBtn", &Demo::startBtn)
            .Field("infoText", &Demo::infoText)
            .Field("topBtn", &Demo::topBtn)
            .Field("bottomBtn", &Demo::bottomBtn)
            .Field("leftBtn", &Demo::leftBtn)
            .Field("rightBtn", &Demo::rightBtn);
    }

private:
    void Append(const std::string& line);
    std::deque<std::string> lines_{"info:"};
};

}  // namespace Game

#pragma once
// The menu scene's 3D stage: the show camera with one post per board, the chosen bike and hero,
// the upgrade effects. Boards tell it where the camera stands and what to show; it glides the camera
// to the post in 0.3 s of scaled time, loads each show model ("<Prefab>_show") once and keeps it,
// and turns taps on the bike or the hero into the boards they lead to.
#include <map>
#include <string>

#include "client/ModEventManager.h"
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace Engine {
class AudioSource;
class Animator;
class ParticleSystem;
}  // namespace Engine

namespace GameUI {

// The hero show model's own component: its turn on the stage and its voice lines.
class DriverShow : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(DriverShow, Engine::MonoBehaviour, "GameUI.DriverShow")
public:
    Engine::Vector3 RotOffset, HeroBoardRotOffset;
    std::string Prefab;  // the model name, for the clips "<Prefab>/Talk0n" etc.

    void Awake() override;
    void OnEnable() override;
    void PlayIdleAnim();
    void PlayTalkAudio(int heroId);
    void PlayChooseAudio(int heroId);
    void PlayUpgradeAudio(int heroId);
    static void PlayWinAudio(int) {}
    static void PlayLoseAudio(int) {}

    static void Reflect(Engine::TypeBuilder<DriverShow>& t) {
        t.Field("RotOffset", &DriverShow::RotOffset).Field("HeroBoardRotOffset", &DriverShow::HeroBoardRotOffset);
    }

private:
    void PlayClip(int heroId, const std::string& suffix);
    Engine::AudioSource* audio_ = nullptr;
};

class ModelShow : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(ModelShow, Engine::MonoBehaviour, "GameUI.ModelShow")
public:
    enum class CameraPos {
        MainMenu = 0,
        HeroBoard = 1,
        BikeBoard = 2,
        PrepareBoard = 3,
        MotorUpdateBoard = 4,
        OnlinePrepareBoard = 5,
        ChampionPrepareBoard = 6,
        Free = 7
    };
    static constexpr float LerpTime = 0.3f;

    Engine::Ref<Engine::Camera> Camera;
    Engine::Ref<Engine::Transform> CameraPosMainMenu, CameraPosHeroBoard, CameraPosBikeBoard, CameraPoGamePrepareBoard,
        CameraPosGameOnlineBoard, CameraPosGameChampBoard, CameraPosMotorUpdate, CameraPosFree;
    Engine::Ref<Engine::Transform> BikeShowPos, HeroShowPos;
    Engine::Ref<Engine::GameObject> HeroEffect, BikeEffect, FastLvUpEffect;
    Engine::Vector3 leftPosition{-3, 0, 0}, rightPosition{3, 0, 0};

    static ModelShow* Ins() { return ins_.get(); }
    // Sets the stage up on the menu scene's objects once it is loaded: the show camera, its posts
    // ("Posts/<post>"), the places and the effects, found by name. The scene itself names no menu
    // component, so that the layers below load it without the menus.
    static ModelShow* Stage();

    void ChangeCameraPos(CameraPos pos);
    CameraPos currentPos() const { return currentPos_; }
    void ShowBike(const std::string& bikeName);
    DriverShow* ShowHero(const std::string& heroName);
    void ShowMainMenuModel(const std::string& hero, const std::string& bike) {
        ShowBike(bike);
        ShowHero(hero);
    }
    void HideHero();
    void HideBike();
    void SetActive(bool active);
    void ShowUpgradeEffect(bool isHero);
    void ShowFastUpgradeEffect();
    // The garage's bike list by model name; next and previous slide through it and wrap.
    void SetGarageList(std::vector<std::string> bikes) { garageList_ = std::move(bikes); }
    void ShowNext(int currentIndex) { Switch(currentIndex, true); }
    void ShowPre(int currentIndex) { Switch(currentIndex, false); }
    bool isSwitching() const { return isMoving_; }
    void OnBikeClick();
    void OnHeroClick();
    // A tap at a screen point: what the primary pointer going down there does on the stage.
    void TapAt(Engine::Vector2 screenPoint);

    Engine::GameObject* Bike() const { return bike_; }
    DriverShow* Hero() const { return hero_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    // The chosen hero's and bike's show models (a chosen id the data lacks is logged and left out).
    void ShowChosenModels();

    static void Reflect(Engine::TypeBuilder<ModelShow>& t);

private:
    Engine::Transform* PostOf(CameraPos pos) const;
    Engine::Routine FreeView();
    Engine::Routine SwitchSteps(bool next);
    void Switch(int currentIndex, bool next);
    void SlideBike(Engine::Vector3 from, Engine::Vector3 to);

    static inline Engine::Ref<ModelShow> ins_;
    CameraPos currentPos_ = CameraPos::MainMenu;
    Engine::GameObject* bike_ = nullptr;
    DriverShow* hero_ = nullptr;
    std::map<std::string, Engine::GameObject*> bikeList_;
    std::map<std::string, DriverShow*> heroList_;
    Engine::Transform* target_ = nullptr;
    float elapsed_ = LerpTime;
    Engine::Vector3 startPos_;
    Engine::Quaternion startRot_;
    Engine::RoutineHandle freeView_{};
    bool freeViewRunning_ = false;
    bool isMoving_ = false;
    int nextId_ = 0;
    std::vector<std::string> garageList_;
    GameClient::EventListener enterMenu_;
    bool listening_ = false;
};

// The swipe area over the garage's bike: a long swipe asks its board for the next or the previous
// bike (the board's "OnBtnNextClick" / "OnBtnPreClick"), a short one is a tap (the free view).
class MotorView : public Engine::MonoBehaviour, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
    VANTOR_COMPONENT(MotorView, Engine::MonoBehaviour, "GameUI.MotorView")
public:
    enum class Gesture { None, Next, Previous, Tap };
    // What a release `dx` screen pixels right of the press means.
    static Gesture Classify(float dx);
    void OnPointerDown(Engine::PointerEventData& e) override { press_ = e.position; }
    void OnPointerUp(Engine::PointerEventData& e) override;

private:
    Engine::Vector2 press_;
};

// The drag-to-turn area over the hero: it turns the shown hero about the world's up axis, and a
// click is a click on the hero.
class HeroTouch : public Engine::MonoBehaviour,
                  public Engine::IPointerDownHandler,
                  public Engine::IPointerUpHandler,
                  public Engine::IPointerClickHandler {
    VANTOR_COMPONENT(HeroTouch, Engine::MonoBehaviour, "GameUI.HeroTouch")
public:
    Engine::Transform* Target = nullptr;
    float SpeedX = 10, SpeedLimitX = 300, Damping = 0.95f;

    void OnPointerDown(Engine::PointerEventData&) override;
    void OnPointerUp(Engine::PointerEventData&) override { moving_ = false; }
    void OnPointerClick(Engine::PointerEventData&) override;
    // One frame with the pointer held at `pointer` (or not held), over `dt` seconds.
    void Step(bool held, Engine::Vector2 pointer, float dt);
    void Update() override;

    static void Reflect(Engine::TypeBuilder<HeroTouch>& t) {
        t.Field("SpeedX", &HeroTouch::SpeedX).Field("SpeedLimitX", &HeroTouch::SpeedLimitX).Field("Damping", &HeroTouch::Damping);
    }

private:
    bool moving_ = false;
    float rate_ = 0;
    Engine::Vector2 last_;
};

}  // namespace GameUI

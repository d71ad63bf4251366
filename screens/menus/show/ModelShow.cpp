/*
 * Runs the menu scene's 3D stage: callers name a camera post and a model, and the stage moves its
 * camera there and swaps the model in. ChangeCameraPos records the current pose and the target
 * post, and Update does the gliding frame by frame. ShowBike and ShowHero fill bikeList_ and
 * heroList_ on first use, while bike_ and hero_ point at the models on show. currentPos_ is shared
 * state: it decides what a tap does and which angles a hero takes when enabled, so the position is
 * set before the models are shown. The pointer areas at the end reach the stage through
 * ModelShow::Ins().
 */
#include "screens/menus/show/ModelShow.h"

#include "screens/menus/garage/GarageBoard.h"

#include "client/Client.h"
#include "client/records/ModBike.h"
#include "client/records/ModHero.h"
#include "client/records/ModUser.h"
#include <algorithm>
#include <any>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "foundation/FoundationSeams.h"
#include "foundation/audio/SfxManager.h"
#include "engine/math/Random.h"
#include "ui/tween/Tweens.h"
#include "screens/menus/MenuPages.h"
#include "screens/menus/show/RotateAroundCamera.h"

namespace GameUI {

using GameClient::Client;

namespace {

// The tags of the shared tag asset that the show models' colliders carry, and the player's layer
// of the project's layer names.
constexpr const char* PlayerTag = "Player";
constexpr const char* BikeTag = "Bike";
constexpr const char* PlayerLayer = "15_Player";

// Sets the layer on the object and then, by recursion, on its whole subtree, so that child meshes
// and colliders do not stay behind on another layer.
void SetLayerAll(Engine::Transform* t, int layer) {
    if (layer < 0) return;  // no such layer: the template's own stays
    t->gameObject()->SetLayer(layer);
    for (Engine::Transform* c : t->children()) SetLayerAll(c, layer);
}

// Switching the object off and on again restarts an effect that is still running from an earlier
// call. An effect that was not found on the stage is skipped.
void Replay(const Engine::Ref<Engine::GameObject>& effect) {
    Engine::GameObject* fx = effect.get();
    if (!fx) return;
    fx->SetActive(false);
    fx->SetActive(true);
    if (auto* ps = fx->GetComponent<Engine::ParticleSystem>()) ps->Play();
}

// Returns an empty string when there is no client, no hero module or no row for the id; PlayClip
// takes that as nothing to play.
std::string HeroPrefab(int heroId) {
    GameClient::ModHero* heroes = Client::Ins ? Client::Hero() : nullptr;
    GameClient::HeroDataPtr row = heroes ? heroes->Item(heroId) : nullptr;
    return row ? row->Prefab : std::string();
}

}  // namespace

// ---- the hero's show component ----

void DriverShow::Awake() {
    audio_ = gameObject()->AddComponent<Engine::AudioSource>();
    if (SfxManager* sfx = SfxManager::Ins()) audio_->SetOutputAudioMixerGroup(sfx->SfxGroup.get());
}

// The angles are picked when the hero is enabled, from the stage's position at that moment.
// ChangeCameraPos therefore has to come before ShowHero; a hero that is already on show keeps the
// angles it has.
void DriverShow::OnEnable() {
    ModelShow* show = ModelShow::Ins();
    const bool heroBoard = show && show->currentPos() == ModelShow::CameraPos::HeroBoard;
    transform()->SetLocalEulerAngles(heroBoard ? HeroBoardRotOffset : RotOffset);
}

void DriverShow::PlayIdleAnim() {
    if (auto* animator = gameObject()->GetComponentInChildren<Engine::Animator>()) animator->Play("idle01");
}

// The clip path is the hero row's Prefab plus the suffix, so a row with Prefab "X" and the suffix
// "/Choose01" loads "X/Choose01". The line before is stopped first, even if the new clip turns out
// not to exist.
void DriverShow::PlayClip(int heroId, const std::string& suffix) {
    const std::string prefab = HeroPrefab(heroId);
    if (prefab.empty() || !audio_) return;
    audio_->Stop();
    if (Engine::AudioClip* clip = Vantor::Foundation::FoundationSeams::LoadClip(prefab + suffix))
        audio_->PlayOneShot(clip);
}

void DriverShow::PlayTalkAudio(int heroId) { PlayClip(heroId, "/Talk0" + std::to_string(Engine::Random::Range(1, 4))); }
void DriverShow::PlayChooseAudio(int heroId) { PlayClip(heroId, "/Choose01"); }
void DriverShow::PlayUpgradeAudio(int heroId) { PlayClip(heroId, "/Upgrade01"); }

// ---- the stage ----

void ModelShow::Reflect(Engine::TypeBuilder<ModelShow>& t) {
    t.Field("Camera", &ModelShow::Camera)
        .Field("CameraPosMainMenu", &ModelShow::CameraPosMainMenu)
        .Field("CameraPosHeroBoard", &ModelShow::CameraPosHeroBoard)
        .Field("CameraPosBikeBoard", &ModelShow::CameraPosBikeBoard)
        .Field("CameraPoGamePrepareBoard", &ModelShow::CameraPoGamePrepareBoard)
        .Field("CameraPosGameOnlineBoard", &ModelShow::CameraPosGameOnlineBoard)
        .Field("CameraPosGameChampBoard", &ModelShow::CameraPosGameChampBoard)
        .Field("CameraPosMotorUpdate", &ModelShow::CameraPosMotorUpdate)
        .Field("CameraPosFree", &ModelShow::CameraPosFree)
        .Field("BikeShowPos", &ModelShow::BikeShowPos)
        .Field("HeroShowPos", &ModelShow::HeroShowPos)
        .Field("HeroEffect", &ModelShow::HeroEffect)
        .Field("BikeEffect", &ModelShow::BikeEffect)
        .Field("FastLvUpEffect", &ModelShow::FastLvUpEffect)
        .Field("leftPosition", &ModelShow::leftPosition)
        .Field("rightPosition", &ModelShow::rightPosition);
}

void ModelShow::Awake() { ins_ = this; }

// Returns the live stage if there is one, so repeated calls do not add a second component. Without
// the "ModelShow" or "ShowCamera" object it returns null and adds nothing; a missing post, place
// or effect only leaves its own field null.
ModelShow* ModelShow::Stage() {
    if (ModelShow* show = Ins()) return show;
    Engine::GameObject* root = Engine::GameObject::Find("ModelShow");
    Engine::GameObject* camera = Engine::GameObject::Find("ShowCamera");
    if (!root || !camera) return nullptr;
    auto at = [](const std::string& path) -> Engine::Transform* {
        Engine::GameObject* g = Engine::GameObject::Find(path);
        return g ? g->transform() : nullptr;
    };
    auto object = [](const std::string& path) { return Engine::GameObject::Find(path); };
    ModelShow* show = root->AddComponent<ModelShow>();
    show->Camera = camera->GetComponent<Engine::Camera>();
    show->CameraPosMainMenu = at("Posts/CameraPosMainMenu");
    show->CameraPosHeroBoard = at("Posts/CameraPosHeroBoard");
    show->CameraPosBikeBoard = at("Posts/CameraPosBikeBoard");
    show->CameraPoGamePrepareBoard = at("Posts/CameraPoGamePrepareBoard");
    show->CameraPosGameOnlineBoard = at("Posts/CameraPosGameOnlineBoard");
    show->CameraPosGameChampBoard = at("Posts/CameraPosGameChampBoard");
    show->CameraPosMotorUpdate = at("Posts/CameraPosMotorUpdate");
    show->CameraPosFree = at("Posts/CameraPosFree");
    show->BikeShowPos = at("BikeShowPos");
    show->HeroShowPos = at("HeroShowPos");
    show->HeroEffect = object("Effects/HeroEffect");
    show->BikeEffect = object("Effects/BikeEffect");
    show->FastLvUpEffect = object("Effects/FastLvUpEffect");
    // FreeView and ChangeCameraPos look for the orbit component on the camera itself. One that is
    // already there keeps its own Offset.
    if (!camera->GetComponent<RotateAroundCamera>()) camera->AddComponent<RotateAroundCamera>()->Offset = {0, 0.6f, 0};
    return show;
}

void ModelShow::Start() {
    // The preparation board of the race screens and the online screens' random match board cannot
    // call the stage: it is told by the board's entry.
    GameClient::ModEventManager* bus = Client::Ins ? Client::EventMgr() : nullptr;
    if (!bus) return;
    // The listener holds a Ref and checks it on each event instead of capturing the bare pointer,
    // since the bus may call it when the stage is gone.
    Engine::Ref<ModelShow> self(this);
    enterMenu_ = GameClient::EventListener([self](GameClient::EventEnum, const GameClient::EventArgs& a) {
        ModelShow* me = self.get();
        // The pointer form of any_cast gives null for another type instead of throwing, so an
        // event whose first argument is not a std::string is ignored.
        const std::string* page = a.empty() ? nullptr : std::any_cast<std::string>(&a[0]);
        if (!me || !page) return;
        if (*page == "GamePrepareBoard") {
            me->ChangeCameraPos(CameraPos::PrepareBoard);
            me->ShowChosenModels();
        } else if (*page == "NetMatchBoard") {
            // The random online mode's board shows the chosen bike alone.
            me->ChangeCameraPos(CameraPos::OnlinePrepareBoard);
            me->ShowChosenModels();
            // Has to follow ShowChosenModels, which has just put the hero on show.
            me->HideHero();
        }
    });
    // The listener is kept in a member because OnDestroy needs the same one to remove it;
    // listening_ tells OnDestroy whether Start got this far.
    bus->AddListener(GameClient::EventEnum::UI_EnterMenu, enterMenu_);
    listening_ = true;
}

void ModelShow::OnDestroy() {
    if (listening_)
        if (GameClient::ModEventManager* bus = Client::Ins ? Client::EventMgr() : nullptr)
            bus->RemoveListener(GameClient::EventEnum::UI_EnterMenu, enterMenu_);
    // Clears the shared pointer only if it still names this stage, so a newer stage that has taken
    // over in Awake is not lost.
    if (ins_.get() == this) ins_ = nullptr;
}

// Bike and hero are handled independently: if one row is missing, the other model is still shown,
// and the model already on stage in the missing one's place is left there.
void ModelShow::ShowChosenModels() {
    GameClient::ModUser* user = Client::Ins ? Client::User() : nullptr;
    if (!user) return;
    const GameClient::UserInfo& u = user->UserInfo;
    GameClient::BikeDataPtr bike = Client::Bike() ? Client::Bike()->Item(u.ChoosedBikeID()) : nullptr;
    GameClient::HeroDataPtr hero = Client::Hero() ? Client::Hero()->Item(u.ChoosedHeroID()) : nullptr;
    if (bike)
        ShowBike(bike->Prefab);
    else
        Engine::Debug::LogError("[ModelShow] no bike row " + std::to_string(u.ChoosedBikeID()));
    if (hero)
        ShowHero(hero->Prefab);
    else
        Engine::Debug::LogError("[ModelShow] no hero row " + std::to_string(u.ChoosedHeroID()));
}

// Null for a post that was not found. ChangeCameraPos then stores a null target, and Update leaves
// the camera where it is.
Engine::Transform* ModelShow::PostOf(CameraPos pos) const {
    switch (pos) {
        case CameraPos::MainMenu: return CameraPosMainMenu.get();
        case CameraPos::HeroBoard: return CameraPosHeroBoard.get();
        case CameraPos::BikeBoard: return CameraPosBikeBoard.get();
        case CameraPos::PrepareBoard: return CameraPoGamePrepareBoard.get();
        case CameraPos::MotorUpdateBoard: return CameraPosMotorUpdate.get();
        case CameraPos::OnlinePrepareBoard: return CameraPosGameOnlineBoard.get();
        case CameraPos::ChampionPrepareBoard: return CameraPosGameChampBoard.get();
        case CameraPos::Free: return CameraPosFree.get();
    }
    return nullptr;
}

void ModelShow::ChangeCameraPos(CameraPos pos) {
    Engine::Camera* cam = Camera.get();
    if (cam && !cam->enabled()) cam->SetEnabled(true);
    currentPos_ = pos;
    RotateAroundCamera* orbit = cam ? cam->GetComponent<RotateAroundCamera>() : nullptr;
    if (pos == CameraPos::Free) {
        if (isActiveAndEnabled()) freeView_ = StartRoutine(FreeView());
    } else {
        // Leaving the free view undoes it: the bike is straightened, the orbit loses its target,
        // and a FreeView still waiting is stopped, or it would give the camera to the orbit after
        // another post had been chosen.
        if (bike_) bike_->transform()->SetLocalRotation(Engine::Quaternion::identity());
        if (orbit) orbit->Target = nullptr;
        if (freeView_) StopRoutine(freeView_);
        freeView_ = {};
    }
    if (!cam) return;
    // The glide starts from the camera's present pose, not from the previous post, so a change in
    // the middle of a glide goes on without a jump. Setting elapsed_ to 0 is what starts Update
    // moving the camera.
    startPos_ = cam->transform()->position();
    startRot_ = cam->transform()->rotation();
    elapsed_ = 0.0f;
    target_ = PostOf(pos);
}

// Waits as long as the glide takes, so that the orbit gets its target only once Update has brought
// the camera to the free post. The handle is cleared at the end so that ChangeCameraPos does not
// stop a routine that has finished.
Engine::Routine ModelShow::FreeView() {
    co_await Engine::WaitForSeconds(LerpTime);
    if (Engine::Camera* cam = Camera.get())
        if (auto* orbit = cam->GetComponent<RotateAroundCamera>()) orbit->Target = BikeShowPos.get();
    freeView_ = {};
}

void ModelShow::ShowBike(const std::string& name) {
    if (Engine::Camera* cam = Camera.get()) cam->SetEnabled(true);
    auto cached = bikeList_.find(name);
    // The bike already on show is left untouched, including its present rotation.
    if (cached != bikeList_.end() && cached->second == bike_ && bike_) return;
    if (cached == bikeList_.end()) {
        const auto* model = Engine::Resources::Load<Engine::GameObject>(name + "_show");
        // The load is checked before HideBike, so a missing prefab leaves the previous bike on the
        // stage.
        if (!model) {
            Engine::Debug::LogError("==>bike prefab not found " + name);
            return;
        }
        HideBike();
        bike_ = Engine::Instantiate(model, BikeShowPos.get());
        SetLayerAll(bike_->transform(), Engine::LayerMask::NameToLayer(PlayerLayer));
        bikeList_[name] = bike_;
    } else {
        HideBike();
        bike_ = cached->second;
    }
    if (!bike_->activeSelf()) bike_->SetActive(true);
    // A cached bike may still be off centre from a garage slide or turned from an earlier view, so
    // its pose is reset each time it is brought back.
    bike_->transform()->SetLocalPosition(Engine::Vector3::zero());
    bike_->transform()->SetLocalRotation(Engine::Quaternion::identity());
}

// Returns the hero now on show, or null when the prefab is missing or carries no DriverShow; in
// that case the previous hero stays.
DriverShow* ModelShow::ShowHero(const std::string& name) {
    if (Engine::Camera* cam = Camera.get()) cam->SetEnabled(true);
    auto cached = heroList_.find(name);
    if (cached != heroList_.end() && cached->second == hero_ && hero_) return hero_;
    if (cached == heroList_.end()) {
        const auto* model = Engine::Resources::Load<Engine::GameObject>(name + "_show");
        DriverShow* show = model ? model->GetComponent<DriverShow>() : nullptr;
        if (!show) {
            Engine::Debug::LogError("==>hero prefab not found " + name);
            return nullptr;
        }
        HideHero();
        Engine::GameObject* go = Engine::Instantiate(model, HeroShowPos.get());
        hero_ = go->GetComponent<DriverShow>();
        hero_->Prefab = name;
        go->transform()->SetLocalPosition(Engine::Vector3::zero());
        heroList_[name] = hero_;
    } else {
        HideHero();
        hero_ = cached->second;
    }
    if (!hero_->gameObject()->activeSelf()) hero_->gameObject()->SetActive(true);
    return hero_;
}

// The hero is switched off, not destroyed: heroList_ keeps the instance for the next ShowHero.
// HideBike works the same way with bikeList_.
void ModelShow::HideHero() {
    if (hero_ && hero_->gameObject()->activeSelf()) {
        hero_->gameObject()->SetActive(false);
        hero_ = nullptr;
    }
}

void ModelShow::HideBike() {
    if (bike_ && bike_->activeSelf()) {
        bike_->SetActive(false);
        bike_ = nullptr;
    }
}

// Switches only the camera; the models stay as they are. ChangeCameraPos turns the camera on
// again, as do ShowBike and ShowHero.
void ModelShow::SetActive(bool active) {
    if (Engine::Camera* cam = Camera.get()) cam->SetEnabled(active);
}

void ModelShow::ShowUpgradeEffect(bool isHero) { Replay(isHero ? HeroEffect : BikeEffect); }
void ModelShow::ShowFastUpgradeEffect() { Replay(FastLvUpEffect); }

void ModelShow::Switch(int currentIndex, bool next) {
    // Further requests are dropped until the running switch ends, and a list of one bike has
    // nowhere to slide. This also keeps the modulo in SwitchSteps from dividing by zero.
    if (isMoving_ || garageList_.size() <= 1) return;
    isMoving_ = true;
    if (SfxManager* sfx = SfxManager::Ins()) sfx->PlayOneShot(SfxType::SFX_Scorll_view);
    SlideBike(Engine::Vector3::zero(), next ? leftPosition : rightPosition);
    nextId_ = currentIndex;
    StartRoutine(SwitchSteps(next));
}

// Without a TweenPosition on the model the bike jumps straight to the end position, so a switch
// still ends with the bike in place.
void ModelShow::SlideBike(Engine::Vector3 from, Engine::Vector3 to) {
    if (!bike_) return;
    if (auto* tween = bike_->GetComponent<TweenPosition>()) {
        tween->from = from;
        tween->to = to;
        tween->ResetToBeginning();
        tween->PlayForward();
    } else {
        bike_->transform()->SetLocalPosition(to);
    }
}

// The old bike slides out during the first wait, then the new one is shown and slides in from the
// opposite side. The waits use real time, so a changed time scale does not stretch them.
Engine::Routine ModelShow::SwitchSteps(bool next) {
    co_await Engine::WaitForSecondsRealtime(0.2f);
    const int n = static_cast<int>(garageList_.size());
    // Wraps at both ends. With 5 bikes, next from 4 gives 5 % 5 = 0, and previous from 0 gives (0
    // + 5 - 1) % 5 = 4; adding n keeps the left side from going negative.
    nextId_ = next ? (nextId_ + 1) % n : (nextId_ + n - 1) % n;
    ShowBike(garageList_[nextId_]);
    SlideBike(next ? rightPosition : leftPosition, Engine::Vector3::zero());
    co_await Engine::WaitForSecondsRealtime(0.2f);
    // Released before the garage is told, so that the board already sees isSwitching() as false
    // when it shows the new index.
    isMoving_ = false;
    if (GarageBoard* garage = GarageBoard::Ins()) garage->ShowBike(nextId_);
}

// The free position is set last, so it holds whatever camera position going back from the top
// board may have chosen.
void ModelShow::OnBikeClick() {
    MenuPages::TopBoardBack();
    ChangeCameraPos(CameraPos::Free);
}

void ModelShow::OnHeroClick() {
    if (!hero_) return;
    hero_->PlayIdleAnim();
    if (Client::Ins && Client::User()) hero_->PlayTalkAudio(Client::User()->UserInfo.ChoosedHeroID());
}

// What a hit does depends on currentPos_: on the main menu and the preparation board the hero and
// the bike open their boards, on the bike board the bike leads to the free view, and elsewhere a
// hit does nothing.
void ModelShow::TapAt(Engine::Vector2 p) {
    Engine::Camera* cam = Camera.get();
    if (!cam || !cam->isActiveAndEnabled()) return;
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(cam->ScreenPointToRay({p.x, p.y, 0}), hit)) return;
    Engine::GameObject* go = hit.collider ? hit.collider->gameObject() : nullptr;
    if (!go) return;
    const bool menu = currentPos_ == CameraPos::MainMenu || currentPos_ == CameraPos::PrepareBoard;
    if (go->CompareTag(PlayerTag) && menu) {
        MenuPages::HeroBoard();
    } else if (go->CompareTag(BikeTag)) {
        if (menu)
            MenuPages::GarageBoard();
        else if (currentPos_ == CameraPos::BikeBoard)
            OnBikeClick();
    }
}

void ModelShow::Update() {
    if (Engine::Input::GetMouseButtonDown(0)) {
        Engine::EventSystem* es = Engine::EventSystem::current();
        // A press over a UI element belongs to the UI and must not also reach the model behind it.
        // Without an event system each press goes to the stage.
        if (!es || !es->IsPointerOverGameObject()) {
            const Engine::Vector3 m = Engine::Input::mousePosition();
            TapAt({m.x, m.y});
        }
    }
    Engine::Camera* cam = Camera.get();
    if (cam && target_ && elapsed_ < LerpTime) {
        elapsed_ += Engine::Time::deltaTime();
        // Clamped so that the last step lands exactly on the post: at 0.15 s f is 0.5, and a frame
        // that takes elapsed_ to 0.31 gives 1. After that elapsed_ is no longer below LerpTime and
        // the camera is left alone.
        const float f = std::min(elapsed_ / LerpTime, 1.0f);
        cam->transform()->SetRotation(Engine::Quaternion::Lerp(startRot_, target_->rotation(), f));
        cam->transform()->SetPosition(Engine::Vector3::Lerp(startPos_, target_->position(), f));
    }
}

// ---- the pointer areas ----

MotorView::Gesture MotorView::Classify(float dx) {
    // The limits themselves fall outside: -101 is Next and 101 is Previous, but -100 and 100 are
    // None. 29 is a Tap, while 30 to 100 either way does nothing, which keeps an unsure swipe from
    // counting as a tap.
    if (dx < -100) return Gesture::Next;
    if (dx > 100) return Gesture::Previous;
    if (std::abs(dx) < 30) return Gesture::Tap;
    return Gesture::None;
}

void MotorView::OnPointerUp(Engine::PointerEventData& e) {
    // The garage board is an ancestor of the area; it is asked by the name of its button handler.
    auto upwards = [this](std::string_view method) {
        // Sends the message to the area's own object and to each ancestor up to the root, without
        // stopping at the first that handles it.
        for (Engine::Transform* t = transform(); t; t = t->parent()) t->gameObject()->SendMessage(method);
    };
    switch (Classify(e.position.x - press_.x)) {
        case Gesture::Next: upwards("OnBtnNextClick"); break;
        case Gesture::Previous: upwards("OnBtnPreClick"); break;
        case Gesture::Tap:
            if (ModelShow* show = ModelShow::Ins()) show->OnBikeClick();
            break;
        case Gesture::None: break;
    }
}

void HeroTouch::OnPointerDown(Engine::PointerEventData&) {
    moving_ = true;
    ModelShow* show = ModelShow::Ins();
    // The hero is looked up once per press; with no stage or no hero on show Target is null and
    // Step does nothing.
    Target = show && show->Hero() ? show->Hero()->transform() : nullptr;
}

void HeroTouch::OnPointerClick(Engine::PointerEventData&) {
    if (ModelShow* show = ModelShow::Ins()) show->OnHeroClick();
}

void HeroTouch::Step(bool held, Engine::Vector2 pointer, float dt) {
    if (!moving_ || !Target) return;
    if (held) {
        if (last_ == Engine::Vector2::zero()) {
            last_ = pointer;
        } else {
            // The turning rate follows the pointer's movement since the last frame: 12 pixels give
            // 12 * 10 = 120, and 40 pixels give 400, cut to 300.
            rate_ = std::clamp((pointer.x - last_.x) * SpeedX, -SpeedLimitX, SpeedLimitX);
            last_ = pointer;
        }
    } else {
        last_ = Engine::Vector2::zero();
        rate_ *= Damping;
    }
    // The minus sign turns the hero against the sign of the pointer's movement: a rate of 300 over
    // 0.02 s rotates by -6. World space keeps the axis upright even if the model is tilted.
    Target->Rotate(Engine::Vector3::up(), -rate_ * dt, Engine::Space::World);
}

void HeroTouch::Update() {
    const Engine::Vector3 m = Engine::Input::mousePosition();
    Step(Engine::Input::GetMouseButton(0), {m.x, m.y}, Engine::Time::deltaTime());
}

}  // namespace GameUI

#pragma once
// The view before GO: a fly-by along scene-placed segments while the race waits, then, when the
// countdown begins, a rig placed at the player's bike that swings through three moves while
// 3, 2, 1 appear, and GO. Its events tell the race when a fly-by segment ends and when GO is reached.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/math/AnimationCurve.h"
#include "foundation/scene/NormalPrefab.h"
#include "foundation/scene/Singleton.h"

namespace Game {

class CountDownCameraPos;

class CountDownCamera : public Singleton<CountDownCamera> {
    VANTOR_COMPONENT(CountDownCamera, Singleton<CountDownCamera>, "Game.CountDownCamera")
public:
    static constexpr float kSegmentTime = 4.0f;
    static constexpr float kStepTime = 1.0f;

    NormalPrefab CountDownCameraPos;
    Engine::Ref<Game::CountDownCameraPos> countDownCameraPos;
    bool showMovie = false;
    Engine::AnimationCurve MovieFadeCurve;
    Engine::Event<> OnShowMovieFinish, OnCountDownGo;

    // Hooks the camera to the race manager's waiting, countdown and match starts.
    void Init();
    // The race phases it follows (also reached directly by a race without a manager).
    void OnWaitingStart();
    void OnCountDownStart();
    void OnMatchStart();

    void SetCountDownTarget(Engine::Transform* target);
    void ShowNum(int num);
    void CountDown(int second);
    void SetCountDownCameraPos(const Engine::Transform* from, const Engine::Transform* to, float t);

    static void Reflect(Engine::TypeBuilder<CountDownCamera>& b) {
        b.Field("CountDownCameraPos", &CountDownCamera::CountDownCameraPos)
            .Field("MovieFadeCurve", &CountDownCamera::MovieFadeCurve);
    }

private:
    Engine::Routine ShowMovie();
    Engine::Routine CountDownRoutine();
    // Places the camera between entries i and i + 1 of a list when both exist.
    void PlaceBetween(const std::vector<Engine::Ref<Engine::Transform>>& list, size_t i, float t);
};

// The countdown rig: the numbers (entry 0 is the 1, entry 2 the 3) and six camera placements,
// two per number.
class CountDownCameraPos : public Singleton<CountDownCameraPos> {
    VANTOR_COMPONENT(CountDownCameraPos, Singleton<Game::CountDownCameraPos>, "Game.CountDownCameraPos")
public:
    std::vector<Engine::Ref<Engine::GameObject>> NumPos;
    std::vector<Engine::Ref<Engine::Transform>> CameraPos;
    static void Reflect(Engine::TypeBuilder<Game::CountDownCameraPos>& b) {
        b.Field("NumPos", &CountDownCameraPos::NumPos).Field("CameraPos", &CountDownCameraPos::CameraPos);
    }
};

// The fly-by placements of a track, taken in pairs (0 to 1, 2 to 3 ...).
class CountDownMoviePos : public Singleton<CountDownMoviePos> {
    VANTOR_COMPONENT(CountDownMoviePos, Singleton<CountDownMoviePos>, "Game.CountDownMoviePos")
public:
    std::vector<Engine::Ref<Engine::Transform>> MoviePos;
    static void Reflect(Engine::TypeBuilder<CountDownMoviePos>& b) { b.Field("MoviePos", &CountDownMoviePos::MoviePos); }
};

}  // namespace Game

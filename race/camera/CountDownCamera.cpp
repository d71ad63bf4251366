/*
 * Moves the camera and the dark overlay through two routines driven by the race manager's events.
 * Waiting starts ShowMovie, which loops over pairs of track placements and raises
 * OnShowMovieFinish after each segment. The countdown start stops that loop, spawns the rig at the
 * current bike and runs CountDownRoutine, which calls CountDown with 3, 2, 1 and 0. The showMovie
 * flag and the rig reference are what the handlers and routines share. The match start disables
 * the component.
 */
#include "race/camera/CountDownCamera.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/audio/SfxManager.h"
#include "race/bike/BikeManager.h"
#include "race/bike/BikeSound.h"
#include "engine/audio/AudioSource.h"
#include "race/RaceEvents.h"
#include "race/game/RaceManager.h"
#include "race/scene/StartLine.h"

namespace Game {

using Engine::Routine;

namespace {
void SetDark(float opacity) { RaceEvents::FlyByDark(opacity); }
}  // namespace

void CountDownCamera::Init() {
    RaceManager* race = RaceManager::Ins();
    if (!race) {
        Engine::Debug::LogWarning("CountDownCamera: no race manager to follow");
        return;
    }
    // The race manager has to exist before Init runs: without one nothing is hooked, and the
    // phases must be called directly.
    race->OnWaitingStart.Add([this] { OnWaitingStart(); });
    race->OnCountDownStart.Add([this] { OnCountDownStart(); });
    race->OnMatchStart.Add([this] { OnMatchStart(); });
}

void CountDownCamera::OnWaitingStart() {
    RaceEvents::Waiting();
    showMovie = true;
    StartRoutine(ShowMovie());
}

void CountDownCamera::OnCountDownStart() {
    showMovie = false;
    BikeManager* manager = BikeManager::Ins();
    BikeBase* bike = manager ? manager->CurrentBike() : nullptr;
    // The rig must be in place before the routine starts, because CountDown(3) shows a number on
    // it at once.
    SetCountDownTarget(bike ? bike->transform() : nullptr);
    // Ends the fly-by, which would otherwise go on placing the same camera. It has to come before
    // StartRoutine, or it would stop the countdown too.
    StopAllRoutines();
    StartRoutine(CountDownRoutine());
}

void CountDownCamera::OnMatchStart() {
    SetEnabled(false);
}

void CountDownCamera::SetCountDownTarget(Engine::Transform* target) {
    Engine::GameObject* rig = nullptr;
    try {
        // A failed spawn is logged and leaves the rig reference null. Numbers and camera moves are
        // then skipped, while the sounds and the GO event still come.
        rig = CountDownCameraPos.Spawn();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("CountDownCamera: no countdown rig to spawn: ") + e.what());
    }
    countDownCameraPos = rig ? rig->GetComponent<Game::CountDownCameraPos>() : nullptr;
    if (rig && target) rig->transform()->SetPositionAndRotation(target->position(), target->rotation());
    // No entry matches 0, so the rig starts with its numbers hidden.
    ShowNum(0);
}

void CountDownCamera::ShowNum(int num) {
    Game::CountDownCameraPos* rig = countDownCameraPos.get();
    if (!rig) return;
    for (size_t i = 0; i < rig->NumPos.size(); ++i)
        if (Engine::GameObject* n = rig->NumPos[i].get()) n->SetActive(num == static_cast<int>(i) + 1);
}

void CountDownCamera::CountDown(int second) {
    ShowNum(second);
    SfxManager* sfx = SfxManager::Ins();
    // The GO sound belongs to 0; 3, 2 and 1 share the other one.
    if (sfx) sfx->PlayOneShot(second == 0 ? SfxType::SFX_CountDown_Go : SfxType::SFX_CountDown);
    switch (second) {
    case 3:
        if (BikeManager* manager = BikeManager::Ins())
            if (BikeBase* bike = manager->CurrentBike())
                if (BikeSound* sound = bike->bikeSound(); sound && sound->StartAudio.Source())
                    sound->StartAudio.Source()->PlayOneShot(sound->StartAudio.Clip.get(), 1);
        break;
    case 1:
        // The start line is told at 1, a full step before OnCountDownGo is raised at 0.
        if (StartLine* line = StartLine::Ins()) line->ShowGo();
        break;
    case 0: OnCountDownGo.Invoke(); break;
    default: break;
    }
}

void CountDownCamera::SetCountDownCameraPos(const Engine::Transform* from, const Engine::Transform* to, float t) {
    if (!from || !to) return;
    transform()->SetPositionAndRotation(Engine::Vector3::Lerp(from->position(), to->position(), t),
                                        Engine::Quaternion::Lerp(from->rotation(), to->rotation(), t));
}

void CountDownCamera::PlaceBetween(const std::vector<Engine::Ref<Engine::Transform>>& list, size_t i, float t) {
    if (i + 1 < list.size()) SetCountDownCameraPos(list[i].get(), list[i + 1].get(), t);
}

Routine CountDownCamera::ShowMovie() {
    size_t i = 0;
    // Summed in double: sixty float frame times of 1/60 s fall just short of a second.
    double timer = 0;
    if (!showMovie) co_return;
    const CountDownMoviePos* movie = CountDownMoviePos::Ins();
    const size_t count = movie ? movie->MoviePos.size() : 0;
    // Without a pair of placements the camera stays put, but the segments still time out so that
    // the race goes on to its countdown.
    if (count < 2) Engine::Debug::LogWarning("CountDownCamera: the track has no fly-by placements");
    while (true) {
        while (timer >= kSegmentTime) {
            // Drops any overshoot, so even a nine second frame finishes one segment, not two.
            timer = 0;
            i += 2;
            // With four placements i goes 0, 2 and back to 0; with five, 4 has no partner and also
            // wraps to 0.
            if (i + 1 >= count) i = 0;  // a last placement without a partner is skipped
            OnShowMovieFinish.Invoke();
            // A listener of the event may have begun the countdown, which clears showMovie, so the
            // flag is read again before the next segment.
            if (!showMovie) co_return;
        }
        timer += Engine::Time::deltaTime();
        // The placements are looked up afresh each frame, since the track object may have gone
        // during the wait.
        if (movie = CountDownMoviePos::Ins(); movie) PlaceBetween(movie->MoviePos, i, static_cast<float>(timer / kSegmentTime));
        SetDark(MovieFadeCurve.Evaluate(static_cast<float>(timer / kSegmentTime)));
        co_await Engine::NextFrame{};
    }
}

Routine CountDownCamera::CountDownRoutine() {
    int count = 3;
    double timer = 0;
    CountDown(3);
    while (true) {
        while (timer >= kStepTime) {
            timer = 0;
            --count;
            // GO at count 0 is held for one more step of fading; the routine ends when the count
            // reaches -1.
            if (count < 0) co_return;
            CountDown(count);
        }
        timer += Engine::Time::deltaTime();
        SetDark(MovieFadeCurve.Evaluate(static_cast<float>(timer)));
        // Count 3 uses placements 0 and 1, count 2 uses 2 and 3, count 1 uses 4 and 5. At 0 the
        // camera stays where the last move left it.
        if (count >= 1)
            if (const Game::CountDownCameraPos* rig = countDownCameraPos.get())
                PlaceBetween(rig->CameraPos, static_cast<size_t>(3 - count) * 2, static_cast<float>(timer));
        co_await Engine::NextFrame{};
    }
}

}  // namespace Game

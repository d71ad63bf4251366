// The sample scene's behaviours: just enough to show the frame loop, templates and routines at
// work when the game runs headless.
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"

#include <cstdio>

namespace Sample {

using namespace Engine;

// The frame number and game time lead every line, so the output shows in which order callbacks and
// routine steps ran.
void Say(const std::string& text) {
    std::printf("[frame %d, %.2f s] %s\n", Time::frameCount(), Time::time(), text.c_str());
}

class Ball : public MonoBehaviour {
    VANTOR_COMPONENT(Ball, MonoBehaviour, "Sample.Ball")
public:
    float Gravity = -9.81f;
    float velocity = 0.0f;
    int fixedSteps = 0;

    void FixedUpdate() override {
        // Velocity is advanced first and the move then uses the new value. With a step of 0.02 s,
        // the first call gives -0.1962 and lowers the ball by about 0.0039; swapping the two lines
        // would change the height reported at the end.
        velocity += Gravity * Time::fixedDeltaTime();
        transform()->Translate({0, velocity * Time::fixedDeltaTime(), 0}, Space::World);
        ++fixedSteps;
    }
    void OnDestroy() override {
        char line[160];
        // snprintf cuts the text to 159 characters, so a very long object name loses the end of
        // the report instead of overrunning the buffer.
        std::snprintf(line, sizeof line, "%s: %d fixed steps, fell to y = %.2f", name().c_str(), fixedSteps,
                      transform()->position().y);
        Say(line);
    }
    static void Reflect(TypeBuilder<Ball>& t) { t.Field("Gravity", &Ball::Gravity); }
};

class Spinner : public MonoBehaviour {
    VANTOR_COMPONENT(Spinner, MonoBehaviour, "Sample.Spinner")
public:
    float DegreesPerSecond = 90.0f;
    int updates = 0;

    void Update() override {
        // Scaling by the frame's duration keeps the turning rate independent of the frame rate: at
        // 90 degrees per second, a frame of 0.5 s turns 45 degrees.
        transform()->Rotate({0, DegreesPerSecond * Time::deltaTime(), 0});
        ++updates;
    }
    void OnDestroy() override {
        char line[160];
        std::snprintf(line, sizeof line, "%s: %d updates, turned to %.1f degrees", name().c_str(), updates,
                      transform()->eulerAngles().y);
        Say(line);
    }
    static void Reflect(TypeBuilder<Spinner>& t) { t.Field("DegreesPerSecond", &Spinner::DegreesPerSecond); }
};

// Drops a few balls from its template, one every BallInterval seconds, then asks the program to quit.
class Director : public MonoBehaviour {
    VANTOR_COMPONENT(Director, MonoBehaviour, "Sample.Director")
public:
    Ref<GameObject> BallTemplate;
    int Balls = 3;
    float BallInterval = 0.25f;
    float RunSeconds = 1.0f;

    void Awake() override { Say("Director awake in scene object '" + name() + "'"); }
    void Start() override {
        Say("Director started");
        StartRoutine(Run());
    }
    void OnApplicationQuit() override { Say("Director: application quit"); }

    static void Reflect(TypeBuilder<Director>& t) {
        t.Field("BallTemplate", &Director::BallTemplate)
            .Field("Balls", &Director::Balls)
            .Field("BallInterval", &Director::BallInterval)
            .Field("RunSeconds", &Director::RunSeconds);
    }

private:
    Routine Run() {
        for (int i = 0; i < Balls; ++i) {
            GameObject* ball =
                Instantiate(BallTemplate.get(), Vector3{float(i), 10.0f, 0.0f}, Quaternion::identity());
            // A failed spawn ends the dropping early, but the waits and the quit below still run,
            // so the program ends all the same.
            if (!ball) break;
            ball->SetName("Ball " + std::to_string(i + 1));
            Say("spawned '" + ball->name() + "' from template '" + BallTemplate->name() + "'");
            // The wait also follows the last ball: with the defaults, three waits of 0.25 s and
            // the final 1 s put the quit at least 1.75 s after the first spawn.
            co_await WaitForSeconds(BallInterval);
        }
        co_await WaitForEndOfFrame{};
        char line[80];
        std::snprintf(line, sizeof line, "all balls dropped; waiting %.2f s", RunSeconds);
        Say(line);
        co_await WaitForSeconds(RunSeconds);
        Say("done, asking to quit");
        Application::Quit(0);
    }
};

}  // namespace Sample

#pragma once
// Scripted input for tests and the headless run: a text of timed commands, fed at the start of the
// frame whose number (Time::frameCount, the first frame being 1) each command names.
//
//   # a comment; blank lines are skipped
//   @3 down LeftArrow        key pressed (held until "up")
//   @4 up LeftArrow
//   @5 tap Space             down in frame 5, up in frame 6
//   @6 axis 0 -0.5           gamepad axis 0
//   @6 accel 0.3 -1 0        acceleration in g
//   @7 touch begin 1 100 200 finger 1 at (100, 200); also "touch move 1 x y", "touch end 1", "touch cancel 1"
//   @7 mouse 10 20           mouse position; "mousedown 0", "mouseup 0"
//   @8 camera on             depth camera plugged in ("off" unplugs it)
//   @9 body 1 lean 0.2 0.1 hands up     tracked user 1 leaning right and forward, both hands raised
//   @9 body 1 arm right out  gestures: "arm left|right out|down|up"
//   @20 body 1 gone          user 1 leaves the view
//
// Frames must not decrease from one line to the next.
#include <string>
#include <vector>

namespace Engine {

class InputScript {
public:
    struct Command {
        int frame = 0;
        int line = 0;
        std::vector<std::string> words;
    };

    // False, with "line N: ..." in `error`, when the text is not a valid script.
    static bool Parse(const std::string& text, InputScript& out, std::string& error);

    // Starts playing `script` from the current frame on, replacing any script that plays.
    static void Play(InputScript script);
    // Loads the text asset at `resourcePath` and plays it; false with an error log when it is
    // missing or invalid.
    static bool PlayResource(const std::string& resourcePath);
    // The same for a file outside the resources (the headless run's script).
    static bool PlayFile(const std::string& path);
    static void Stop();
    // True while commands remain to be fed.
    static bool IsPlaying();

    const std::vector<Command>& commands() const { return commands_; }

private:
    std::vector<Command> commands_;
};

}  // namespace Engine

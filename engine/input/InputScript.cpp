/*
 * Turns a text of timed commands into calls on the input feed and the depth camera feed. Execute
 * alone holds the grammar: parsing runs it once per line without feeding, so a bad script is
 * refused before anything plays, and the frame step runs the same words again with feeding on. The
 * script, the index of its next command and the playing flag sit in one shared player, which Play
 * fills, the frame step advances and Stop or a reset empties.
 */
#include "engine/input/InputScript.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/core/Time.h"
#include "engine/input/DepthCamera.h"
#include "engine/input/Input.h"
#include "engine/input/detail/InputFrame.h"
#include "engine/resources/Resources.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace Engine {
namespace {

// `next` is the first command not fed yet. After the last command it equals the command count
// while `playing` stays true, so the flag alone does not tell whether work remains.
struct Player {
    InputScript script;
    size_t next = 0;
    bool playing = false;
};

Player& P() {
    static Player p;
    return p;
}

// The whole word must be a number: "1.5x" reads 1.5 but stops before the end and fails, and so
// does an empty word.
bool Number(const std::string& w, float& out) {
    const char* end = w.data() + w.size();
    auto [p, ec] = std::from_chars(w.data(), end, out);
    return ec == std::errc() && p == end;
}

// Signs and range are partly the caller's job: "-1" passes, while a value that does not fit an int
// fails.
bool Integer(const std::string& w, int& out) {
    const char* end = w.data() + w.size();
    auto [p, ec] = std::from_chars(w.data(), end, out);
    return ec == std::errc() && p == end;
}

// Clears `ok` for an unknown word but never sets it, so the caller starts it at true and ignores
// the returned pose when it comes back false.
SimulatedBody::Arm ArmPose(const std::string& w, bool& ok) {
    if (w == "down") return SimulatedBody::Arm::Down;
    if (w == "up") return SimulatedBody::Arm::Up;
    if (w == "out") return SimulatedBody::Arm::Out;
    ok = false;
    return SimulatedBody::Arm::Down;
}

// Checks one command and, when `run`, feeds it. Empty when fine, else what is wrong.
std::string Execute(const std::vector<std::string>& w, bool run) {
    // Needs at least one word; Parse refuses a line that holds only a frame before it gets here.
    const std::string& c = w[0];
    const size_t n = w.size();
    if (c == "down" || c == "up" || c == "tap") {
        if (n != 2) return c + " takes one key";
        const KeyCode k = KeyCodeFromName(w[1]);
        // None doubles as the failure value, so neither "None" nor "0" can be fed as a key.
        if (k == KeyCode::None) return "unknown key '" + w[1] + "'";
        if (run) (c == "down" ? InputFeed::KeyDown(k) : c == "up" ? InputFeed::KeyUp(k) : InputFeed::Tap(k));
        return {};
    }
    if (c == "axis") {
        int axis;
        float v;
        // The count is tested first, so the words are read only when they exist. The later
        // commands rely on the same order of tests.
        if (n != 3 || !Integer(w[1], axis) || !Number(w[2], v)) return "axis takes an axis number and a value";
        if (run) InputFeed::SetJoystickAxis(axis, v);
        return {};
    }
    if (c == "accel" || c == "mouse") {
        float x, y, z = 0.0f;
        const bool three = c == "accel";
        // The counts include the command word: "accel 0.3 -1 0" is four words, "mouse 10 20"
        // three.
        if (n != (three ? 4u : 3u) || !Number(w[1], x) || !Number(w[2], y) || (three && !Number(w[3], z)))
            return c + (three ? " takes x y z" : " takes x y");
        if (run) (three ? InputFeed::SetAcceleration({x, y, z}) : InputFeed::SetMousePosition({x, y, 0.0f}));
        return {};
    }
    if (c == "mousedown" || c == "mouseup") {
        int b;
        if (n != 2 || !Integer(w[1], b)) return c + " takes a button number";
        if (run) (c == "mousedown" ? InputFeed::MouseButtonDown(b) : InputFeed::MouseButtonUp(b));
        return {};
    }
    if (c == "touch") {
        int id;
        if (n < 3 || !Integer(w[2], id)) return "touch takes a phase and a finger id";
        if (w[1] == "begin" || w[1] == "move") {
            float x, y;
            if (n != 5 || !Number(w[3], x) || !Number(w[4], y)) return "touch " + w[1] + " takes a finger id, x and y";
            if (run) (w[1] == "begin" ? InputFeed::TouchBegin(id, {x, y}) : InputFeed::TouchMove(id, {x, y}));
            return {};
        }
        if ((w[1] == "end" || w[1] == "cancel") && n == 3) {
            if (run) (w[1] == "end" ? InputFeed::TouchEnd(id) : InputFeed::TouchCancel(id));
            return {};
        }
        return "unknown touch phase '" + w[1] + "'";
    }
    if (c == "camera") {
        if (n != 2 || (w[1] != "on" && w[1] != "off")) return "camera takes on or off";
        if (run) DepthCameraFeed::SetDevicePresent(w[1] == "on");
        return {};
    }
    if (c == "body") {
        int id;
        if (n < 3 || !Integer(w[1], id) || id <= 0) return "body takes a user id above 0";
        if (w[2] == "gone" && n == 3) {
            if (run) DepthCameraFeed::RemoveBody(id);
            return {};
        }
        // The edits go into a local body that starts from what the feed returns for this user, so
        // parts the line does not name keep those values. It is handed over only once the whole
        // line has been accepted.
        SimulatedBody body = DepthCameraFeed::Body(id);
        size_t i = 2;
        // Each part consumes its keyword and arguments. In "body 1 lean 0.2 0.1 hands up" `i` goes
        // from 2 to 5 after lean and to 7, the word count, after hands. A part with too few words
        // fails its bounds test and ends in the last branch.
        while (i < n) {
            if (w[i] == "lean" && i + 2 < n) {
                if (!Number(w[i + 1], body.leanRight) || !Number(w[i + 2], body.leanForward))
                    return "lean takes two numbers";
                i += 3;
            } else if (w[i] == "hands" && i + 1 < n && (w[i + 1] == "up" || w[i + 1] == "down")) {
                body.handsUp = w[i + 1] == "up";
                i += 2;
            } else if (w[i] == "arm" && i + 2 < n && (w[i + 1] == "left" || w[i + 1] == "right")) {
                bool ok = true;
                const auto pose = ArmPose(w[i + 2], ok);
                if (!ok) return "unknown arm pose '" + w[i + 2] + "'";
                (w[i + 1] == "left" ? body.leftArm : body.rightArm) = pose;
                i += 3;
            } else if (w[i] == "at" && i + 3 < n) {
                if (!Number(w[i + 1], body.torso.x) || !Number(w[i + 2], body.torso.y) ||
                    !Number(w[i + 3], body.torso.z))
                    return "at takes x y z";
                i += 4;
            } else {
                return "unknown body part '" + w[i] + "'";
            }
        }
        if (run) DepthCameraFeed::SetBody(id, body);
        return {};
    }
    return "unknown command '" + c + "'";
}

}  // namespace

// Builds a local script and moves it out at the end, so `out` keeps its old content when a line
// fails.
bool InputScript::Parse(const std::string& text, InputScript& out, std::string& error) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0, lastFrame = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in an error matches the text.
        ++lineNo;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        int frame = 0;
        // "@" alone fails on its length and "@-1" on its sign; "@3" leaves "3" for the number.
        if (w[0].size() < 2 || w[0][0] != '@' || !Integer(w[0].substr(1), frame) || frame < 0)
            return fail("a command starts with @frame");
        // Equal frames are fine. Playback stops at the first command that is still in the future,
        // so a frame 3 line after a frame 5 line would be held back until frame 5.
        if (frame < lastFrame) return fail("frame " + std::to_string(frame) + " comes after frame " +
                                           std::to_string(lastFrame));
        lastFrame = frame;
        // Puts the command name at index 0, where Execute looks for it.
        w.erase(w.begin());
        if (w.empty()) return fail("no command after the frame");
        // A dry run; because each stored command has passed it, playback can ignore the result.
        if (std::string why = Execute(w, false); !why.empty()) return fail(why);
        script.commands_.push_back({frame, lineNo, std::move(w)});
    }
    out = std::move(script);
    return true;
}

void InputScript::Play(InputScript script) {
    // Without the installed frame step nothing would advance the script.
    detail::EnsureInputStep();
    Player& p = P();
    p.script = std::move(script);
    p.next = 0;
    p.playing = true;
}

namespace {
// A null text means there is none. An empty text is a valid script without commands and returns
// true.
bool PlayText(const std::string* text, const std::string& origin) {
    if (!text) {
        Debug::LogError("Input script '" + origin + "' not found");
        return false;
    }
    InputScript script;
    std::string error;
    if (!InputScript::Parse(*text, script, error)) {
        Debug::LogError("Input script '" + origin + "': " + error);
        return false;
    }
    InputScript::Play(std::move(script));
    return true;
}
}  // namespace

bool InputScript::PlayResource(const std::string& resourcePath) {
    auto* asset = Resources::Load<TextAsset>(resourcePath);
    return PlayText(asset ? &asset->text() : nullptr, resourcePath);
}

bool InputScript::PlayFile(const std::string& path) {
    std::string error;
    const std::optional<std::string> s = ReadWholeFile(path, &error, {FileCap::kScript, false});
    // No text with an error is a failed read, logged here; no text without one goes on as null and
    // is logged as not found.
    if (!s && !error.empty()) {
        Debug::LogError("Input script '" + path + "' can't be read: " + error);
        return false;
    }
    return PlayText(s ? &*s : nullptr, path);
}

// Drops the commands but feeds nothing, so a key the script pressed stays held until something
// releases it.
void InputScript::Stop() { P() = Player{}; }

bool InputScript::IsPlaying() {
    const Player& p = P();
    return p.playing && p.next < p.script.commands_.size();
}

namespace detail {

// Feeds all commands that are due, in script order. Frames already past count as due: a script
// started at frame 10 with commands at 3 and 12 feeds the first at its next step and the second at
// frame 12.
void StepInputScript() {
    Player& p = P();
    if (!p.playing) return;
    const auto& cmds = p.script.commands();
    while (p.next < cmds.size() && cmds[p.next].frame <= Time::frameCount()) Execute(cmds[p.next++].words, true);
}

void ResetInputScript() { P() = Player{}; }

}  // namespace detail
}  // namespace Engine

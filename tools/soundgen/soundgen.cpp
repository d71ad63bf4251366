// Synthesises every sound the game names, so the repository holds no recordings: the interface and
// race effects (one clip per SfxType member), the bike's clips (an engine loop whose pitch the gears
// move, start, drift, wall impact and rub, boost start and stop, landing, crash) and a short music
// loop for the menus and one for the races. Each is a mono 16-bit WAVE file at 44.1 kHz, written
// under OUTDIR/Audio/ with the length its clip facts (assets/Audio/*.audio.json) give, so a game run
// with or without these files times its sounds the same.
//
//   vantor_soundgen OUTDIR        (the output is the same on every run)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Signal = std::vector<double>;

// A fixed sequence of noise, the same on every run.
struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed) {}
    double Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    }
};

Signal Silence(double seconds) { return Signal(static_cast<size_t>(std::lround(seconds * kRate)), 0.0); }

double Sine(double phase) { return std::sin(2 * kPi * phase); }
double Square(double phase) { return std::fmod(phase, 1.0) < 0.5 ? 1.0 : -1.0; }
double Saw(double phase) { return 2 * std::fmod(phase, 1.0) - 1; }
double Triangle(double phase) { return 1 - 4 * std::fabs(std::fmod(phase, 1.0) - 0.5); }

// Adds a tone from `start` for `length` seconds: waveform, frequency moving from f0 to f1
// (exponentially), level, attack and a decay time constant (0: held to the end).
void Tone(Signal& s, double start, double length, double f0, double f1, double level,
          const std::function<double(double)>& wave, double attack = 0.005, double decay = 0) {
    const size_t from = static_cast<size_t>(start * kRate);
    const size_t n = static_cast<size_t>(length * kRate);
    double phase = 0;
    for (size_t i = 0; i < n && from + i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = f0 * std::pow(f1 / f0, t / length);
        phase += f / kRate;
        double env = std::min(1.0, t / attack);
        if (decay > 0) env *= std::exp(-t / decay);
        // A short release so no tone ends in a click.
        env *= std::min(1.0, (length - t) / 0.01);
        s[from + i] += level * env * wave(phase);
    }
}

// Adds low-passed noise: level, the filter's cut-off moving from c0 to c1 Hz, decay as for Tone.
void Hiss(Signal& s, double start, double length, double c0, double c1, double level, uint32_t seed,
          double attack = 0.002, double decay = 0) {
    Noise noise(seed);
    const size_t from = static_cast<size_t>(start * kRate);
    const size_t n = static_cast<size_t>(length * kRate);
    double low = 0, band = 0;
    for (size_t i = 0; i < n && from + i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double cut = c0 + (c1 - c0) * t / length;
        const double k = 1 - std::exp(-2 * kPi * cut / kRate);
        low += k * (noise.Next() - low);
        band += k * (low - band);
        double env = std::min(1.0, t / attack);
        if (decay > 0) env *= std::exp(-t / decay);
        env *= std::min(1.0, (length - t) / 0.01);
        s[from + i] += level * env * (low - 0.5 * band) * 2;
    }
}

// Makes a loop seamless: the last `overlap` seconds fade into the start.
void CloseLoop(Signal& s, double overlap) {
    const size_t n = std::min(s.size() / 2, static_cast<size_t>(overlap * kRate));
    const size_t keep = s.size() - n;
    for (size_t i = 0; i < n; ++i) {
        const double w = static_cast<double>(i) / n;
        s[i] = s[i] * w + s[keep + i] * (1 - w);
    }
    s.resize(keep);
}

// Stretches or trims to exactly `seconds`.
void Fit(Signal& s, double seconds) { s.resize(static_cast<size_t>(std::lround(seconds * kRate)), 0.0); }

bool Write(const std::filesystem::path& file, Signal s) {
    double peak = 1e-9;
    for (double v : s) peak = std::max(peak, std::fabs(v));
    const double scale = peak > 0.9 ? 0.9 / peak : 1.0;
    std::string b = "RIFF";
    auto u32 = [&b](uint32_t v) {
        for (int k = 0; k < 4; ++k) b.push_back(static_cast<char>((v >> (8 * k)) & 0xff));
    };
    auto u16 = [&b](uint16_t v) {
        b.push_back(static_cast<char>(v & 0xff));
        b.push_back(static_cast<char>(v >> 8));
    };
    const uint32_t data = static_cast<uint32_t>(s.size() * 2);
    u32(36 + data);
    b += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    b += "data";
    u32(data);
    for (double v : s) u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v * scale, -1.0, 1.0) * 32767))));
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << b;
    return static_cast<bool>(out);
}

// ---- the interface and race effects ----

Signal Click(double hz) {
    Signal s = Silence(0.3);
    Tone(s, 0, 0.05, hz, hz * 0.7, 0.7, Sine, 0.001, 0.012);
    Hiss(s, 0, 0.02, 6000, 3000, 0.3, 11, 0.0005, 0.004);
    return s;
}

Signal Chime(std::vector<double> notes, double gap, double length, double level = 0.5,
             const std::function<double(double)>& wave = Sine) {
    Signal s = Silence(length);
    for (size_t k = 0; k < notes.size(); ++k) {
        const double at = k * gap;
        Tone(s, at, length - at, notes[k], notes[k], level, wave, 0.004, 0.09);
        Tone(s, at, length - at, notes[k] * 2, notes[k] * 2, level * 0.3, Sine, 0.004, 0.05);
    }
    return s;
}

Signal Beep(double hz, double length, double hold) {
    Signal s = Silence(length);
    Tone(s, 0, hold, hz, hz, 0.6, Square, 0.003);
    Tone(s, 0, hold, hz, hz, 0.2, Sine, 0.003);
    return s;
}

Signal Buzz() {  // a refused action
    Signal s = Silence(0.3);
    Tone(s, 0, 0.12, 180, 170, 0.5, Saw, 0.002);
    Tone(s, 0.14, 0.12, 150, 140, 0.5, Saw, 0.002);
    return s;
}

Signal Sweep(double f0, double f1, double length, double level) {
    Signal s = Silence(length);
    Tone(s, 0, length, f0, f1, level, Triangle, 0.005);
    Hiss(s, 0, length, 800, 4000, level * 0.3, 7, 0.01);
    return s;
}

// ---- the bike ----

// The engine's note at pitch 1: a 55 Hz firing pulse with its harmonics, whole cycles in a second
// so that it loops without a seam; the bike's gears raise and drop its pitch.
Signal EngineLoop() {
    Signal s = Silence(1.0);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0;
        for (int h = 1; h <= 8; ++h) v += std::sin(2 * kPi * 55 * h * t + h * 0.7) / (h * 0.8);
        // The cylinders' beat: the level swells four times a cycle of the crank.
        v *= 0.75 + 0.25 * std::sin(2 * kPi * 27.5 * t);
        s[i] = 0.25 * v;
    }
    Noise n(3);
    double low = 0;
    for (double& v : s) low += 0.05 * (n.Next() - low), v += 0.3 * low;
    return s;
}

Signal Start() {  // the starter and a rev up and back
    Signal s = Silence(1.2);
    Hiss(s, 0, 0.25, 400, 900, 0.4, 5);
    Tone(s, 0.2, 1.0, 45, 120, 0.4, Saw, 0.05, 0.6);
    Tone(s, 0.2, 1.0, 90, 240, 0.2, Square, 0.05, 0.5);
    return s;
}

Signal Squeal() {  // tyres sliding: a wavering tone over a hiss, looped
    Signal s = Silence(1.1);
    Hiss(s, 0, 1.1, 2500, 2500, 0.35, 17, 0.01);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += (900 + 40 * std::sin(2 * kPi * 6 * t)) / kRate;
        s[i] += 0.25 * Sine(phase) + 0.08 * Sine(phase * 2);
    }
    CloseLoop(s, 0.1);
    return s;
}

Signal Scrape() {  // metal along a wall, looped
    Signal s = Silence(1.1);
    Hiss(s, 0, 1.1, 1200, 1200, 0.5, 23, 0.01);
    // The grinding comes and goes; the loop closes after the swell's twentieth beat.
    for (size_t i = 0; i < s.size(); ++i) s[i] *= 0.6 + 0.4 * std::fabs(std::sin(2 * kPi * 10.0 * i / kRate));
    CloseLoop(s, 0.1);
    return s;
}

Signal Thump(double length, double hz, double level) {
    Signal s = Silence(length);
    Tone(s, 0, length, hz, hz * 0.5, level, Sine, 0.001, length / 4);
    Hiss(s, 0, length * 0.6, 1500, 300, level * 0.6, 31, 0.001, length / 8);
    return s;
}

Signal Crash() {
    Signal s = Silence(1.2);
    Hiss(s, 0, 1.2, 5000, 400, 0.7, 37, 0.001, 0.3);
    Tone(s, 0, 0.6, 70, 40, 0.6, Sine, 0.001, 0.15);
    for (int k = 0; k < 4; ++k) Tone(s, 0.05 + k * 0.17, 0.5, 620 + 170 * k, 600 + 160 * k, 0.25, Square, 0.001, 0.05);
    return s;
}

// ---- music: 8 s loops at 120 beats a minute ----

double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

Signal RaceMusic() {
    Signal s = Silence(8.05);  // the tail past 8 s closes the loop
    const double beat = 0.5;
    const int bass[8] = {-33, -33, -28, -31, -33, -33, -26, -28};  // A1 E2 G2 ... as semitones from A4
    for (int bar = 0; bar < 4; ++bar)
        for (int b = 0; b < 4; ++b) {
            const double at = (bar * 4 + b) * beat;
            Tone(s, at, 0.25, 110, 45, 0.8, Sine, 0.001, 0.08);                    // kick
            Hiss(s, at + beat / 2, 0.06, 9000, 7000, 0.18, 43 + b, 0.0005, 0.015);  // hat
            if (b % 2 == 1) Hiss(s, at, 0.2, 3000, 1500, 0.3, 47 + bar, 0.001, 0.06);  // snare
            const int n = bass[(bar * 2 + b / 2) % 8];
            Tone(s, at, beat * 0.9, Note(n), Note(n), 0.35, Saw, 0.005, 0.3);
            Tone(s, at + beat / 2, beat * 0.4, Note(n + 12), Note(n + 12), 0.2, Saw, 0.005, 0.15);
        }
    const int lead[16] = {0, 3, 7, 10, 12, 10, 7, 3, 0, 3, 7, 12, 15, 12, 10, 7};
    for (int k = 0; k < 16; ++k)
        Tone(s, k * beat, beat * 0.8, Note(lead[k] - 12), Note(lead[k] - 12), 0.12, Square, 0.01, 0.25);
    CloseLoop(s, 0.05);
    Fit(s, 8.0);
    return s;
}

Signal MenuMusic() {
    Signal s = Silence(8.05);
    const int chords[4][3] = {{-9, -5, -2}, {-12, -8, -5}, {-7, -4, 0}, {-10, -5, -1}};
    for (int c = 0; c < 4; ++c)
        for (int n : chords[c]) Tone(s, c * 2.0, 2.0, Note(n - 12), Note(n - 12), 0.15, Triangle, 0.3);
    for (int k = 0; k < 16; ++k) {
        const int n = chords[k / 4][k % 3] + 12;
        Tone(s, k * 0.5, 0.45, Note(n - 12), Note(n - 12), 0.12, Sine, 0.005, 0.2);
    }
    CloseLoop(s, 0.05);
    Fit(s, 8.0);
    return s;
}

struct Clip {
    const char* path;
    double length;
    std::function<Signal()> make;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vantor_soundgen OUTDIR\n");
        return 2;
    }
    const std::filesystem::path out = std::filesystem::path(argv[1]) / "Audio";
    const double C5 = Note(3), E5 = Note(7), G5 = Note(10), C6 = Note(15);
    const std::vector<Clip> clips = {
        {"SFX_Btn", 0.3, [] { return Click(1800); }},
        {"SFX_Btn_Back", 0.3, [] { return Click(1200); }},
        {"SFX_Btn_Selected", 0.3, [] { return Click(2400); }},
        {"SFX_Scorll_view", 0.3, [] { return Sweep(500, 1400, 0.3, 0.4); }},
        {"SFX_Buy", 0.3, [=] { return Chime({E5, C6}, 0.07, 0.3); }},
        {"SFX_Upgrade", 0.3, [=] { return Chime({C5, E5, G5}, 0.06, 0.3); }},
        {"sfx_menu_upgrade", 0.3, [=] { return Chime({G5, C6}, 0.08, 0.3, 0.5, Triangle); }},
        {"SFX_StarUp", 0.3, [=] { return Chime({G5, C6, E5 * 2}, 0.05, 0.3); }},
        {"sfx_exp_up", 0.3, [=] { return Chime({C5, G5, C6}, 0.05, 0.3, 0.5, Triangle); }},
        {"SFX_Equip", 0.3, [] { return Thump(0.3, 220, 0.6); }},
        {"SFX_ChangeBike", 0.3, [] { return Sweep(300, 900, 0.3, 0.5); }},
        {"SFX_Blink", 0.3, [=] { return Chime({C6, G5 * 2}, 0.04, 0.3, 0.4); }},
        {"SFX_Open", 0.3, [=] { return Chime({C5, E5, G5, C6}, 0.045, 0.3); }},
        {"SFX_Cant", 0.3, [] { return Buzz(); }},
        {"sfx_menu_start_race", 0.3, [] { return Sweep(200, 1600, 0.3, 0.6); }},
        {"SFX_GetCoin", 0.3, [] { return Chime({Note(14), Note(19)}, 0.06, 0.3, 0.45, Square); }},
        {"SFX_GetProp", 0.3, [=] { return Chime({C5, E5, G5, C6}, 0.04, 0.3, 0.4, Square); }},
        {"SFX_CountDown", 0.3, [] { return Beep(880, 0.3, 0.18); }},
        {"SFX_CountDown_Go", 0.8, [] { return Beep(1760, 0.8, 0.6); }},
        {"SFX_Countdown_Elimination", 0.3, [] { return Beep(660, 0.3, 0.12); }},
        {"SFX_Countdown_Elimination_Over", 0.3, [] { return Beep(440, 0.3, 0.25); }},
        {"SFX_Over_Star", 0.3, [=] { return Chime({E5 * 2}, 0, 0.3, 0.5); }},
        {"SFX_Win", 0.8, [=] { return Chime({C5, E5, G5, C6}, 0.12, 0.8, 0.45, Triangle); }},
        {"SFX_Lose", 0.8, [] { return Chime({Note(0), Note(-4), Note(-7), Note(-12)}, 0.15, 0.8, 0.45, Triangle); }},
        {"Bike/Engine", 1.0, [] { return EngineLoop(); }},
        {"Bike/Start", 1.2, [] { return Start(); }},
        {"Bike/Drift", 1.0, [] { return Squeal(); }},
        {"Bike/Impact", 0.4, [] { return Thump(0.4, 120, 0.9); }},
        {"Bike/Rub", 1.0, [] { return Scrape(); }},
        {"Bike/BoostStart", 0.8, [] { return Sweep(150, 900, 0.8, 0.6); }},
        {"Bike/BoostStop", 0.6, [] { return Sweep(700, 120, 0.6, 0.5); }},
        {"Bike/Land", 0.3, [] { return Thump(0.3, 90, 0.8); }},
        {"Bike/Crash", 1.2, [] { return Crash(); }},
        {"Music/Race", 8.0, [] { return RaceMusic(); }},
        {"Music/Menu", 8.0, [] { return MenuMusic(); }},
    };
    for (const Clip& c : clips) {
        Signal s = c.make();
        Fit(s, c.length);
        if (!Write(out / (std::string(c.path) + ".wav"), std::move(s))) {
            std::fprintf(stderr, "vantor_soundgen: can't write %s\n", c.path);
            return 1;
        }
    }
    std::ofstream(out / ".soundgen.stamp") << clips.size() << " clips\n";
    return 0;
}

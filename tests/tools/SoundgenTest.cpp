// The synthesised sounds (tools/soundgen, written into the build's resource folder): one for every
// clip the game's facts name, of the same length and channels, audible, and the loops without a seam.
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The 16-bit samples after the 44-byte header the tool writes.
std::vector<int16_t> Samples(const std::string& wav) {
    std::vector<int16_t> out((wav.size() - 44) / 2);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int16_t>(uint8_t(wav[44 + 2 * i]) | uint8_t(wav[45 + 2 * i]) << 8);
    return out;
}

TEST(SoundgenTest, EveryClipTheFactsNameIsSynthesisedAudibleAndOfItsLength) {
    const std::filesystem::path facts = std::filesystem::path(VANTOR_ASSETS_DIR) / "Audio";
    const std::filesystem::path made = std::filesystem::path(VANTOR_GENERATED_ASSETS_DIR) / "Audio";
    int checked = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(facts)) {
        const std::string name = e.path().filename().string();
        const std::string ext = ".audio.json";
        if (name.size() <= ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0) continue;
        const std::filesystem::path rel = std::filesystem::relative(e.path(), facts).parent_path() /
                                          name.substr(0, name.size() - ext.size());
        SCOPED_TRACE(rel.string());
        const std::string wav = Read(made / (rel.string() + ".wav"));
        ASSERT_GT(wav.size(), 44u) << "not synthesised";
        int channels = 0, frequency = 0, frames = 0;
        ASSERT_TRUE(Engine::AudioClip::ReadWaveHeader(wav, channels, frequency, frames));
        const std::string f = Read(e.path());
        const double length = std::stod(f.substr(f.find(':') + 1));
        EXPECT_EQ(channels, 1);
        EXPECT_NEAR(static_cast<double>(frames) / frequency, length, 1.0 / frequency);
        const auto s = Samples(wav);
        int peak = 0;
        for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 3000);
        if (rel == "Bike/Engine" || rel == "Bike/Drift" || rel == "Bike/Rub" || rel.parent_path() == "Music") {
            // From the last sample round to the first no bigger a step than the clip takes anyway.
            double step = 0;
            for (size_t i = 1; i < s.size(); ++i) step += std::abs(s[i] - s[i - 1]);
            step /= static_cast<double>(s.size() - 1);
            EXPECT_LT(std::abs(s.front() - s.back()), 4 * step + 100) << "a loop with a seam";
        }
        ++checked;
    }
    EXPECT_GE(checked, 35);
}

}  // namespace

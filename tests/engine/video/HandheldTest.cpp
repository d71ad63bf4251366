// The movie player's clips: layers, fades, frames and placement on the screen.
#include "engine/render/Texture.h"
#include "engine/video/Handheld.h"

#include <gtest/gtest.h>

#include <string>

TEST(MovieClipTest, LayersFadeAndFramesAreDrawnAtTheClipsSize) {
    std::string error;
    auto clip = Engine::MovieClip::Parse(
        R"({"width": 8, "height": 4, "duration": 2, "background": [0, 0, 1],
            "layers": [{"from": 0, "to": 2, "fade": 0.5, "color": [1, 0, 0, 1], "rect": [0, 0, 0.5, 0.5]}]})", error);
    ASSERT_TRUE(clip) << error;
    const auto& l = clip->layers.at(0);
    EXPECT_FLOAT_EQ(Engine::MovieClip::Opacity(l, 0.25f), 0.5f);
    EXPECT_FLOAT_EQ(Engine::MovieClip::Opacity(l, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Engine::MovieClip::Opacity(l, 2.0f), 0.0f);
    Engine::Texture2D frame;
    clip->Render(1.0f, frame);
    ASSERT_EQ(frame.width, 8);
    ASSERT_EQ(frame.height, 4);
    // The rectangle is the top left quarter (rows run bottom to top).
    EXPECT_EQ(frame.GetPixel(0, 3).r, 255);
    EXPECT_EQ(frame.GetPixel(7, 0).b, 255);
    EXPECT_EQ(frame.GetPixel(7, 0).r, 0);
    // Aspect fit on a wider screen: full height, centred.
    const Engine::Rect r = Engine::Handheld::Placement({1920, 1080}, {640, 480}, Engine::FullScreenMovieScalingMode::AspectFit);
    EXPECT_FLOAT_EQ(r.height, 1080);
    EXPECT_FLOAT_EQ(r.width, 1440);
    EXPECT_FLOAT_EQ(r.x, 240);

    for (const char* bad : {"[]", "{\"width\": 0, \"duration\": 1}", "{\"duration\": 0}", "{\"duration\": 1e9}", "not json"})
        EXPECT_FALSE(Engine::MovieClip::Parse(bad, error)) << bad;
}

#pragma once
// The platform's full-screen movie player, and the movies it plays.
//
// No movie codec stands behind it: a movie is a short clip the project describes itself, a resource
// `<path>.json` of timed layers (flat rectangles and lines of text that fade in and out and drift)
// over a background, drawn frame by frame into a texture at the clip's size:
//
//   {"width": 640, "height": 360, "duration": 4, "background": [0, 0, 0, 1],
//    "layers": [{"from": 0.5, "to": 4, "fade": 0.5, "color": [1, 1, 1, 1], "text": "VANTOR",
//                "at": [0.5, 0.45], "size": 0.2, "drift": [0, -0.01]},
//               {"from": 0, "to": 4, "color": [0.9, 0.2, 0.1, 1], "rect": [0, 0.62, 1, 0.02],
//                "drift": [0.1, 0]}]}
//
// Positions and sizes are fractions of the frame (x right, y down from the top), `size` a fraction
// of its height, `drift` a move per second. Playing pauses the application (every behaviour hears
// OnApplicationPause(true) at the start of the next frame) until the clip has run its length on the
// unscaled clock, or any key, button or touch cancels it; then the application resumes. With a
// drawing backend the clip covers the screen, on the background colour, scaled as asked; headless
// it is only timed.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Rect.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Texture2D;

enum class FullScreenMovieControlMode { Full = 0, Minimal = 1, CancelOnInput = 2, Hidden = 3 };
enum class FullScreenMovieScalingMode { None = 0, AspectFit = 1, AspectFill = 2, Fill = 3 };

class MovieClip {
public:
    struct Layer {
        float from = 0, to = 0, fade = 0;
        Color color = Color::white();
        std::string text;   // a text layer; otherwise a rectangle
        Vector2 at{0.5f, 0.5f};  // a text's centre
        float size = 0.1f;
        Rect rect;          // a rectangle
        Vector2 drift;
    };

    int width = 640, height = 360;
    float duration = 0;
    Color background = Color::black();
    std::vector<Layer> layers;

    // The clip at that resource path; null, with the reason in `error`, when it is missing or not a
    // clip.
    static std::unique_ptr<MovieClip> Load(const std::string& path, std::string& error);
    static std::unique_ptr<MovieClip> Parse(const std::string& text, std::string& error);

    // The frame at `time` seconds into `out` (resized to the clip's size).
    void Render(float time, Texture2D& out) const;
    // A layer's opacity at `time`: 0 outside it, rising and falling over its fade time.
    static float Opacity(const Layer& layer, float time);
};

class Handheld {
public:
    // Starts the movie at that resource path; false, with an error, when it cannot be read (nothing
    // is paused then). A movie already playing is stopped first.
    static bool PlayFullScreenMovie(const std::string& path, Color background,
                                    FullScreenMovieControlMode control = FullScreenMovieControlMode::Full,
                                    FullScreenMovieScalingMode scaling = FullScreenMovieScalingMode::AspectFit);
    static bool IsPlayingMovie();
    // Seconds played.
    static float MovieTime();
    // The frame shown (drawn only with a drawing backend), or null.
    static Texture2D* MovieFrame();
    // Where the frame lies on a screen of that size for a scaling mode (pixels, y down).
    static Rect Placement(Vector2 screen, Vector2 movie, FullScreenMovieScalingMode scaling);
};

}  // namespace Engine

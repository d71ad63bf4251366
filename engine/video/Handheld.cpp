/*
 * Plays a described clip as a full-screen overlay while the application is paused.
 * PlayFullScreenMovie loads the clip into one shared Player record and registers Step as a
 * frame-start system. The first Step builds the overlay and pauses; later ones advance the clock,
 * render the clip into the frame texture and place it. Finish undoes this when the clip has run
 * its length, is cancelled or is replaced. Without a drawing backend there is no picture, so Step
 * skips the rendering and just counts time.
 */
#include "engine/video/Handheld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/detail/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// State of the one movie. Clip, time and frame outlive Finish, so MovieTime still answers after
// the end; a token of 0 means Step is not registered.
struct Player {
    std::unique_ptr<MovieClip> clip;
    Color background;
    FullScreenMovieControlMode control = FullScreenMovieControlMode::Full;
    FullScreenMovieScalingMode scaling = FullScreenMovieScalingMode::AspectFit;
    bool playing = false;
    bool started = false;  // the application has been paused
    float time = 0;
    int token = 0;
    std::unique_ptr<Texture2D> frame;
    Ref<GameObject> overlay;
    Ref<Image> backdrop;
    Ref<RawImage> picture;
};

Player& P() {
    static Player p;
    return p;
}

// The value is unused; its initialiser registers the hook at program start. A reset swaps in a
// fresh Player, which frees the clip and the frame.
[[maybe_unused]] const bool kHooked = [] {
    detail::AddResetHook([] { P() = Player{}; });
    return true;
}();

float Number(const Value* v, float fallback) { return v && v->IsNumber() ? static_cast<float>(v->AsDouble()) : fallback; }

// n is a minimum: longer arrays are kept whole, which is how ColorOf sees an optional alpha. On
// failure `out` may be untouched or half filled, so use it only after true.
bool Numbers(const Value* v, std::vector<float>& out, size_t n) {
    if (!v || v->kind != Value::Kind::Array || v->items.size() < n) return false;
    out.clear();
    for (const Value& item : v->items) {
        if (!item.IsNumber()) return false;
        out.push_back(static_cast<float>(item.AsDouble()));
    }
    return true;
}

Color ColorOf(const Value* v, Color fallback) {
    std::vector<float> c;
    if (!Numbers(v, c, 3)) return fallback;
    return Color(c[0], c[1], c[2], c.size() > 3 ? c[3] : 1.0f);
}

// Pixels outside the frame are dropped here, so callers need not clip. Rows are stored bottom
// first: with h = 360, yFromTop 0 is row 359.
void Blend(std::vector<Color32>& pixels, int w, int h, int x, int yFromTop, Color c, float alpha) {
    if (x < 0 || x >= w || yFromTop < 0 || yFromTop >= h || alpha <= 0) return;
    Color32& p = pixels[static_cast<size_t>(h - 1 - yFromTop) * w + x];
    const float a = std::min(1.0f, alpha);
    p.r = static_cast<uint8_t>(p.r + (c.r * 255.0f - p.r) * a);
    p.g = static_cast<uint8_t>(p.g + (c.g * 255.0f - p.g) * a);
    p.b = static_cast<uint8_t>(p.b + (c.b * 255.0f - p.b) * a);
    p.a = 255;
}

// Measures the whole line first, as centring needs its width, then blends glyph by glyph. A size
// of 0.2 in a 360 pixel high clip gives 72 pixel glyphs.
void DrawText(std::vector<Color32>& pixels, int w, int h, const MovieClip::Layer& l, Vector2 centre, float alpha) {
    FontAtlas& font = FontAtlas::Default();
    if (!font.available()) return;
    const int px = std::clamp(static_cast<int>(l.size * static_cast<float>(h)), 4, 160);
    const std::vector<uint32_t> text = FontAtlas::Decode(l.text);
    std::vector<Glyph> glyphs;
    float width = 0;
    for (uint32_t cp : text) {
        glyphs.push_back(font.Get(cp, px));
        width += glyphs.back().advance;
    }
    // Fetched after the glyph requests above, so one atlas and one width serve the whole line.
    const Texture2D* atlas = font.texture();
    const int size = atlas->width;
    // Centres the line's height on centre.y, then goes down by the ascent to the baseline.
    const float baseline = centre.y - font.LineHeight(px) * 0.5f + font.Ascent(px);
    float pen = centre.x - width * 0.5f;
    for (const Glyph& g : glyphs) {
        const int gw = static_cast<int>(std::lround((g.u1 - g.u0) * size)), gh = static_cast<int>(std::lround((g.v1 - g.v0) * size));
        // v1 is the glyph's upper edge and atlas rows count upwards, so the top texel row is one
        // below it and the loop reads downwards from there.
        const int ax = static_cast<int>(std::lround(g.u0 * size)), atop = static_cast<int>(std::lround(g.v1 * size)) - 1;
        const int left = static_cast<int>(std::lround(pen + g.x0)), top = static_cast<int>(std::lround(baseline - g.y1));
        for (int y = 0; y < gh; ++y)
            for (int x = 0; x < gw; ++x) {
                const float coverage = atlas->GetPixel(ax + x, atop - y).a / 255.0f;
                Blend(pixels, w, h, left + x, top + y, l.color, coverage * l.color.a * alpha);
            }
        pen += g.advance;
    }
}

// Placement measures y down from the top left, while the picture is anchored at the centre with y
// up, hence the flipped y difference. It runs for each drawn frame, so a changed screen size is
// picked up.
void Place() {
    Player& p = P();
    if (!p.picture || !p.clip) return;
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const Rect r = Handheld::Placement(screen, Vector2(static_cast<float>(p.clip->width), static_cast<float>(p.clip->height)),
                                       p.scaling);
    RectTransform* rt = p.picture->GetComponent<RectTransform>();
    rt->SetSizeDelta(r.size());
    rt->SetAnchoredPosition(Vector2(r.center().x - screen.x * 0.5f, screen.y * 0.5f - r.center().y));
}

// Full screen over everything: the background colour and the frame on it.
void ShowOverlay() {
    Player& p = P();
    GameObject* root = GameObject::Create("FullScreenMovie");
    // Keeps the overlay alive if a scene is loaded during the movie.
    DontDestroyOnLoad(root);
    auto* rt = root->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    root->AddComponent<Canvas>()->SetSortingOrder(32767);
    // The backdrop sits on the root and the picture on its child, so hierarchy order draws the
    // frame over the background colour.
    p.backdrop = root->AddComponent<Image>();
    p.backdrop->SetColor(p.background);
    GameObject* pic = GameObject::Create("Frame");
    pic->transform()->SetParent(root->transform(), false);
    auto* prt = pic->AddComponent<RectTransform>();
    // With both anchors on one point, the size delta set in Place is the picture's full size.
    prt->SetAnchorMin({0.5f, 0.5f});
    prt->SetAnchorMax({0.5f, 0.5f});
    prt->SetPivot({0.5f, 0.5f});
    p.picture = pic->AddComponent<RawImage>();
    p.overlay = root;
}

// Also works before the first Step, when there is neither an overlay nor a pause to undo.
void Finish() {
    Player& p = P();
    p.playing = false;
    if (p.token) Runtime::RemoveSystem(p.token);
    p.token = 0;
    if (GameObject* o = p.overlay) Destroy(o);
    p.overlay.Reset();
    // The Player owns the frame texture, so the picture gives up its pointer to it.
    if (RawImage* pic = p.picture) pic->SetTexture(nullptr);
    // The flag is copied and cleared first and the resume comes last, so code that reacts to the
    // resume finds the Player already stopped. A movie that never paused the application does not
    // resume it.
    const bool started = p.started;
    p.started = false;
    if (started) Runtime::SetPaused(false);
}

// Looks for presses that begin in this frame; a finger held since before the movie does not cancel
// it.
bool Cancelled() {
    if (Input::anyKeyDown()) return true;
    for (int b = 0; b < 3; ++b)
        if (Input::GetMouseButtonDown(b)) return true;
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).phase == TouchPhase::Began) return true;
    return false;
}

void Step() {
    Player& p = P();
    if (!p.playing) return;
    if (!p.started) {
        // The player takes over after the call that started it has returned.
        p.started = true;
        // The first step adds no time, so the movie opens with its frame at 0 s.
        if (RenderSystem::backend().draws()) ShowOverlay();
        Runtime::SetPaused(true);
    } else {
        // While the movie is in front the application stays paused, whoever resumed it meanwhile.
        if (!Runtime::IsPaused()) Runtime::SetPaused(true);
        // Unscaled time, so the game's time scale does not change the movie's speed.
        p.time += Time::unscaledDeltaTime();
        // The end is tested before drawing, so no frame at or past the duration is rendered. Input
        // is looked at in CancelOnInput mode alone.
        if (p.time >= p.clip->duration ||
            (p.control == FullScreenMovieControlMode::CancelOnInput && Cancelled())) {
            Finish();
            return;
        }
    }
    if (RawImage* pic = p.picture) {
        if (!p.frame) p.frame = std::make_unique<Texture2D>();
        p.clip->Render(p.time, *p.frame);
        pic->SetTexture(p.frame.get());
        Place();
    }
}

}  // namespace

// A bad size or length rejects the whole clip, while a layer that is not an object, or has neither
// text nor rectangle, is skipped without an error.
std::unique_ptr<MovieClip> MovieClip::Parse(const std::string& text, std::string& error) {
    Value v;
    if (!detail::ParseJsonText(text, v, error)) return nullptr;
    if (v.kind != Value::Kind::Map) {
        error = "a movie is an object";
        return nullptr;
    }
    auto clip = std::make_unique<MovieClip>();
    clip->width = static_cast<int>(Number(v.Find("width"), 640));
    clip->height = static_cast<int>(Number(v.Find("height"), 360));
    clip->duration = Number(v.Find("duration"), 0);
    clip->background = ColorOf(v.Find("background"), Color::black());
    // A missing duration reads as 0 and is refused here; the negated test also catches NaN.
    if (clip->width < 1 || clip->height < 1 || clip->width > 4096 || clip->height > 4096 || !(clip->duration > 0) ||
        clip->duration > 600) {
        error = "a movie needs a size of 1 to 4096 pixels and a length of up to 600 s";
        return nullptr;
    }
    if (const Value* layers = v.Find("layers"); layers && layers->kind == Value::Kind::Array)
        for (const Value& item : layers->items) {
            if (item.kind != Value::Kind::Map) continue;
            Layer l;
            l.from = Number(item.Find("from"), 0);
            l.to = Number(item.Find("to"), clip->duration);
            l.fade = std::max(0.0f, Number(item.Find("fade"), 0));
            l.color = ColorOf(item.Find("color"), Color::white());
            std::vector<float> n;
            if (Numbers(item.Find("drift"), n, 2)) l.drift = Vector2(n[0], n[1]);
            // Text wins when a layer has both a text and a rectangle.
            if (const Value* t = item.Find("text"); t && t->kind == Value::Kind::String) {
                l.text = t->s;
                if (Numbers(item.Find("at"), n, 2)) l.at = Vector2(n[0], n[1]);
                l.size = std::clamp(Number(item.Find("size"), 0.1f), 0.01f, 1.0f);
            } else if (Numbers(item.Find("rect"), n, 4)) {
                l.rect = Rect(n[0], n[1], n[2], n[3]);
            } else {
                continue;
            }
            clip->layers.push_back(std::move(l));
        }
    return clip;
}

std::unique_ptr<MovieClip> MovieClip::Load(const std::string& path, std::string& error) {
    const TextAsset* asset = Resources::Load<TextAsset>(path);
    if (!asset) {
        error = "no movie '" + path + "'";
        return nullptr;
    }
    auto clip = Parse(asset->text(), error);
    if (!clip) error = "movie '" + path + "': " + error;
    return clip;
}

// The range is half open, so a layer ending at 2 and one starting at 2 do not overlap. From 0.5 to
// 4 with fade 0.5, t = 0.75 gives 0.25 / 0.5 = 0.5. A layer shorter than two fades does not reach
// 1: 0.6 s long, it peaks at 0.3 / 0.5 = 0.6.
float MovieClip::Opacity(const Layer& l, float t) {
    if (t < l.from || t >= l.to) return 0.0f;
    if (l.fade <= 0) return 1.0f;
    return std::clamp(std::min(t - l.from, l.to - t) / l.fade, 0.0f, 1.0f);
}

// Builds the frame from the background up, independent of earlier frames; later layers cover
// earlier ones.
void MovieClip::Render(float t, Texture2D& out) const {
    std::vector<Color32> pixels(static_cast<size_t>(width) * height, Color32(background));
    for (const Layer& l : layers) {
        const float alpha = Opacity(l, t);
        if (alpha <= 0) continue;
        // Drift counts from the layer's own start: 0.1 a second has moved it 0.2 of the frame
        // after 2 s.
        const Vector2 shift = l.drift * (t - l.from);
        if (!l.text.empty()) {
            DrawText(pixels, width, height, l,
                     Vector2((l.at.x + shift.x) * static_cast<float>(width), (l.at.y + shift.y) * static_cast<float>(height)),
                     alpha);
            continue;
        }
        // Rectangles wrap round horizontally, so a drifting stripe runs on.
        const int x0 = static_cast<int>(std::floor((l.rect.x + shift.x) * width)), w = static_cast<int>(l.rect.width * width);
        const int y0 = static_cast<int>(std::floor((l.rect.y + shift.y) * height)), h = static_cast<int>(l.rect.height * height);
        // Columns wrap (at width 640, x = 700 lands on 60 and -1 on 639; the added width makes up
        // for % keeping the sign). Rows do not: Blend drops those outside.
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                Blend(pixels, width, height, ((x % width) + width) % width, y, l.color, l.color.a * alpha);
    }
    out.Resize(width, height);
    out.SetPixels32(std::move(pixels));
    out.Apply();
}

bool Handheld::PlayFullScreenMovie(const std::string& path, Color background, FullScreenMovieControlMode control,
                                   FullScreenMovieScalingMode scaling) {
    // Stops the old movie before loading, so it is over even if the new one fails to load.
    if (P().playing) Finish();
    std::string error;
    std::unique_ptr<MovieClip> clip = MovieClip::Load(path, error);
    if (!clip) {
        Debug::LogError("Handheld.PlayFullScreenMovie: " + error);
        return false;
    }
    Player& p = P();
    p.clip = std::move(clip);
    p.background = background;
    p.control = control;
    p.scaling = scaling;
    p.time = 0;
    p.playing = true;
    p.started = false;
    // Nothing is paused yet; that waits for the first Step. The token lets Finish unregister it.
    p.token = Runtime::AddSystem(Runtime::Phase::FrameStart, &Step);
    return true;
}

bool Handheld::IsPlayingMovie() { return P().playing; }

float Handheld::MovieTime() { return P().time; }

Texture2D* Handheld::MovieFrame() { return P().picture ? P().frame.get() : nullptr; }

// A 640x360 movie on a 1280x800 screen: AspectFit scales by 2 to 1280x720 at (0, 40); AspectFill
// scales by about 2.22 to 1422x800, starting near x = -71, so the sides are cut off. An empty
// movie gives an empty rectangle before the divisions.
Rect Handheld::Placement(Vector2 screen, Vector2 movie, FullScreenMovieScalingMode scaling) {
    if (movie.x <= 0 || movie.y <= 0) return Rect(0, 0, 0, 0);
    Vector2 size = movie;
    const float fit = std::min(screen.x / movie.x, screen.y / movie.y), fill = std::max(screen.x / movie.x, screen.y / movie.y);
    switch (scaling) {
        case FullScreenMovieScalingMode::None: break;
        case FullScreenMovieScalingMode::AspectFit: size = movie * fit; break;
        case FullScreenMovieScalingMode::AspectFill: size = movie * fill; break;
        case FullScreenMovieScalingMode::Fill: size = screen; break;
    }
    return Rect((screen.x - size.x) * 0.5f, (screen.y - size.y) * 0.5f, size.x, size.y);
}

}  // namespace Engine

/*
 * Holds pictures in memory as RGBA pixels, converts them from and to PNG, and manages render
 * targets. Pixel rows run bottom to top, so both PNG directions flip them. Render textures track
 * their state here and tell the render backend when they are released. Temporary ones come from a
 * pool: `GetTemporary` hands out a free match or makes a new one, `ReleaseTemporary` takes it
 * back, and `CollectTemporaries` drops those long idle. A reset hook empties the pool and forgets
 * the active target.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/core/detail/World.h"
#include "engine/render/RenderBackend.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace Engine {

Texture2D::Texture2D(int w, int h) { Resize(w, h); }

// Discards the old picture and fills the new one with opaque white. A negative side counts as 0,
// which leaves no pixels at all.
void Texture2D::Resize(int w, int h) {
    width = std::max(0, w);
    height = std::max(0, h);
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color32(255, 255, 255, 255));
    Touch();
}

Color32 Texture2D::GetPixel(int x, int y) const {
    if (pixels_.empty() || width <= 0 || height <= 0) return {};
    // Reads outside the picture take the nearest edge pixel (x = 9 in a width of 4 reads column
    // 3), while `SetPixel` ignores such positions.
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    // In a width of 4, pixel (1, 2) is at 2 * 4 + 1 = 9.
    return pixels_[static_cast<size_t>(y) * width + x];
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width || y >= height || pixels_.empty()) return;
    pixels_[static_cast<size_t>(y) * width + x] = c;
}

void Texture2D::SetPixels32(std::vector<Color32> pixels) {
    // A wrong count is refused whole, because the `y * width + x` indexing elsewhere relies on an
    // exact size.
    if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        Debug::LogError("Texture2D.SetPixels32: " + std::to_string(pixels.size()) + " pixels for a " +
                        std::to_string(width) + "x" + std::to_string(height) + " texture");
        return;
    }
    pixels_ = std::move(pixels);
}

bool Texture2D::LoadImage(const std::string& bytes) {
    int w = 0, h = 0, n = 0;
    // The final 4 asks for RGBA whatever channels the file has, which the four-byte steps below
    // rely on; `n` receives the file's own count.
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &n, 4);
    // Nothing has been changed yet, so a failed load keeps the former picture.
    if (!data) return false;
    width = w;
    height = h;
    pixels_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    // PNG rows run top to bottom; ours bottom to top.
    for (int y = 0; y < h; ++y) {
        // With h = 3, y = 0 reads the file's row 2, its last.
        const stbi_uc* row = data + static_cast<size_t>(h - 1 - y) * w * 4;
        for (int x = 0; x < w; ++x)
            pixels_[static_cast<size_t>(y) * w + x] = Color32(row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]);
    }
    stbi_image_free(data);
    Touch();
    return true;
}

std::string Texture2D::EncodeToPNG() const {
    if (pixels_.empty()) return {};
    std::vector<unsigned char> flipped(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Color32 c = pixels_[static_cast<size_t>(height - 1 - y) * width + x];
            unsigned char* p = &flipped[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    std::string out;
    // The callback appends what the writer produces to `out`; the last argument is the length of a
    // row in bytes.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
        &out, width, height, 4, flipped.data(), width * 4);
    return out;
}

std::unique_ptr<Texture2D> Texture2D::LoadFile(const std::string& file) {
    std::string error;
    const std::optional<std::string> bytes = ReadWholeFile(file, &error, {FileCap::kAsset});
    auto t = std::make_unique<Texture2D>();
    if (!bytes || !t->LoadImage(*bytes)) {
        Debug::LogError("Can't read the picture '" + file + "'" + (error.empty() ? "" : ": " + error));
        return nullptr;
    }
    return t;
}

namespace {
Texture2D* Solid(Color32 c, const char* name) {
    auto* t = new Texture2D(1, 1);  // kept for the run: materials point at it
    t->SetPixel(0, 0, c);
    t->SetName(name);
    return t;
}
}  // namespace

Texture2D* Texture2D::whiteTexture() {
    static Texture2D* t = Solid(Color32(255, 255, 255, 255), "white");
    return t;
}

Texture2D* Texture2D::blackTexture() {
    static Texture2D* t = Solid(Color32(0, 0, 0, 255), "black");
    return t;
}

// Render textures ----------------------------------------------------------------------------

namespace {

struct Temporary {
    std::unique_ptr<RenderTexture> texture;
    bool inUse = false;
    int idleFrames = 0;
};

struct Targets {
    RenderTexture* active = nullptr;
    std::vector<Temporary> temporaries;
};
Targets& T() {
    static Targets t;
    return t;
}

void ForgetTargets() {
    T().active = nullptr;
    // Destroys temporaries still in use as well, so pointers to them end here.
    T().temporaries.clear();
}
[[maybe_unused]] const bool kHooked = [] {
    detail::AddResetHook(&ForgetTargets);
    return true;
}();

}  // namespace

RenderTexture::RenderTexture(int w, int h, int depthBits, RenderTextureFormat f) : depth(depthBits), format(f) {
    width = std::max(1, w);
    height = std::max(1, h);
    // A power of two has a single bit set, so ANDing it with itself minus one gives 0: 256 & 255
    // is 0, but 300 & 299 is 296. Both sides must pass.
    isPowerOfTwo = (width & (width - 1)) == 0 && (height & (height - 1)) == 0;
}

RenderTexture::~RenderTexture() {
    // Otherwise `active()` would return a pointer to a destroyed texture.
    if (T().active == this) T().active = nullptr;
    Release();
}

bool RenderTexture::Create() {
    created_ = true;
    return true;
}

void RenderTexture::Release() {
    // The backend hears of a release once per `Create`, even when the destructor follows an
    // explicit call.
    if (!created_) return;
    created_ = false;
    RenderSystem::backend().OnTextureReleased(*this);
}

RenderTexture* RenderTexture::active() { return T().active; }
void RenderTexture::SetActive(RenderTexture* target) { T().active = target; }

RenderTexture* RenderTexture::GetTemporary(int w, int h, int depthBits, RenderTextureFormat format) {
    // Clamped as in the constructor: a request for width 0 would otherwise never match the stored
    // width of 1.
    w = std::max(1, w);
    h = std::max(1, h);
    for (Temporary& t : T().temporaries)
        if (!t.inUse && t.texture->width == w && t.texture->height == h && t.texture->depth == depthBits &&
            t.texture->format == format) {
            t.inUse = true;
            t.idleFrames = 0;
            return t.texture.get();
        }
    Temporary t;
    t.texture = std::make_unique<RenderTexture>(w, h, depthBits, format);
    t.texture->SetName("TempBuffer " + std::to_string(T().temporaries.size()));
    t.texture->Create();
    t.inUse = true;
    T().temporaries.push_back(std::move(t));
    // The pointer stays good when the vector grows, because the entry moves but the texture it
    // owns doesn't.
    return T().temporaries.back().texture.get();
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    for (Temporary& t : T().temporaries)
        if (t.texture.get() == texture) t.inUse = false;
}

void RenderTexture::CollectTemporaries() {
    auto& v = T().temporaries;
    for (Temporary& t : v)
        if (!t.inUse) ++t.idleFrames;
    // A released texture lasts through 15 calls and goes at the 16th, unless `GetTemporary` takes
    // it first and sets the count back to 0.
    v.erase(std::remove_if(v.begin(), v.end(), [](const Temporary& t) { return !t.inUse && t.idleFrames > 15; }),
            v.end());
}

size_t RenderTexture::temporaryCount() { return T().temporaries.size(); }

}  // namespace Engine

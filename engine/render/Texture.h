#pragma once
// Pictures: textures loaded from PNG files (or described by a data asset with only their size, as
// the UI's placeholders are) and render textures that cameras and blits draw into. Pixels live on
// the CPU side; a drawing backend uploads them when `version()` changes and keeps its own copy of
// what it draws into a render texture. Headless, a render texture is only its size.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/resources/Resources.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1 };

class Texture : public ScriptableObject {
    VANTOR_ASSET(Texture, ScriptableObject, "Engine.Texture")
public:
    int width = 0;
    int height = 0;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    // Bumped whenever the pixels or the sampling change, so a backend knows to upload again.
    unsigned version() const { return version_; }
    void Touch() { ++version_; }

    static void Reflect(TypeBuilder<Texture>& t) {
        t.Field("width", &Texture::width)
            .Field("height", &Texture::height)
            .Field("filterMode", &Texture::filterMode)
            .Field("wrapMode", &Texture::wrapMode);
    }

private:
    unsigned version_ = 1;
};

class Texture2D : public Texture {
    VANTOR_ASSET(Texture2D, Texture, "Engine.Texture2D")
public:
    Texture2D() = default;
    Texture2D(int w, int h);

    // Rows bottom to top (the first row is the picture's lowest), as the drawing backends sample
    // them. Empty for a texture known only by its size.
    const std::vector<Color32>& pixels() const { return pixels_; }
    bool hasPixels() const { return !pixels_.empty(); }
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    void SetPixels32(std::vector<Color32> pixels);
    void Resize(int w, int h);
    // Marks the pixels changed (Touch), as the engine's Apply does.
    void Apply() { Touch(); }

    // Decodes PNG bytes into this texture; false (texture unchanged) for anything else.
    bool LoadImage(const std::string& bytes);
    std::string EncodeToPNG() const;
    // Loads `file` (a PNG) into a new texture named after it, or null with an error.
    static std::unique_ptr<Texture2D> LoadFile(const std::string& file);

    // A 1×1 texture of that colour, kept for the run (materials without a texture sample white).
    static Texture2D* whiteTexture();
    static Texture2D* blackTexture();

private:
    std::vector<Color32> pixels_;
};

enum class RenderTextureFormat { ARGB32 = 0, Depth = 1, ARGBHalf = 2, RGB565 = 4, Default = 7, R8 = 16 };

// A target cameras and blits draw into.
class RenderTexture : public Texture {
    VANTOR_ASSET(RenderTexture, Texture, "Engine.RenderTexture")
public:
    RenderTexture() = default;
    RenderTexture(int w, int h, int depthBits = 0, RenderTextureFormat format = RenderTextureFormat::Default);
    ~RenderTexture() override;

    int depth = 0;
    RenderTextureFormat format = RenderTextureFormat::Default;
    bool isPowerOfTwo = false;
    bool hideAndDontSave = false;

    bool Create();
    void Release();
    bool IsCreated() const { return created_; }

    // The target that draws go to now; null is the screen.
    static RenderTexture* active();
    static void SetActive(RenderTexture* target);

    // Pooled targets for one frame's work (image effects): a free one of the same size and depth is
    // handed out again.
    static RenderTexture* GetTemporary(int w, int h, int depthBits = 0,
                                       RenderTextureFormat format = RenderTextureFormat::Default);
    static void ReleaseTemporary(RenderTexture* texture);
    // Temporaries released and not taken again for a few frames are freed.
    static void CollectTemporaries();
    static size_t temporaryCount();

private:
    bool created_ = false;
};

}  // namespace Engine

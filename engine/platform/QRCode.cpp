/*
 * Turns the bytes of a text into a QR symbol through libqrencode and draws that symbol into a
 * texture. Texture starts from the grid Encode returns and adds the margin, the scaling and the
 * vertical flip. A failed encoding is logged in Encode, comes back as an empty grid and leaves
 * Texture as null, so callers check the result.
 */
#include "engine/platform/QRCode.h"

#include <qrencode.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace Engine {

std::vector<std::vector<bool>> QRCode::Encode(const std::string& text) {
    // 8-bit mode keeps every byte as it is (the kanji and alphanumeric modes would re-read them).
    QRcode* code = QRcode_encodeData(static_cast<int>(text.size()), reinterpret_cast<const unsigned char*>(text.data()),
                                     0, QR_ECLEVEL_L);
    if (!code) {
        Debug::LogError("[QRCode] the text does not fit a QR code (" + std::to_string(text.size()) + " bytes)");
        return {};
    }
    // Copied out before QRcode_free, since the library owns the data. It holds one byte a module,
    // row after row; only the lowest bit says dark, the others carry other flags.
    std::vector<std::vector<bool>> modules(code->width, std::vector<bool>(code->width));
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x) modules[y][x] = code->data[y * code->width + x] & 1;
    QRcode_free(code);
    return modules;
}

std::unique_ptr<Texture2D> QRCode::Texture(const std::string& text, int scale) {
    const auto modules = Encode(text);
    if (modules.empty()) return nullptr;
    constexpr int kQuiet = 4;
    // A scale of 0 or less would leave no pixels to draw, so it counts as 1.
    scale = std::max(1, scale);
    const int side = static_cast<int>(modules.size());
    // The margin is added on both sides: side 21 at scale 8 gives (21 + 8) * 8 = 232 pixels.
    const int size = (side + 2 * kQuiet) * scale;
    std::vector<Color32> pixels(static_cast<size_t>(size) * size, Color32{255, 255, 255, 255});
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            if (!modules[y][x]) continue;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx) {
                    // Texture rows run bottom to top; the symbol's first row is its top.
                    const int px = (x + kQuiet) * scale + dx, py = size - 1 - ((y + kQuiet) * scale + dy);
                    // With side 21 and scale 8, module row 0 fills py 199 down to 192, just below
                    // the 32 white rows of the top margin.
                    pixels[static_cast<size_t>(py) * size + px] = Color32{0, 0, 0, 255};
                }
        }
    auto texture = std::make_unique<Texture2D>(size, size);
    texture->SetPixels32(std::move(pixels));
    // Point filtering keeps module edges hard when the texture is drawn at another size.
    texture->filterMode = FilterMode::Point;
    texture->Apply();
    return texture;
}

}  // namespace Engine

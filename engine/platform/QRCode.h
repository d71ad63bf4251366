#pragma once
// The QR encoder the dialogs show codes with (a link to open on a phone, the service page): the
// text's UTF-8 bytes as one QR symbol, error correction level L, the smallest version that holds it.
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Texture2D;

struct QRCode {
    // The modules, row by row from the top, true for dark; a square of side 21 + 4 × (version - 1).
    // Empty when the text does not fit one symbol (about 2.9 KB at level L).
    static std::vector<std::vector<bool>> Encode(const std::string& text);
    // The symbol drawn black on white, `scale` pixels a module, with the four-module quiet zone
    // scanners need; null when the text does not fit.
    static std::unique_ptr<Texture2D> Texture(const std::string& text, int scale = 8);
};

}  // namespace Engine

/*
 * Reads a whole file into a string or writes one out in binary, turning failures into exceptions
 * that name the path.
 */
#include "foundation/security/FileBytes.h"
#include "engine/platform/AtomicFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Vantor::Security::FileBytes {

std::string ReadAll(const std::string& path) {
    std::string error;
    std::optional<std::string> bytes = Engine::ReadWholeFile(path, &error, {Engine::FileCap::kAsset});
    // No value and no error text is taken as a missing file; an error text means the read failed.
    if (!bytes && error.empty()) throw std::runtime_error("Could not find file \"" + path + "\"");
    if (!bytes) throw std::runtime_error("Could not read file \"" + path + "\": " + error);
    return std::move(*bytes);
}

void WriteAll(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("Could not write file \"" + path + "\"");
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes buffered bytes, so the check after it also catches errors that appear only
    // then.
    out.close();
    if (!out) throw std::runtime_error("Could not write file \"" + path + "\"");
}

}  // namespace Vantor::Security::FileBytes

/*
 * Reads and replaces whole files for the platform client without throwing file-system errors.
 * Write goes through a temporary file beside the target, and the JSON readers build on Read.
 * ParseId is the test by which the journal tells its numbered event files from others.
 */
#include "services/platform/LumoFiles.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace Vantor::LumoCenter::LumoFiles {

namespace fs = std::filesystem;
using namespace Vantor::Data::Json;

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

void CreateFolder(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) Engine::Debug::LogError("[LumoCenter] can't create " + path + ": " + ec.message());
}

void Remove(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

void Write(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            // The old file is still whole here, as only the temporary one was touched.
            Engine::Debug::LogError("[LumoCenter] can't write " + path);
            return;
        }
    }
    std::error_code ec;
    // The stream is closed by now because its block has ended; on Windows an open file usually
    // can't be renamed.
    fs::rename(temporary, path, ec);
    if (ec) Engine::Debug::LogError("[LumoCenter] can't write " + path + ": " + ec.message());
}

std::optional<std::string> Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

JRef<JObject> ReadObject(const std::string& path) {
    const std::optional<std::string> text = Read(path);
    return text ? JObject::OptParse(*text, nullptr) : nullptr;
}

JRef<JArray> ReadArray(const std::string& path) {
    const std::optional<std::string> text = Read(path);
    return text ? JArray::OptParse(*text) : JArray::New();
}

std::optional<std::int64_t> ParseId(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test demands that the whole text was used: "12.tmp" stops at the dot and gives none,
    // as does a number beyond 64 bits.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace Vantor::LumoCenter::LumoFiles

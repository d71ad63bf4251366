#pragma once
// The platform client's files under the persistent data folder: UTF-8 JSON texts rewritten whole
// (through a temporary file and a rename, so a crash leaves the old text or the new one).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/json/Json.h"

namespace Vantor::LumoCenter::LumoFiles {

bool Exists(const std::string& path);
void CreateFolder(const std::string& path);
void Remove(const std::string& path);
// Logged when the file cannot be written.
void Write(const std::string& path, const std::string& text);
std::optional<std::string> Read(const std::string& path);
// The file's JSON object; none when it is missing or holds no object.
Vantor::Data::Json::JRef<Vantor::Data::Json::JObject> ReadObject(const std::string& path);
// The file's JSON array; an empty array when it is missing or holds no array.
Vantor::Data::Json::JRef<Vantor::Data::Json::JArray> ReadArray(const std::string& path);
// The whole text as a decimal 64-bit integer, or none.
std::optional<std::int64_t> ParseId(std::string_view text);

}  // namespace Vantor::LumoCenter::LumoFiles

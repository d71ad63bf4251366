#pragma once
// Whole-file reads and writes for the cipher file helpers; failures throw std::runtime_error.
#include <string>
#include <string_view>

namespace Vantor::Security::FileBytes {

std::string ReadAll(const std::string& path);
// Replaces any existing file.
void WriteAll(const std::string& path, std::string_view bytes);

}  // namespace Vantor::Security::FileBytes

#include "foundation/security/FileBytes.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Vantor::Security::FileBytes {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Could not find file \"" + path + "\"");
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) throw std::runtime_error("Could not read file \"" + path + "\"");
    return std::move(out).str();
}

void WriteAll(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("Could not write file \"" + path + "\"");
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("Could not write file \"" + path + "\"");
}

}  // namespace Vantor::Security::FileBytes

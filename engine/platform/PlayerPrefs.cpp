#include "engine/platform/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <variant>

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.txt";
constexpr std::string_view kHeader = "VantorPrefs 1";
// Temporary files older than this come from a save that never finished.
constexpr auto kStaleTempAge = std::chrono::minutes(1);

using Value = std::variant<int, float, std::string>;

struct Store {
    std::mutex mutex;
    bool loaded = false;
    bool dirty = false;
    std::optional<std::string> folderForTests;
    std::string path;
    std::map<std::string, Value> entries;
};

Store& S() {
    static Store s;
    return s;
}

// ---- text format ----

std::string Escape(std::string_view s) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(s.size());
    for (unsigned char c : s) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    out += "\\x";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> Unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c != '\\') {
            if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
            out += c;
            continue;
        }
        if (++i >= s.size()) return std::nullopt;
        switch (s[i]) {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 'x': {
                if (i + 2 >= s.size()) return std::nullopt;
                const int hi = HexDigit(s[i + 1]);
                const int lo = HexDigit(s[i + 2]);
                if (hi < 0 || lo < 0) return std::nullopt;
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                break;
            }
            default: return std::nullopt;
        }
    }
    return out;
}

std::string FloatText(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, f);
    return std::string(buffer, r.ptr);
}

template <class T>
std::optional<T> ParseNumber(std::string_view s) {
    T v{};
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

std::optional<float> ParseFloat(std::string_view s) {
    if (s == "nan") return std::nanf("");
    if (s == "inf") return HUGE_VALF;
    if (s == "-inf") return -HUGE_VALF;
    // from_chars accepts "inf"/"nan" spellings too; only the ones written above are valid here.
    if (s.find_first_not_of("0123456789+-.eE") != std::string_view::npos) return std::nullopt;
    return ParseNumber<float>(s);
}

std::string Serialise(const std::map<std::string, Value>& entries) {
    std::string out(kHeader);
    out += '\n';
    for (const auto& [key, value] : entries) {
        if (const int* i = std::get_if<int>(&value)) {
            out += "i\t" + Escape(key) + '\t' + std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            out += "f\t" + Escape(key) + '\t' + FloatText(*f);
        } else {
            out += "s\t" + Escape(key) + '\t' + Escape(std::get<std::string>(value));
        }
        out += '\n';
    }
    out += "end\t" + std::to_string(entries.size()) + '\n';
    return out;
}

// Nothing on any fault: the caller treats the whole file as bad.
std::optional<std::map<std::string, Value>> Parse(std::string_view text, std::string& why) {
    std::map<std::string, Value> entries;
    size_t pos = 0;
    auto nextLine = [&](std::string_view& line) {
        const size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) return false;
        line = text.substr(pos, nl - pos);
        pos = nl + 1;
        return true;
    };
    std::string_view line;
    if (!nextLine(line) || line != kHeader) {
        why = text.empty() ? "the file is empty" : "unknown header";
        return std::nullopt;
    }
    size_t count = 0;
    for (size_t lineNo = 2;; ++lineNo) {
        if (!nextLine(line)) {
            why = "the file ends early (no end line)";
            return std::nullopt;
        }
        const size_t t1 = line.find('\t');
        const std::string_view tag = line.substr(0, t1);
        if (tag == "end") {
            const auto n = t1 == std::string_view::npos ? std::nullopt : ParseNumber<size_t>(line.substr(t1 + 1));
            if (!n || *n != count) {
                why = "the entry count does not match";
                return std::nullopt;
            }
            if (pos != text.size()) {
                why = "data after the end line";
                return std::nullopt;
            }
            return entries;
        }
        const size_t t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
        std::optional<std::string> key;
        if (t2 != std::string_view::npos && tag.size() == 1) key = Unescape(line.substr(t1 + 1, t2 - t1 - 1));
        const std::string_view raw = t2 == std::string_view::npos ? std::string_view() : line.substr(t2 + 1);
        std::optional<Value> value;
        if (key) {
            if (tag == "i") {
                if (auto v = ParseNumber<int>(raw)) value = *v;
            } else if (tag == "f") {
                if (auto v = ParseFloat(raw)) value = *v;
            } else if (tag == "s") {
                if (raw.find('\t') == std::string_view::npos)
                    if (auto v = Unescape(raw)) value = std::move(*v);
            }
        }
        if (!value) {
            why = "bad entry on line " + std::to_string(lineNo);
            return std::nullopt;
        }
        entries[*key] = std::move(*value);
        ++count;
    }
}

// ---- file handling ----

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &tm);
    return buffer;
}

void MoveAside(const std::string& path, const std::string& why) {
    std::string aside = path + ".corrupt-" + UtcStamp();
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n) aside = path + ".corrupt-" + UtcStamp() + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) {
        Debug::LogError("PlayerPrefs: " + path + " is unusable (" + why + ") and could not be moved aside (" +
                        ec.message() + "); starting with empty preferences");
    } else {
        Debug::LogError("PlayerPrefs: " + path + " is unusable (" + why + "); kept as " + aside +
                        ", starting with empty preferences");
    }
}

void RemoveStaleTemps(const std::string& folder, const std::string& path) {
    const std::string prefix = fs::path(AtomicTempPrefix(path)).filename().string();
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::error_code timeError;
        const auto written = fs::last_write_time(it->path(), timeError);
        if (!timeError && now - written > kStaleTempAge) fs::remove(it->path(), timeError);
    }
}

// Callers hold the mutex.
void EnsureLoaded(Store& s) {
    if (s.loaded) return;
    s.loaded = true;
    s.dirty = false;
    s.entries.clear();
    const std::string folder = s.folderForTests ? *s.folderForTests : Application::persistentDataPath();
    s.path = (fs::path(folder) / kFileName).string();
    RemoveStaleTemps(folder, s.path);

    std::error_code ec;
    if (!fs::exists(s.path, ec) && !ec) return;
    std::string error;
    const std::optional<std::string> text = fs::is_directory(s.path, ec) ? std::nullopt : ReadWholeFile(s.path, &error);
    if (!text) {
        MoveAside(s.path, error.empty() ? std::string("not a readable file") : error);
        return;
    }
    std::string why;
    if (auto parsed = Parse(*text, why)) {
        s.entries = std::move(*parsed);
    } else {
        MoveAside(s.path, why);
    }
}

template <class F>
auto Locked(F&& f) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    return f(s);
}

template <class T>
T Get(const std::string& key, T defaultValue) {
    return Locked([&](Store& s) {
        auto it = s.entries.find(key);
        if (it == s.entries.end()) return defaultValue;
        const T* v = std::get_if<T>(&it->second);
        return v ? *v : defaultValue;
    });
}

void Set(const std::string& key, Value value) {
    Locked([&](Store& s) {
        s.entries[key] = std::move(value);
        s.dirty = true;
        return 0;
    });
}

}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, value); }
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Set(key, value); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return Locked([&](Store& s) { return s.entries.count(key) > 0; });
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Locked([&](Store& s) {
        if (s.entries.erase(key) > 0) s.dirty = true;
        return 0;
    });
}

void PlayerPrefs::DeleteAll() {
    Locked([](Store& s) {
        s.entries.clear();
        s.dirty = true;
        return 0;
    });
}

bool PlayerPrefs::Save() {
    return Locked([](Store& s) {
        if (!s.dirty) return true;
        std::error_code ec;
        fs::create_directories(fs::path(s.path).parent_path(), ec);
        std::string error;
        if (!WriteFileAtomically(s.path, Serialise(s.entries), &error)) {
            Debug::LogError("PlayerPrefs: cannot save: " + error);
            return false;
        }
        s.dirty = false;
        return true;
    });
}

std::string PlayerPrefs::FilePath() {
    return Locked([](Store& s) { return s.path; });
}

void PlayerPrefs::SetFolderForTests(const std::string& folder) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.folderForTests = folder;
    s.loaded = false;
}

void PlayerPrefs::ResetForTests() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.folderForTests.reset();
    s.loaded = false;
}

}  // namespace Engine

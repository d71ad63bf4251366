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
#include <set>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.txt";
// The last store that was written whole, beside the file: read when the file itself is unusable.
constexpr const char* kCopySuffix = ".bak";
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

// What a store file holds, read line by line: a damaged line loses its own entry only.
struct Parsed {
    std::map<std::string, Value> entries;
    // One text per damaged line (its number and, where it still reads, its key).
    std::vector<std::string> damage;
    // The keys of damaged lines that still read.
    std::set<std::string> damagedKeys;
    // Entries may be missing beyond the damaged lines (no end line, a count that disagrees, a key
    // that did not read), so a copy may hold more.
    bool incomplete = false;
};

// The readable key field of a damaged line, for the log ("line 7, key \"name\"").
std::string LineName(size_t lineNo, std::string_view line) {
    std::string name = "line " + std::to_string(lineNo);
    const size_t t1 = line.find('\t');
    if (t1 == std::string_view::npos) return name;
    const size_t t2 = line.find('\t', t1 + 1);
    std::string_view key = line.substr(t1 + 1, t2 == std::string_view::npos ? std::string_view::npos : t2 - t1 - 1);
    if (key.size() > 80) key = key.substr(0, 80);
    return name + ", key \"" + Escape(key) + "\"";
}

// Nothing when the text is not a store of this format at all (empty, another header): the file is
// then unusable as a whole. CRLF line ends and a missing last line end read as the writer meant.
std::optional<Parsed> Parse(std::string_view text, std::string& why) {
    Parsed out;
    size_t pos = 0;
    auto nextLine = [&](std::string_view& line) {
        if (pos >= text.size()) return false;
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        line = text.substr(pos, nl - pos);
        pos = nl + 1;
        // The writer escapes every carriage return, so one at the end comes from a CRLF copy.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return true;
    };
    std::string_view line;
    if (!nextLine(line) || line != kHeader) {
        why = text.empty() ? "the file is empty" : "unknown header";
        return std::nullopt;
    }
    size_t count = 0;
    bool ended = false;
    size_t lineNo = 1;
    while (nextLine(line)) {
        ++lineNo;
        if (ended) {
            if (!line.empty()) out.damage.push_back(LineName(lineNo, line) + ": data after the end line");
            continue;
        }
        const size_t t1 = line.find('\t');
        const std::string_view tag = line.substr(0, t1);
        if (tag == "end") {
            ended = true;
            const auto n = t1 == std::string_view::npos ? std::nullopt : ParseNumber<size_t>(line.substr(t1 + 1));
            // Lines that did not read count too: the count tells whether whole lines went missing.
            if (!n || *n != count) {
                out.damage.push_back("line " + std::to_string(lineNo) + ": the entry count does not match");
                out.incomplete = true;
            }
            continue;
        }
        ++count;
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
        if (!key) out.incomplete = true;
        if (!value) {
            out.damage.push_back(LineName(lineNo, line) + ": not an entry");
            if (key) out.damagedKeys.insert(std::move(*key));
            continue;
        }
        if (!out.entries.emplace(std::move(*key), std::move(*value)).second) {
            out.damage.push_back(LineName(lineNo, line) + ": a second entry of the key");
        }
    }
    if (!ended) {
        out.damage.push_back("the file ends early (no end line)");
        out.incomplete = true;
    }
    return out;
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

// The damaged file is kept for inspection under a name of its own (moved there, or copied when it
// must stay until the next save replaces it); the text says where.
std::string KeepAside(const std::string& path, bool move) {
    std::string aside = path + ".corrupt-" + UtcStamp();
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n) aside = path + ".corrupt-" + UtcStamp() + "-" + std::to_string(n);
    if (move)
        fs::rename(path, aside, ec);
    else
        fs::copy_file(path, aside, ec);
    if (ec) return "could not be kept aside (" + ec.message() + ")";
    return "kept as " + aside;
}

void RemoveStaleTemps(const std::string& folder, const std::string& path) {
    const std::string prefix = fs::path(AtomicTempPrefix(path)).filename().string();
    const std::string copyPrefix = fs::path(AtomicTempPrefix(path + kCopySuffix)).filename().string();
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0 && name.rfind(copyPrefix, 0) != 0) continue;
        std::error_code timeError;
        const auto written = fs::last_write_time(it->path(), timeError);
        if (!timeError && now - written > kStaleTempAge) fs::remove(it->path(), timeError);
    }
}

// A store file read and parsed; nothing (with the reason) when it is missing or unusable as a whole.
std::optional<Parsed> ReadStore(const std::string& path, bool& exists, std::string& why) {
    std::string error;
    const std::optional<std::string> text = ReadWholeFile(path, &error);
    exists = text.has_value() || !error.empty();
    if (!text) {
        why = error;
        return std::nullopt;
    }
    return Parse(*text, why);
}

std::string JoinDamage(const std::vector<std::string>& damage) {
    std::string out;
    for (size_t i = 0; i < damage.size() && i < 8; ++i) out += (i ? "; " : "") + damage[i];
    if (damage.size() > 8) out += "; and " + std::to_string(damage.size() - 8) + " more";
    return out;
}

// Callers hold the mutex.
void EnsureLoaded(Store& s) {
    if (s.loaded) return;
    s.loaded = true;
    s.dirty = false;
    s.entries.clear();
    const std::string folder = s.folderForTests ? *s.folderForTests : Application::persistentDataPath();
    s.path = (fs::path(folder) / kFileName).string();
    const std::string copyPath = s.path + kCopySuffix;
    RemoveStaleTemps(folder, s.path);

    bool exists = false, copyExists = false;
    std::string why, copyWhy;
    std::optional<Parsed> store = ReadStore(s.path, exists, why);
    std::optional<Parsed> copy;
    auto readCopy = [&] {
        if (!copy && !copyExists) copy = ReadStore(copyPath, copyExists, copyWhy);
        return copy.has_value();
    };

    if (store) {
        s.entries = std::move(store->entries);
        if (store->damage.empty()) return;
        Debug::LogError("PlayerPrefs: " + s.path + " is damaged; these lines do not read: " + JoinDamage(store->damage));
        // The copy was written whole after the last store; what the damage took may still be there.
        if (readCopy()) {
            std::string taken;
            for (auto& [key, value] : copy->entries)
                if (!s.entries.count(key) && (store->incomplete || store->damagedKeys.count(key))) {
                    taken += (taken.empty() ? "\"" : ", \"") + Escape(key) + "\"";
                    s.entries.emplace(key, value);
                }
            if (!taken.empty())
                Debug::LogWarning("PlayerPrefs: read from the last good copy " + copyPath + " instead: " + taken);
        }
        // The next save writes the store whole again; till then the file stays, so that a start
        // before that save reads what it still holds.
        Debug::LogWarning("PlayerPrefs: the damaged " + s.path + " " + KeepAside(s.path, false));
        s.dirty = true;
        return;
    }
    if (exists) Debug::LogError("PlayerPrefs: " + s.path + " is unusable (" + why + "); " + KeepAside(s.path, true));
    if (readCopy()) {
        s.entries = std::move(copy->entries);
        Debug::LogWarning("PlayerPrefs: " + std::string(exists ? "" : "no " + s.path + "; ") +
                          "read the last good copy " + copyPath + " instead" +
                          (copy->damage.empty() ? "" : " (damaged too: " + JoinDamage(copy->damage) + ")"));
        s.dirty = true;
        return;
    }
    if (copyExists) Debug::LogError("PlayerPrefs: the last good copy " + copyPath + " is unusable too (" + copyWhy + ")");
    if (exists) Debug::LogError("PlayerPrefs: starting with empty preferences");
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
        const std::string text = Serialise(s.entries);
        if (!WriteFileAtomically(s.path, text, &error)) {
            Debug::LogError("PlayerPrefs: cannot save: " + error);
            return false;
        }
        s.dirty = false;
        // The store is whole on disk; the copy follows it (a copy that cannot be written only costs
        // the fallback, never the store).
        if (!WriteFileAtomically(s.path + kCopySuffix, text, &error))
            Debug::LogWarning("PlayerPrefs: cannot keep the last good copy: " + error);
        return true;
    });
}

std::optional<std::string> PlayerPrefs::LastGoodCopyString(const std::string& key) {
    return Locked([&](Store& s) -> std::optional<std::string> {
        bool exists = false;
        std::string why;
        std::optional<Parsed> copy = ReadStore(s.path + kCopySuffix, exists, why);
        if (!copy) return std::nullopt;
        auto it = copy->entries.find(key);
        const std::string* text = it == copy->entries.end() ? nullptr : std::get_if<std::string>(&it->second);
        if (!text) return std::nullopt;
        return *text;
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

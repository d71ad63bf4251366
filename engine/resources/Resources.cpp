/*
 * Finds, loads and caches files by resource path. Load picks a loader from the wanted type; the
 * loader looks in the shared cache, asks FindFile for a file in the roots, builds the object and
 * stores it under its path. A template that nests another comes back into Load while the outer one
 * is still being built, so the paths in progress are kept in a list. Failed lookups are not
 * cached, so a file added later is found by the next call. SetRoots and the reset hook empty the
 * cache through UnloadAll.
 */
#include "engine/resources/Resources.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/core/detail/World.h"
#include "engine/render/Texture.h"
#include "engine/resources/TemplateReader.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Each suffix is tried in all roots before the next one: levels.txt in the second root wins over
// levels.json in the first. The empty suffix leads, so a path that already carries its extension
// matches as written.
const char* const kTextSuffixes[] = {"",    ".txt",  ".json", ".bytes", ".csv", ".xml", ".sql",
                                     ".db", ".html", ".htm",  ".yaml",  ".md",  ".lua"};
constexpr std::string_view kTemplateSuffix = ".template.json";
constexpr std::string_view kAssetSuffix = ".asset.json";

enum class Kind { Template, Asset, Text };

struct Cache {
    std::vector<std::string> roots;
    bool rootsSet = false;
    std::map<std::string, Object*, std::less<>> templates;  // owned by the world (template state)
    // Owned here. Keys start with "a:" for data assets and pictures or "t:" for texts, so one path
    // can hold both kinds at once.
    std::map<std::string, std::unique_ptr<Object>, std::less<>> assets;
    std::vector<std::string> loading;  // templates being read, to refuse a template nesting itself
};

// Built on first use, so static initializers can reach the cache whatever order they run in.
Cache& C() {
    static Cache c;
    return c;
}

void UnloadAllForReset() {
    Resources::UnloadAll();
}

// Its initializer registers the reset hook while the program's statics are set up; the value
// itself is not read.
[[maybe_unused]] const bool kHooked = [] {
    detail::AddResetHook(&UnloadAllForReset);
    return true;
}();

// Resource paths come from data and the network too: no absolute paths and no way out of a root.
bool SafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    size_t start = 0;
    // The bound includes path.size(), so a path ending in a slash yields one last empty part and
    // the loop ends there.
    while (start <= path.size()) {
        const size_t end = path.find_first_of("/\\", start);
        const std::string_view part =
            path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Only a whole part counts: "UI/../x" is refused, "UI/a..b" is not.
        if (part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // A NUL byte would end the name early in system calls and drop the suffix.
    return path.find('\0') == std::string_view::npos;
}

std::string FindText(std::string_view path) {
    for (const char* suffix : kTextSuffixes) {
        std::string f = Resources::FindFile(path, suffix);
        if (!f.empty()) return f;
    }
    return {};
}

bool ReadAll(const std::string& file, std::string& out) {
    std::string error;
    std::optional<std::string> text = ReadWholeFile(file, &error, {FileCap::kAsset});
    if (!text) {
        if (!error.empty()) Debug::LogError("Can't read the resource: " + error);
        return false;
    }
    out = std::move(*text);
    return true;
}

std::string KindName(Kind k) {
    return k == Kind::Template ? "object template" : k == Kind::Asset ? "data asset" : "text asset";
}

// Which kinds of file exist for a path (to tell a missing resource from one of another kind).
bool Exists(std::string_view path, Kind k) {
    switch (k) {
        case Kind::Template:
            return !Resources::FindFile(path, kTemplateSuffix).empty();
        case Kind::Asset:
            return !Resources::FindFile(path, kAssetSuffix).empty();
        case Kind::Text:
            return !FindText(path).empty();
    }
    return false;
}

Object* LoadTemplate(std::string_view path) {
    Cache& c = C();
    // A cached template may have been destroyed meanwhile; it is then built again and its entry
    // replaced.
    if (auto it = c.templates.find(path); it != c.templates.end() && it->second->IsAlive()) return it->second;
    const std::string file = Resources::FindFile(path, kTemplateSuffix);
    if (file.empty()) return nullptr;
    // A template enters the cache only once it is built, so nesting shows up here: if A holds B
    // and B holds A, the list is [A, B] when A is asked for again.
    for (const std::string& p : c.loading)
        if (p == path) {
            Debug::LogError("Template '" + std::string(path) + "' contains itself");
            return nullptr;
        }
    Value desc;
    std::string error;
    if (!detail::ReadJsonFile(file, desc, error)) {
        Debug::LogError("Can't read template '" + std::string(path) + "': " + error);
        return nullptr;
    }
    // Must surround BuildTemplate, which loads nested templates through this same function.
    c.loading.emplace_back(path);
    GameObject* root = detail::BuildTemplate(desc, file);
    c.loading.pop_back();
    if (!root) return nullptr;
    // A template is named after its resource, whatever its file says.
    const auto slash = path.rfind('/');
    root->SetName(std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
    c.templates[std::string(path)] = root;
    return root;
}

Object* LoadAsset(std::string_view path, const TypeInfo& type) {
    Cache& c = C();
    if (auto it = c.assets.find("a:" + std::string(path)); it != c.assets.end()) {
        // The entry may have been loaded under a wider type, such as ScriptableObject, so the type
        // is checked on each hit.
        if (it->second->GetType().Is(type)) return it->second.get();
        Debug::LogError("Resource '" + std::string(path) + "' is a " + it->second->GetType().name +
                        ", not a " + type.name);
        return nullptr;
    }
    const std::string file = Resources::FindFile(path, kAssetSuffix);
    if (file.empty()) {
        // A picture: the PNG file of that path.
        if (!Texture2D::StaticType().Is(type) && !type.Is(Texture2D::StaticType())) return nullptr;
        const std::string png = Resources::FindFile(path, ".png");
        if (png.empty()) return nullptr;
        std::unique_ptr<Texture2D> t = Texture2D::LoadFile(png);
        if (!t) return nullptr;
        const auto slash = path.rfind('/');
        t->SetName(std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
        Object* raw = t.get();
        c.assets["a:" + std::string(path)] = std::move(t);
        return raw;
    }
    Value desc;
    std::string error;
    if (!detail::ReadJsonFile(file, desc, error)) {
        Debug::LogError("Can't read data asset '" + std::string(path) + "': " + error);
        return nullptr;
    }
    Object* asset = detail::BuildAsset(desc, file, type);
    if (!asset) return nullptr;
    const auto slash = path.rfind('/');
    // The cast holds because BuildAsset refuses types that are not ScriptableObjects.
    static_cast<ScriptableObject*>(asset)->SetName(
        std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
    // Takes over the object that BuildAsset released.
    c.assets["a:" + std::string(path)].reset(asset);
    return asset;
}

Object* LoadText(std::string_view path) {
    Cache& c = C();
    const std::string key = "t:" + std::string(path);
    if (auto it = c.assets.find(key); it != c.assets.end()) return it->second.get();
    const std::string file = FindText(path);
    if (file.empty()) return nullptr;
    std::string data;
    if (!ReadAll(file, data)) {
        Debug::LogError("Can't read text asset '" + std::string(path) + "'");
        return nullptr;
    }
    const auto slash = path.rfind('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    // Drops the extension only if it is the found file's own: "Data/levels.json" is named
    // "levels", while "Data/v1.2" found as v1.2.txt stays "v1.2". A leading dot is kept.
    if (const auto dot = name.rfind('.');
        dot != std::string::npos && dot > 0 && fs::path(file).extension() == name.substr(dot))
        name.resize(dot);
    auto asset = std::make_unique<TextAsset>(std::move(name), std::move(data));
    Object* raw = asset.get();
    c.assets[key] = std::move(asset);
    return raw;
}

}  // namespace

std::vector<std::string> Resources::DefaultRoots() {
    const char* gen = std::getenv("VANTOR_GENERATED_ASSETS_DIR");
    const char* src = std::getenv("VANTOR_ASSETS_DIR");
    // A variable that is set but empty counts as unset and leaves the compiled-in path.
    return {gen && *gen ? gen : VANTOR_GENERATED_ASSETS_DIR, src && *src ? src : VANTOR_ASSETS_DIR};
}

const std::vector<std::string>& Resources::Roots() {
    Cache& c = C();
    if (!c.rootsSet) {
        c.roots = DefaultRoots();
        c.rootsSet = true;
    }
    return c.roots;
}

void Resources::SetRoots(std::vector<std::string> roots) {
    // Entries are keyed by path without their root, so those from the old roots must go.
    UnloadAll();
    C().roots = std::move(roots);
    C().rootsSet = true;
}

std::string Resources::FindFile(std::string_view path, std::string_view suffix) {
    if (!SafePath(path)) return {};
    std::error_code ec;
    for (const std::string& root : Roots()) {
        // An empty root would make the path relative to the working directory.
        if (root.empty()) continue;
        fs::path f = fs::path(root) / (std::string(path) + std::string(suffix));
        // With the error code, a file that can't be examined counts as absent instead of throwing.
        if (fs::is_regular_file(f, ec)) return f.string();
    }
    return {};
}

Object* Resources::Load(std::string_view path, const TypeInfo& type) {
    if (!SafePath(path)) {
        if (!path.empty()) Debug::LogError("Refused resource path '" + std::string(path) + "'");
        return nullptr;
    }
    Kind kind;
    // Compares addresses, so only Object itself matches and not the types derived from it.
    if (&type == &Object::StaticType()) {
        if (Object* o = LoadTemplate(path)) return o;
        if (Object* o = LoadAsset(path, ScriptableObject::StaticType())) return o;
        return LoadText(path);
    }
    Object* found = nullptr;
    if (type.Is(GameObject::StaticType())) {
        kind = Kind::Template;
        found = LoadTemplate(path);
    } else if (type.Is(TextAsset::StaticType())) {
        kind = Kind::Text;
        found = LoadText(path);
    } else if (type.Is(ScriptableObject::StaticType())) {
        kind = Kind::Asset;
        found = LoadAsset(path, type);
        // An existing .asset.json that gave null has logged its reason in LoadAsset; going on
        // would add a misleading second error.
        if (!found && Exists(path, Kind::Asset)) return nullptr;  // already reported
    } else {
        Debug::LogError("Resources can't load a " + type.name);
        return nullptr;
    }
    if (found) return found;
    // With only UI/Panel.template.json present, Load<TextAsset>("UI/Panel") finds no text and
    // reports an object template here. If no other kind exists, the result is null without an
    // error from this loop.
    for (Kind other : {Kind::Template, Kind::Asset, Kind::Text})
        if (other != kind && Exists(path, other)) {
            Debug::LogError("Resource '" + std::string(path) + "' is a " + KindName(other) + ", not a " +
                            type.name);
            break;
        }
    return nullptr;
}

void Resources::UnloadAll() {
    Cache& c = C();
    // Moved out first, so the cache is already empty while objects are being destroyed.
    auto templates = std::move(c.templates);
    c.templates.clear();
    for (auto& [path, t] : templates)
        if (t->IsAlive()) detail::Lifecycle::DestroyObjectNow(*static_cast<GameObject*>(t));
    // Frees the data assets, pictures and texts; pointers that Load gave out for them dangle from
    // here on.
    c.assets.clear();
}

}  // namespace Engine

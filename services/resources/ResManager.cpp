#include "services/resources/ResManager.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "foundation/json/Json.h"
#include "foundation/security/DESUtil.h"
#include "foundation/security/KeyAssets.h"
#include "foundation/security/MD5Util.h"
#include "services/resources/UpdaterLog.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace Vantor::Update {

using Engine::Object;
using Engine::TypeInfo;

namespace {

std::string ReadWholeFile(const std::string& path) {
    std::string error;
    std::optional<std::string> bytes = Engine::ReadWholeFile(path, &error, {Engine::FileCap::kAsset});
    if (!bytes) throw std::runtime_error("can't read downloaded file " + path + (error.empty() ? "" : ": " + error));
    return std::move(*bytes);
}

std::string LastPart(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A scene path's file name without its extension.
std::string SceneStem(std::string_view scenePath) {
    std::string n = LastPart(scenePath);
    if (const auto dot = n.find('.'); dot != std::string::npos) n.resize(dot);
    return n;
}

}  // namespace

// ----- the log -----

void UpdaterLog::Log(std::string_view text) { Engine::Debug::Log(std::string(Prefix) + std::string(text)); }
void UpdaterLog::LogError(std::string_view text) {
    Engine::Debug::LogError(std::string(Prefix) + std::string(text));
}
void UpdaterLog::LogException(const std::exception& e) {
    Engine::Debug::LogError(std::string(Prefix) + e.what());
}

// ----- the instance -----

ResManager* ResManager::Ins() {
    if (_ins && _ins->IsAlive()) return _ins;
    Engine::GameObject* g = Engine::GameObject::Create("ResManager(AUTO)");
    Engine::DontDestroyOnLoad(g);
    return g->AddComponent<ResManager>();
}

void ResManager::Awake() {
    _ins = this;
    sceneToken_ = Engine::SceneManager::sceneLoaded().Add([this](Engine::Scene, Engine::LoadSceneMode) { OnSceneLoaded(); });
    ReadDownloadDir();
}

void ResManager::OnDestroy() {
    if (_ins == this) _ins = nullptr;
    Engine::SceneManager::sceneLoaded().Remove(sceneToken_);
}

std::string ResManager::FullDownloadDir() {
    return Engine::Application::persistentDataPath() + std::string(DOWNLOAD_DIR_NAME);
}

std::string ResManager::BundleFileName(std::string_view path) {
    std::string out;
    for (char c : path) {
        if (c == '/')
            out += DIR_SPLIT;
        else
            out += c;
    }
    return out;
}

std::string ResManager::StreamingAssetsPath() {
    const auto& roots = Engine::Resources::Roots();
    return (roots.empty() ? std::string(".") : roots.back()) + "/StreamingAssets";
}

void ResManager::ReadDownloadDir() {
    downloadedFiles_.clear();
    verifiedDigests_.clear();
    cachedObjects_.clear();
    cachedSceneBundles_.clear();
    asyncLoadingQueue_.clear();
    asyncLoadingSceneQueue_.clear();
    const std::string dir = FullDownloadDir();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        UpdaterLog::Log("create directory:" + dir);
        fs::create_directories(dir, ec);
        if (ec) UpdaterLog::LogError("can't create " + dir + ": " + ec.message());
        return;
    }
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const std::string full = entry.path().string();
        UpdaterLog::Log("find downloaded file:" + full);
        const std::string name = entry.path().filename().string();
        downloadedFiles_[name] = {full, name};
    }
    ReadIndex();
}

void ResManager::ReadIndex() {
    const std::string path = FullDownloadDir() + std::string(INDEX_FILE_NAME);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        if (downloadedFiles_.size() > 0) UpdaterLog::LogError("no patch index: downloaded files are ignored");
        return;
    }
    try {
        using namespace Vantor::Security;
        const std::string text = DESFileUtil::ReadAllText(path, DESKey::DefaultKey(), DESKey::DefaultIV());
        auto index = Vantor::Data::Json::JObject::Parse(text);
        auto patches = (*index)["Patches"]->OptObject();
        for (const auto& p : *patches) {
            const std::string md5 = (*p)["MD5"]->OptString();
            if (!md5.empty()) verifiedDigests_[std::string(p->Name())] = md5;
        }
    } catch (const std::exception& e) {
        UpdaterLog::LogError(std::string("unreadable patch index, downloaded files are ignored: ") + e.what());
        verifiedDigests_.clear();
    }
}

std::optional<ResourceBundle> ResManager::OpenBundle(const DownloadedFileInfo& file) {
    const std::string bytes = ReadWholeFile(file.FullName);  // read errors reach the caller
    ++fileReads_;
    const auto it = verifiedDigests_.find(file.Name);
    if (it == verifiedDigests_.end() ||
        !Vantor::Security::MD5Util::EqualIgnoreCase(Vantor::Security::MD5Util::GetMD5(std::string_view(bytes)),
                                                    it->second)) {
        UpdaterLog::LogError("downloaded file " + file.Name + " is not in the patch index or fails its digest; ignored");
        return std::nullopt;
    }
    std::string error;
    auto bundle = ResourceBundle::FromBytes(bytes, error);
    if (!bundle) UpdaterLog::LogError("downloaded file " + file.Name + " is not a resource bundle (" + error + "); ignored");
    return bundle;
}

Object* ResManager::Load(std::string_view path, const TypeInfo& type) {
    const std::string key(path);
    if (auto it = cachedObjects_.find(key); it != cachedObjects_.end()) return it->second.get();
    if (auto f = downloadedFiles_.find(BundleFileName(path)); f != downloadedFiles_.end()) {
        if (auto bundle = OpenBundle(f->second)) {
            // A vouched-for bundle shadows the built-in resource, even when it lacks the asset.
            BundleObject obj = bundle->LoadAsset(LastPart(path), type, f->second.Name);
            Object* o = obj.get();
            if (o) cachedObjects_[key] = std::move(obj);
            return o;
        }
    }
    return Engine::Resources::Load(path, type);
}

void ResManager::LoadAsync(std::string_view path, const TypeInfo& type, std::function<void(Object*)> onDone) {
    const std::string key(path);
    if (auto it = cachedObjects_.find(key); it != cachedObjects_.end()) {
        if (onDone) onDone(it->second.get());
        return;
    }
    if (auto q = asyncLoadingQueue_.find(key); q != asyncLoadingQueue_.end()) {
        q->second.push_back(std::move(onDone));
        return;
    }
    asyncLoadingQueue_[key].push_back(std::move(onDone));
    StartRoutine(LoadAsyncRoutine(key, &type));
}

Engine::Routine ResManager::LoadAsyncRoutine(std::string path, const TypeInfo* type) {
    Object* result = nullptr;
    auto f = downloadedFiles_.find(BundleFileName(path));
    std::optional<ResourceBundle> bundle;
    if (f != downloadedFiles_.end()) {
        try {
            bundle = OpenBundle(f->second);
        } catch (const std::exception& e) {
            UpdaterLog::LogException(e);
        }
    }
    if (bundle) {
        co_await Engine::NextFrame{};  // the bundle
        co_await Engine::NextFrame{};  // the asset in it
        BundleObject obj = bundle->LoadAsset(LastPart(path), *type, f->second.Name);
        result = obj.get();
        if (!result) {
            UpdaterLog::LogError("the resource " + path + " load async from ab is null");
        } else {
            UpdaterLog::Log("load async the resource " + path + " from ab");
            if (auto old = cachedObjects_.find(path); old != cachedObjects_.end()) released_.push_back(std::move(old->second));
            cachedObjects_[path] = std::move(obj);
        }
    } else {
        co_await Engine::NextFrame{};
        result = Engine::Resources::Load(path, *type);
    }
    Answer(path, result);
}

void ResManager::Answer(const std::string& path, Object* result) {
    auto q = asyncLoadingQueue_.find(path);
    if (q == asyncLoadingQueue_.end()) {
        UpdaterLog::LogError("internal error , the AsyncLoadingQueue have no queue named :" + path);
        return;
    }
    auto callbacks = std::move(q->second);
    asyncLoadingQueue_.erase(q);  // a later request starts a new load
    for (auto& cb : callbacks)
        if (cb) {
            try {
                cb(result);
            } catch (const std::exception& e) {
                UpdaterLog::LogException(e);
            }
        }
}

bool ResManager::BundleHoldsScene(const ResourceBundle& b, std::string_view name) const {
    for (const std::string& s : b.scenePaths())
        if (SceneStem(s) == name) return true;
    return false;
}

bool ResManager::ReqScene(std::string_view name) {
    const std::string key(name);
    if (!cachedSceneBundles_.count(key)) {
        if (auto f = downloadedFiles_.find(key); f != downloadedFiles_.end()) {
            if (auto bundle = OpenBundle(f->second); bundle && BundleHoldsScene(*bundle, name)) {
                UpdaterLog::Log("find scene in assetbundle:" + key);
                cachedSceneBundles_[key] = std::make_shared<ResourceBundle>(std::move(*bundle));
            }
        }
    }
    return Engine::SceneManager::SceneExists(name);
}

void ResManager::ReqSceneAsync(std::string_view name, std::function<void(bool)> onDone) {
    const std::string key(name);
    if (cachedSceneBundles_.count(key) || !downloadedFiles_.count(key)) {
        if (onDone) onDone(Engine::SceneManager::SceneExists(name));
        return;
    }
    auto q = asyncLoadingSceneQueue_.find(key);
    const bool running = q != asyncLoadingSceneQueue_.end();
    asyncLoadingSceneQueue_[key].push_back(std::move(onDone));
    if (!running) StartRoutine(SceneAsyncRoutine(key));
}

Engine::Routine ResManager::SceneAsyncRoutine(std::string name) {
    std::optional<ResourceBundle> bundle;
    try {
        bundle = OpenBundle(downloadedFiles_.at(name));
    } catch (const std::exception& e) {
        UpdaterLog::LogException(e);
    }
    co_await Engine::NextFrame{};
    if (bundle && BundleHoldsScene(*bundle, name)) {
        UpdaterLog::Log("find scene in assetbundle:" + name);
        cachedSceneBundles_[name] = std::make_shared<ResourceBundle>(std::move(*bundle));
    }
    auto q = asyncLoadingSceneQueue_.find(name);
    if (q == asyncLoadingSceneQueue_.end()) {
        UpdaterLog::LogError("Internal error , the AsyncLoadingQueue have no queue named :" + name);
        co_return;
    }
    auto callbacks = std::move(q->second);
    asyncLoadingSceneQueue_.erase(q);
    const bool can = Engine::SceneManager::SceneExists(name);
    for (auto& cb : callbacks)
        if (cb) cb(can);
}

void ResManager::OnSceneLoaded() {
    // Objects already handed out stay valid; only the caches forget them.
    for (auto& [path, obj] : cachedObjects_) released_.push_back(std::move(obj));
    cachedObjects_.clear();
    cachedSceneBundles_.clear();
}

const DownloadedFileInfo* ResManager::ReqFile(std::string_view fileName) const {
    auto it = downloadedFiles_.find(std::string(fileName));
    return it == downloadedFiles_.end() ? nullptr : &it->second;
}

std::string ResManager::GetUpdatedStreamingAssetPath(std::string_view path) const {
    std::string stem = LastPart(path);
    if (const auto dot = stem.rfind('.'); dot != std::string::npos && dot > 0) stem.resize(dot);
    auto f = downloadedFiles_.find(stem);
    auto digest = verifiedDigests_.find(stem);
    bool vouched = false;
    if (f != downloadedFiles_.end() && digest != verifiedDigests_.end()) {
        try {
            vouched = Vantor::Security::MD5Util::EqualIgnoreCase(
                Vantor::Security::MD5Util::GetMD5ForFile(f->second.FullName), digest->second);
        } catch (const std::exception& e) {
            UpdaterLog::LogException(e);
        }
    }
    if (f != downloadedFiles_.end() && !vouched)
        UpdaterLog::LogError("downloaded file " + stem + " is not in the patch index or fails its digest; ignored");
    if (vouched) {
        const std::string address = "file://" + f->second.FullName;
        UpdaterLog::Log("find streaming asset at update path : " + address);
        return address;
    }
    std::string address = StreamingAssetsPath() + "/" + std::string(path);
    if (address.find("://") == std::string::npos) address = "file://" + address;
    return address;
}

namespace {
// Streaming assets are the game's own files (or a copy it downloaded and checked): the one reader
// that may use file:// addresses.
Engine::HttpRequestOptions StreamingRequest(std::string address) {
    Engine::HttpRequestOptions r;
    r.url = std::move(address);
    r.allowLocalFiles = true;
    return r;
}
}  // namespace

std::unique_ptr<Engine::WWW> ResManager::LoadStreamingAsset(std::string_view path) const {
    auto www = std::make_unique<Engine::WWW>(StreamingRequest(GetUpdatedStreamingAssetPath(path)));
    Engine::HttpPump::WaitUntilDone(*www);
    return www;
}

void ResManager::LoadStreamingAssetAsync(std::string_view path, std::function<void(Engine::WWW&)> onDone) {
    StartRoutine(StreamingRoutine(GetUpdatedStreamingAssetPath(path), std::move(onDone)));
}

Engine::Routine ResManager::StreamingRoutine(std::string address, std::function<void(Engine::WWW&)> onDone) {
    auto www = std::make_shared<Engine::WWW>(StreamingRequest(std::move(address)));
    co_await Engine::WaitUntil([www] { return www->isDone(); });
    if (onDone) onDone(*www);
}

}  // namespace Vantor::Update

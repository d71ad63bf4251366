#pragma once
// Resource loading that lets downloaded files replace built-in resources. A file in the download
// folder named by a resource path with every "/" written as "_!_" is a bundle (ResourceBundle.h)
// holding the replacement, named by the path's last part; a file named like a scene holds that
// scene; a file named by a streaming asset's bare name (no extension) replaces that asset.
//
// A downloaded file is only used when the installed patch index (".patchIndex" in the download
// folder, written by the updater) lists it with an MD5 digest that matches the file: anything
// else dropped in the folder, or a file that is not a loadable bundle, is logged and the built-in
// resource is used instead.
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Routine.h"
#include "engine/net/WWW.h"
#include "services/resources/ResourceBundle.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor::Update {

struct DownloadedFileInfo {
    std::string FullName;  // full path
    std::string Name;      // file name with extension
};

class ResManager : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(ResManager, Engine::MonoBehaviour, "Vantor.Update.ResManager")
public:
    static constexpr std::string_view DOWNLOAD_DIR_NAME = "/Update/";
    static constexpr std::string_view DIR_SPLIT = "_!_";
    static constexpr std::string_view INDEX_FILE_NAME = ".patchIndex";

    // The instance; made on first use on an object "ResManager(AUTO)" that survives scene loads.
    static ResManager* Ins();
    static ResManager* Existing() { return _ins; }
    static std::string FullDownloadDir();
    // "UI/Board/MainBoard/MainBoard" -> "UI_!_Board_!_MainBoard_!_MainBoard".
    static std::string BundleFileName(std::string_view path);

    void ReadDownloadDir();

    Engine::Object* Load(std::string_view path, const Engine::TypeInfo& type);
    void LoadAsync(std::string_view path, const Engine::TypeInfo& type, std::function<void(Engine::Object*)> onDone);
    bool ReqScene(std::string_view name);
    void ReqSceneAsync(std::string_view name, std::function<void(bool)> onDone);
    const DownloadedFileInfo* ReqFile(std::string_view fileName) const;
    std::string GetUpdatedStreamingAssetPath(std::string_view path) const;
    std::unique_ptr<Engine::WWW> LoadStreamingAsset(std::string_view path) const;
    void LoadStreamingAssetAsync(std::string_view path, std::function<void(Engine::WWW&)> onDone);

    // Where built-in streaming assets live: "StreamingAssets" in the shipped resource folder.
    static std::string StreamingAssetsPath();

    const std::map<std::string, DownloadedFileInfo>& DownloadedFiles() const { return downloadedFiles_; }
    size_t cachedObjectCount() const { return cachedObjects_.size(); }
    bool IsSceneCached(std::string_view name) const { return cachedSceneBundles_.count(std::string(name)) != 0; }
    // Times a downloaded file was read (diagnostics and tests).
    int fileReads() const { return fileReads_; }

    void Awake() override;
    void OnDestroy() override;

private:
    // The bundle in a downloaded file, when the index vouches for it; null (logged) otherwise.
    std::optional<ResourceBundle> OpenBundle(const DownloadedFileInfo& file);
    bool BundleHoldsScene(const ResourceBundle& b, std::string_view name) const;
    void ReadIndex();
    void OnSceneLoaded();
    void Answer(const std::string& path, Engine::Object* result);
    Engine::Routine LoadAsyncRoutine(std::string path, const Engine::TypeInfo* type);
    Engine::Routine SceneAsyncRoutine(std::string name);
    Engine::Routine StreamingRoutine(std::string address, std::function<void(Engine::WWW&)> onDone);

    static inline ResManager* _ins = nullptr;
    std::map<std::string, DownloadedFileInfo> downloadedFiles_;
    std::map<std::string, std::string> verifiedDigests_;  // file name -> MD5 from the index
    std::map<std::string, BundleObject> cachedObjects_;
    std::map<std::string, std::shared_ptr<ResourceBundle>> cachedSceneBundles_;
    std::map<std::string, std::deque<std::function<void(Engine::Object*)>>> asyncLoadingQueue_;
    std::map<std::string, std::deque<std::function<void(bool)>>> asyncLoadingSceneQueue_;
    // Objects handed out earlier; kept alive so that callers' pointers stay good for the run.
    std::vector<BundleObject> released_;
    int sceneToken_ = 0;
    int fileReads_ = 0;
};

}  // namespace Vantor::Update

#pragma once
// The patch updater: it asks an update server whether the installed build needs a new package (a
// main update the user installs from an address), patch files (downloaded into the download folder,
// where they replace built-in resources) or nothing; it fetches patch files one after another,
// deletes withdrawn ones, records every installed patch in the index and checks the installed files
// against their digests, telling each step to the caller's listener. Nothing in the game starts it.
//
// What the server says is checked before it is used: patch names must be plain file names of the
// download folder, every file must match its digest on arrival, and addresses must be HTTPS on the
// update server's own host or an allowed one (plain HTTP to the loopback interface only when the
// tests' switch allows it).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "services/update/PatchIndex.h"

namespace Vantor::Update {

enum class UpdateType { NoUpdate = 0, MainPak = 1, Patch = 2 };

class IUpdateListener {
public:
    virtual ~IUpdateListener() = default;
    virtual void OnPassUpdate() {}
    virtual void OnFindMainUpdate(const std::string& info) {}
    virtual void OnFindPatchUpdate(const std::string& info, float size) {}
    virtual void OnPatchDownloadProgress(const std::string& name, float progress, int index, int total) {}
    virtual void OnPatchDownloadFail(const std::string& error) {}
    virtual void OnPatchDownloadFinish() {}
    virtual void OnVerifyStart() {}
    virtual void OnVerifyFail() {}
    virtual void OnVerifySuccess() {}
    virtual void OnError(const std::string& error) {}
};

class UpdateManager : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(UpdateManager, Engine::MonoBehaviour, "Vantor.Update.UpdateManager")
public:
    static constexpr std::string_view INDEX_FILE_NAME = ".patchIndex";

    // The instance; made on first use on an object "UpdateManager(AUTO)" that survives scene loads.
    static UpdateManager* Ins();

    int VersionCode = 0;
    std::string CheckUpdateUrl;
    // Extra members of the check request, text to text.
    std::map<std::string, std::string> CustomData;
    std::shared_ptr<IUpdateListener> Listener;
    // Hosts the server's patch and package addresses may name besides the check address's own.
    std::vector<std::string> AllowedHosts;
    // Plain HTTP to 127.0.0.1 or localhost: the tests' local update server. Off in the game.
    static inline bool AllowLoopbackHttp = false;

    void CheckUpdate(int versionCode, const std::string& url, std::map<std::string, std::string> customData,
                     std::shared_ptr<IUpdateListener> listener);
    void CheckUpdate();
    // Fetches what the last check found: the patch update, or the repair a verification asked for.
    void GotoPatchUpdate();
    // Opens the main update's address with the device's browser, when a main update was found.
    void GoToMainUpdate();
    // The installed index's patch level; -1 (logged) before any check.
    int PatchVersionCode() const;

    UpdateType LastUpdateType() const { return _updateType; }
    bool IsDownloading() const { return downloading_; }
    // Whether an address the server gave may be asked or opened.
    bool IsAllowedAddress(const std::string& url) const;

    void Awake() override;
    void OnDestroy() override;

private:
    struct Download;

    void OnCheckAnswer(const std::optional<std::string>& error, const std::string& text);
    bool VerifyPatches();
    void FetchNext(std::shared_ptr<Download> download);
    void Fail(const std::string& name, const std::string& error, const std::string& url);
    void Record(const std::string& name, const Patch& patch);
    void FinishDownload();
    template <class F>
    void Tell(F&& call) {
        if (Listener) call(*Listener);
    }

    static inline UpdateManager* _ins = nullptr;
    std::optional<MainPakIndex> _mainPakIndexFromServer;
    std::optional<PatchIndex> _patchIndexNew;
    std::optional<PatchIndex> _patchIndexLocal;
    UpdateType _updateType = UpdateType::NoUpdate;
    bool downloading_ = false;
};

}  // namespace Vantor::Update

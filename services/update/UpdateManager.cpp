#include "services/update/UpdateManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/net/WWW.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "foundation/security/DESUtil.h"
#include "foundation/security/KeyAssets.h"
#include "foundation/security/MD5Util.h"
#include "services/net/HttpManager.h"
#include "services/resources/ResManager.h"
#include "services/resources/UpdaterLog.h"

namespace Vantor::Update {

using namespace Vantor::Data::Json;
using Vantor::Http::HttpManager;
namespace fs = std::filesystem;

namespace {

struct Address {
    std::string scheme, host;
};

// The scheme and the host of an address; none for one with credentials or without a host.
std::optional<Address> Split(const std::string& url) {
    const size_t colon = url.find("://");
    if (colon == std::string::npos) return std::nullopt;
    Address a;
    a.scheme = url.substr(0, colon);
    const size_t start = colon + 3;
    const size_t end = url.find_first_of("/?#", start);
    const std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (authority.find('@') != std::string::npos) return std::nullopt;
    a.host = authority.substr(0, authority.rfind(':') == std::string::npos || authority.back() == ']'
                                     ? authority.size()
                                     : authority.rfind(':'));
    if (a.host.empty()) return std::nullopt;
    for (auto* s : {&a.scheme, &a.host})
        std::transform(s->begin(), s->end(), s->begin(), [](unsigned char c) { return std::tolower(c); });
    return a;
}

bool IsLoopback(const std::string& host) { return host == "127.0.0.1" || host == "localhost" || host == "[::1]"; }

std::string PatchUrl(const std::string& base, const std::string& name, int version) {
    std::string url = base;
    for (size_t at; (at = url.find("{0}")) != std::string::npos;) url.replace(at, 3, name);
    for (size_t at; (at = url.find("{1}")) != std::string::npos;) url.replace(at, 3, std::to_string(version));
    return url;
}

void DeleteDownloads() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(ResManager::FullDownloadDir(), ec))
        if (entry.is_regular_file(ec)) fs::remove(entry.path(), ec);
}

}  // namespace

struct UpdateManager::Download {
    PatchList patches;
    std::vector<PatchList::Entry> order;
    size_t next = 0;
};

UpdateManager* UpdateManager::Ins() {
    if (!_ins) {
        Engine::GameObject* go = Engine::GameObject::Create("UpdateManager(AUTO)");
        Engine::DontDestroyOnLoad(go);
        go->AddComponent<UpdateManager>();
    }
    return _ins;
}

void UpdateManager::Awake() { _ins = this; }

void UpdateManager::OnDestroy() {
    if (_ins == this) _ins = nullptr;
}

int UpdateManager::PatchVersionCode() const {
    if (!_patchIndexLocal) {
        UpdaterLog::LogError("PatchIndex file not inited");
        return -1;
    }
    return _patchIndexLocal->PatchVersion;
}

bool UpdateManager::IsAllowedAddress(const std::string& url) const {
    const std::optional<Address> a = Split(url);
    if (!a) return false;
    if (a->scheme == "http" && AllowLoopbackHttp && IsLoopback(a->host)) return true;
    if (a->scheme != "https") return false;
    const std::optional<Address> server = Split(CheckUpdateUrl);
    if (server && server->host == a->host) return true;
    return std::any_of(AllowedHosts.begin(), AllowedHosts.end(), [&](std::string host) {
        std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
        return host == a->host;
    });
}

void UpdateManager::CheckUpdate(int versionCode, const std::string& url, std::map<std::string, std::string> customData,
                                std::shared_ptr<IUpdateListener> listener) {
    VersionCode = versionCode;
    CheckUpdateUrl = url;
    CustomData = std::move(customData);
    Listener = std::move(listener);
    CheckUpdate();
}

void UpdateManager::CheckUpdate() {
    const std::string path = PatchIndex::FilePath();
    std::error_code ec;
    _patchIndexLocal.reset();
    if (fs::is_regular_file(path, ec)) {
        try {
            using namespace Vantor::Security;
            const std::string text = DESFileUtil::ReadAllText(path, DESKey::DefaultKey(), DESKey::DefaultIV());
            const JObjectRef json = JObject::Parse(text);
            if (!json) throw std::runtime_error("the index is no JSON object");
            _patchIndexLocal = PatchIndex::FromJObject(json, VersionCode);
        } catch (const std::exception& e) {
            // Nothing of an unreadable index is trusted: every patch is fetched again.
            UpdaterLog::LogError(std::string("unreadable patch index, starting from an empty one: ") + e.what());
        }
        if (_patchIndexLocal && _patchIndexLocal->Version != VersionCode) {
            UpdaterLog::Log("发现patchIndex中的主版本不等于目前的主版本，说明刚经历过主包更新，清空补丁");
            DeleteDownloads();
            ResManager::Ins()->ReadDownloadDir();
            _patchIndexLocal.reset();
        }
    }
    if (!_patchIndexLocal) _patchIndexLocal.emplace();

    const std::optional<Address> server = Split(CheckUpdateUrl);
    if (!server || !(server->scheme == "https" || (server->scheme == "http" && AllowLoopbackHttp && IsLoopback(server->host)))) {
        Tell([&](IUpdateListener& l) { l.OnError("the update server's address must be HTTPS: " + CheckUpdateUrl); });
        return;
    }
    JObjectRef data = JObject::New();
    data->Set("Version", VersionCode);
    data->Set("PatchVersion", _patchIndexLocal->PatchVersion);
    for (const auto& [key, value] : CustomData) data->Set(key, value);
    Engine::WWWForm form;
    form.AddField("Data", data->ToString());
    Engine::Ref<UpdateManager> self(this);
    HttpManager::Post(CheckUpdateUrl, form, [self](const std::optional<std::string>& error, Engine::WWW& www) {
        if (UpdateManager* m = self.get()) m->OnCheckAnswer(error, error ? std::string() : www.text());
    });
}

void UpdateManager::OnCheckAnswer(const std::optional<std::string>& error, const std::string& text) {
    if (error) {
        Tell([&](IUpdateListener& l) { l.OnError(*error); });
        return;
    }
    UpdaterLog::Log(text);
    JObjectRef answer;
    try {
        answer = JObject::Parse(text);
    } catch (const std::exception& e) {
        Tell([&](IUpdateListener& l) { l.OnError(std::string("the update answer is not JSON: ") + e.what()); });
        return;
    }
    if (!answer) {
        Tell([&](IUpdateListener& l) { l.OnError("the update answer is no JSON object"); });
        return;
    }
    const int type = (*answer)["Type"]->OptInt(0);
    std::optional<PatchIndex> index;
    std::optional<MainPakIndex> main;
    try {
        if (type == static_cast<int>(UpdateType::Patch) || type == static_cast<int>(UpdateType::NoUpdate))
            index = PatchIndex::FromJObject(answer, VersionCode);
        else if (type == static_cast<int>(UpdateType::MainPak))
            main = MainPakIndex::FromJObject(answer);
    } catch (const std::exception& e) {
        // A member of the wrong kind: the answer is as unusable as one that is no JSON.
        Tell([&](IUpdateListener& l) { l.OnError(std::string("the update answer is unreadable: ") + e.what()); });
        return;
    }
    _updateType = static_cast<UpdateType>(type);
    switch (type) {
        case static_cast<int>(UpdateType::Patch):
            _patchIndexNew = std::move(index);
            Tell([&](IUpdateListener& l) { l.OnFindPatchUpdate(_patchIndexNew->PatchInfo, _patchIndexNew->TotalPatchSize()); });
            break;
        case static_cast<int>(UpdateType::MainPak):
            _mainPakIndexFromServer = std::move(main);
            Tell([&](IUpdateListener& l) { l.OnFindMainUpdate(_mainPakIndexFromServer->Info); });
            break;
        case static_cast<int>(UpdateType::NoUpdate):
            _patchIndexNew = std::move(index);
            Tell([](IUpdateListener& l) { l.OnVerifyStart(); });
            if (VerifyPatches()) {
                Tell([](IUpdateListener& l) { l.OnVerifySuccess(); });
                Tell([](IUpdateListener& l) { l.OnPassUpdate(); });
            } else {
                Tell([](IUpdateListener& l) { l.OnVerifyFail(); });
            }
            break;
        default:
            break;
    }
}

bool UpdateManager::VerifyPatches() {
    PatchList wrong;
    try {
        wrong = _patchIndexLocal->VerifyPatches();
    } catch (const std::exception& e) {
        UpdaterLog::LogError(std::string("the installed patches could not be checked: ") + e.what());
        wrong = _patchIndexLocal->Patches();
    }
    if (wrong.empty()) return true;
    _patchIndexNew->SetNewPatches(std::move(wrong));
    Tell([&](IUpdateListener& l) { l.OnFindPatchUpdate(_patchIndexNew->PatchInfo, _patchIndexNew->TotalPatchSize()); });
    return false;
}

void UpdateManager::GotoPatchUpdate() {
    if (!_patchIndexLocal || !_patchIndexNew) return;
    if (downloading_) {
        UpdaterLog::LogError("a patch download is already running");
        return;
    }
    auto download = std::make_shared<Download>();
    if (_updateType == UpdateType::Patch)
        download->patches = PatchIndex::FilterUpdatePatch(*_patchIndexLocal, *_patchIndexNew);
    else if (_updateType == UpdateType::NoUpdate)
        download->patches = _patchIndexNew->Patches();
    else
        return;
    download->order.assign(download->patches.begin(), download->patches.end());
    downloading_ = true;
    FetchNext(std::move(download));
}

void UpdateManager::GoToMainUpdate() {
    if (!_mainPakIndexFromServer) return;
    const std::string& url = _mainPakIndexFromServer->URL;
    if (!IsAllowedAddress(url)) {
        UpdaterLog::LogError("refused to open the main update's address " + url);
        Tell([&](IUpdateListener& l) { l.OnError("the main update's address is not allowed: " + url); });
        return;
    }
    Engine::Application::OpenURL(url);
}

void UpdateManager::Fail(const std::string& name, const std::string& error, const std::string& url) {
    downloading_ = false;
    UpdaterLog::LogError("下载补丁包出错" + name + "  " + error + "  url:" + url);
    Tell([&](IUpdateListener& l) { l.OnPatchDownloadFail(error); });
}

void UpdateManager::Record(const std::string& name, const Patch& patch) {
    _patchIndexLocal->UpdatePatch(name, patch);
    _patchIndexLocal->WriteToFile();
}

void UpdateManager::FetchNext(std::shared_ptr<Download> download) {
    const int total = static_cast<int>(download->order.size());
    while (download->next < download->order.size()) {
        const std::string name = download->order[download->next].first;
        const Patch patch = download->order[download->next].second;
        const int index = static_cast<int>(++download->next);
        if (!patch.NeedDelete()) {
            const std::string url = PatchUrl(_patchIndexNew->PatchBaseURL, name, patch.Version);
            if (!IsAllowedAddress(url)) {
                Fail(name, "the patch address is not allowed", url);
                return;
            }
            Engine::Ref<UpdateManager> self(this);
            auto done = std::make_shared<bool>(false);
            HttpManager::Get(
                url,
                [self, download, name, patch, url, done](const std::optional<std::string>& error, Engine::WWW& www) {
                    *done = true;
                    UpdateManager* m = self.get();
                    if (!m) return;
                    if (error) return m->Fail(name, *error, url);
                    const std::string bytes(reinterpret_cast<const char*>(www.bytes().data()), www.bytes().size());
                    const std::string md5 = Vantor::Security::MD5Util::GetMD5(std::string_view(bytes));
                    if (!Vantor::Security::MD5Util::EqualIgnoreCase(md5, patch.MD5))
                        return m->Fail(name, "the file's MD5 " + md5 + " is not the listed " + patch.MD5, url);
                    std::string writeError;
                    if (!Engine::WriteFileAtomically(ResManager::FullDownloadDir() + name, bytes, &writeError))
                        return m->Fail(name, writeError, url);
                    try {
                        m->Record(name, patch);
                    } catch (const std::exception& e) {
                        return m->Fail(name, e.what(), url);
                    }
                    m->FetchNext(download);
                },
                [self, name, index, total, done](float progress) {
                    if (*done) return;
                    if (UpdateManager* m = self.get())
                        m->Tell([&](IUpdateListener& l) { l.OnPatchDownloadProgress(name, progress, index, total); });
                });
            return;
        }
        // Withdrawn: deleted, with no request.
        std::error_code ec;
        fs::remove(ResManager::FullDownloadDir() + name, ec);
        Tell([&](IUpdateListener& l) { l.OnPatchDownloadProgress(name, 1.0f, index, total); });
        try {
            Record(name, patch);
        } catch (const std::exception& e) {
            return Fail(name, e.what(), "");
        }
    }
    FinishDownload();
}

void UpdateManager::FinishDownload() {
    downloading_ = false;
    _patchIndexLocal->Version = VersionCode;
    _patchIndexLocal->PatchVersion = _patchIndexNew->PatchVersion;
    try {
        _patchIndexLocal->WriteToFile();
    } catch (const std::exception& e) {
        UpdaterLog::LogError(e.what());
    }
    ResManager::Ins()->ReadDownloadDir();
    Tell([](IUpdateListener& l) { l.OnPatchDownloadFinish(); });
    CheckUpdate();
}

}  // namespace Vantor::Update

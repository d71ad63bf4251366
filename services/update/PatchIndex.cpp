#include "services/update/PatchIndex.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "engine/platform/AtomicFile.h"
#include "foundation/security/DESUtil.h"
#include "foundation/security/KeyAssets.h"
#include "foundation/security/MD5Util.h"
#include "services/resources/ResManager.h"
#include "services/resources/UpdaterLog.h"

namespace Vantor::Update {

using namespace Vantor::Data::Json;
namespace fs = std::filesystem;

namespace {

std::string Format(const char* pattern, std::string_view name) {
    std::string text(pattern);
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, name);
    return text;
}

// An MD5 digest as hex text; no file could match anything else.
bool IsDigest(std::string_view md5) {
    return md5.size() == 32 && std::all_of(md5.begin(), md5.end(), [](unsigned char c) { return std::isxdigit(c); });
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

bool IsSafePatchName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name.front() == '.' || name.find("..") != std::string_view::npos)
        return false;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-' || c == '.' || c == '!';
        if (!plain) return false;
    }
    return true;
}

JObjectRef Patch::ToJObject() const {
    JObjectRef o = JObject::New();
    o->Set("Version", Version);
    o->Set("Size", Size);
    o->Set("MD5", MD5);
    return o;
}

const Patch* PatchList::Find(std::string_view name) const {
    for (const auto& [n, p] : entries_)
        if (n == name) return &p;
    return nullptr;
}

void PatchList::Set(const std::string& name, const Patch& patch) {
    for (auto& [n, p] : entries_)
        if (n == name) {
            p = patch;
            return;
        }
    entries_.emplace_back(name, patch);
}

JObjectRef Patch::DicToJObj(const PatchList& patches) {
    JObjectRef o = JObject::New();
    for (const auto& [name, patch] : patches) o->Set(name, patch.ToJObject());
    return o;
}

PatchList Patch::CreateDicFromJObj(const JObjectRef& patches) {
    PatchList list;
    if (!patches) return list;
    for (const auto& member : *patches) {
        if (!member || !member->IsValid()) continue;
        const std::string name(member->Name());
        if (!member->IsObject()) {
            UpdaterLog::LogError(Format("refused the patch \"{0}\": it is no JSON object", name));
            continue;
        }
        if (!IsSafePatchName(name)) {
            UpdaterLog::LogError(Format("refused the patch name \"{0}\": it is no plain file name", name));
            continue;
        }
        Patch p;
        p.Version = (*member)["Version"]->OptInt(0);
        p.Size = (*member)["Size"]->OptFloat(0.0f);
        if (!std::isfinite(p.Size)) p.Size = 0.0f;  // shown and summed only; no index could keep it
        p.MD5 = (*member)["MD5"]->OptString("");
        if (!p.MD5.empty() && !IsDigest(p.MD5)) {
            UpdaterLog::LogError(Format("refused the patch \"{0}\": its MD5 is no 32 hex digits", name));
            continue;
        }
        list.Set(name, p);
    }
    return list;
}

void PatchIndex::SetNewPatches(PatchList patches) {
    patches_ = std::move(patches);
    CalcTotalSize();
}

void PatchIndex::CalcTotalSize() {
    totalPatchSize_ = 0.0f;
    for (const auto& [name, patch] : patches_)
        if (!patch.NeedDelete()) totalPatchSize_ += patch.Size;
}

void PatchIndex::UpdatePatch(const std::string& name, const Patch& patch) { patches_.Set(name, patch); }

PatchList PatchIndex::VerifyPatches() const {
    const std::string dir = ResManager::FullDownloadDir();
    PatchList wrong;
    for (const auto& [name, patch] : patches_) {
        const std::string path = dir + name;
        const bool exists = FileExists(path);
        if (!patch.NeedDelete() && !exists) {
            UpdaterLog::LogError(Format("{0} 这个文件验证时发现应该存在，但实际不存在，将更新", name));
            wrong.Set(name, patch);
        } else if (!patch.NeedDelete()) {
            const std::string md5 = Vantor::Security::MD5Util::GetMD5ForFile(path);
            if (!Vantor::Security::MD5Util::EqualIgnoreCase(md5, patch.MD5)) {
                UpdaterLog::LogError(name + " 这个文件验证的md5和记录的md5不一致" + md5 + "//" + patch.MD5 + "，将更新");
                wrong.Set(name, patch);
            }
        } else if (exists) {
            UpdaterLog::LogError(Format("{0} 这个文件理应被删除，但验证发现没有被删除，将更新", name));
            wrong.Set(name, patch);
        }
    }
    return wrong;
}

PatchList PatchIndex::FilterUpdatePatch(const PatchIndex& local, const PatchIndex& server) {
    PatchList fetch;
    for (const auto& [name, patch] : server.patches_) {
        const Patch* have = local.patches_.Find(name);
        if (!have || patch.NeedDelete() || patch.Version > have->Version) fetch.Set(name, patch);
    }
    return fetch;
}

PatchIndex PatchIndex::FromJObject(const JObjectRef& json, int defaultVersion) {
    PatchIndex index;
    index.Version = (*json)["Version"]->OptInt(defaultVersion);
    index.PatchVersion = (*json)["PatchVersion"]->OptInt(0);
    if (const auto info = (*json)["Info"]; info->IsString()) index.PatchInfo = info->AsString();
    if (const auto url = (*json)["URL"]; url->IsString()) index.PatchBaseURL = url->AsString();
    index.SetNewPatches(Patch::CreateDicFromJObj((*json)["Patches"]->OptObject()));
    return index;
}

std::string PatchIndex::ToJsonText() const {
    JObjectRef o = JObject::New();
    o->Set("Version", Version);
    o->Set("PatchVersion", PatchVersion);
    o->Set("PatchBaseURL", PatchBaseURL);
    o->Set("Patches", Patch::DicToJObj(patches_));
    return o->ToString();
}

std::string PatchIndex::FilePath() {
    return ResManager::FullDownloadDir() + std::string(ResManager::INDEX_FILE_NAME);
}

void PatchIndex::WriteToFile() const {
    using namespace Vantor::Security;
    const std::string text = DESUtil::Encrypt(ToJsonText(), DESKey::DefaultKey(), DESKey::DefaultIV());
    std::string error;
    if (!Engine::WriteFileAtomically(FilePath(), text, &error))
        throw std::runtime_error("the patch index could not be written: " + error);
}

MainPakIndex MainPakIndex::FromJObject(const JObjectRef& json) {
    MainPakIndex index;
    index.Version = (*json)["Version"]->OptInt(index.Version);
    if (const auto info = (*json)["Info"]; info->IsString()) index.Info = info->AsString();
    if (const auto url = (*json)["URL"]; url->IsString()) index.URL = url->AsString();
    return index;
}

}  // namespace Vantor::Update

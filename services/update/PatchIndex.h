#pragma once
// The patch index: the patch files a build has installed in the download folder (or that the update
// server offers), by file name, in the order they were listed. The installed index is the file
// ".patchIndex" in the download folder, DES-encrypted under the default key.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/json/Json.h"

namespace Vantor::Update {

using JObjectRef = Vantor::Data::Json::JRef<Vantor::Data::Json::JObject>;

class PatchList;

// One patch file. An empty digest means the file is withdrawn and must be deleted.
struct Patch {
    int Version = 0;
    float Size = 0.0f;  // as the server states it
    std::string MD5;

    bool NeedDelete() const { return MD5.empty(); }
    JObjectRef ToJObject() const;
    static JObjectRef DicToJObj(const PatchList& patches);
    // From {"name": {"Version", "Size", "MD5"}, ...}; null members are skipped, and so is a name that
    // is no plain file name of the download folder (logged).
    static PatchList CreateDicFromJObj(const JObjectRef& patches);
};

// Patches by file name in listing order; setting a name already listed replaces it in place.
class PatchList {
public:
    using Entry = std::pair<std::string, Patch>;
    const Patch* Find(std::string_view name) const;
    void Set(const std::string& name, const Patch& patch);
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

// Whether a patch name from outside may name a file of the download folder: letters, digits and
// "_", "-", ".", "!" only, no "..", not starting with "." (which keeps the index file out of
// reach), at most 200 characters.
bool IsSafePatchName(std::string_view name);

class PatchIndex {
public:
    static constexpr const char* kDefaultPatchBaseURL = "http://192.168.1.10/PatchDownload/{0}-{1}";

    int Version = -1;
    int PatchVersion = 0;
    // "{0}" is the file name, "{1}" the patch's version.
    std::string PatchBaseURL = kDefaultPatchBaseURL;
    std::string PatchInfo = "默认补丁包更新公告";

    const PatchList& Patches() const { return patches_; }
    // The size of the patches that are not withdrawn.
    float TotalPatchSize() const { return totalPatchSize_; }

    void SetNewPatches(PatchList patches);
    void CalcTotalSize();
    void UpdatePatch(const std::string& name, const Patch& patch);

    // The installed files that are wrong: missing, with another digest, or withdrawn but present.
    PatchList VerifyPatches() const;
    // What the server offers that the local index lacks, has at a lower version, or withdraws.
    static PatchList FilterUpdatePatch(const PatchIndex& local, const PatchIndex& server);

    // An update answer or an index file read as an index; missing members take the defaults.
    static PatchIndex FromJObject(const JObjectRef& json, int defaultVersion);
    // {"Version", "PatchVersion", "PatchBaseURL", "Patches"}.
    std::string ToJsonText() const;
    // Replaces the installed index file at once (a crash leaves the old one or the new one);
    // std::runtime_error when it cannot be written.
    void WriteToFile() const;
    static std::string FilePath();

private:
    PatchList patches_;
    float totalPatchSize_ = 0.0f;
};

struct MainPakIndex {
    int Version = 10000;
    std::string URL = "http://192.168.1.10/MainDownload/110.apk";
    std::string Info = "默认整包更新公告";

    static MainPakIndex FromJObject(const JObjectRef& json);
};

}  // namespace Vantor::Update

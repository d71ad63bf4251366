// The event journal of the platform client: events go into numbered files under "lumo/event"
// (named by the time the name was chosen), at most 50 to a file in normal use; the oldest file is
// uploaded in batches of 50, and events that come while an upload is in flight wait in the pending
// file until its reply.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "services/platform/LumoCenter.h"
#include "services/platform/LumoFiles.h"

namespace Vantor::LumoCenter {

using namespace Vantor::Data::Json;

namespace {

std::string EventFile(std::int64_t id) { return LumoCenter::PathOf(LumoCenter::PATH_LUMO_EVENT) + "/" + std::to_string(id); }

void WriteArray(const std::string& path, const JArrayRef& list) { LumoFiles::Write(path, list->ToString()); }

// Tells SendLogs whether the batch opens a session; only then are the application and device
// values sent along.
bool HoldsOpen(const JArrayRef& batch) {
    for (const JTokenRef& e : *batch)
        if (e && e->IsObject() && (*e)["type"]->OptString("") == "open") return true;
    return false;
}

}  // namespace

std::vector<std::int64_t> LumoCenter::GetLogFileIdList() {
    std::vector<std::int64_t> ids;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(PathOf(PATH_LUMO_EVENT), ec)) {
        if (!entry.is_regular_file(ec)) continue;
        // Names that aren't whole numbers are left out, which keeps "pending" and leftover ".tmp"
        // files from being uploaded as event files.
        if (const auto id = LumoFiles::ParseId(entry.path().filename().string())) ids.push_back(*id);
    }
    // Directory order is unspecified, and callers take the front as the oldest file and the back
    // as the newest.
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::string LumoCenter::GetNextLogFileName() {
    // Several files may be named within one second: at 1000, with 1000 and 1001 taken, the name is
    // 1002. Nothing is reserved; the file appears with its first write.
    std::int64_t name = Now();
    while (LumoFiles::Exists(EventFile(name))) ++name;
    return EventFile(name);
}

void LumoCenter::OpenJournal() {
    const std::vector<std::int64_t> ids = GetLogFileIdList();
    logList = JArray::New();
    curLogFile.clear();
    if (!ids.empty()) {
        const std::string newest = EventFile(ids.back());
        JArrayRef events = LumoFiles::ReadArray(newest);
        // The newest file is continued only while it has room: with 49 events it is, with 50 a new
        // name is taken.
        if (events->Count() < LOG_BATCH_LIMIT) {
            logList = events;
            curLogFile = newest;
        }
    }
    if (curLogFile.empty()) curLogFile = GetNextLogFileName();
    pendingList = JArray::New();
    const std::string pending = PathOf(PATH_LUMO_EVENT_PENDING);
    if (LumoFiles::Exists(pending)) {
        pendingList = LumoFiles::ReadArray(pending);
        // Adds the waiting events of an earlier run to the current file, so logList and curLogFile
        // must be set by now.
        MergePendingLog();
        // A pending file that held nothing readable goes too.
        LumoFiles::Remove(pending);
    }
}

void LumoCenter::AddLog(JObjectRef log) {
    if (!log) return;
    // The file being uploaded may be the current one, which OnUploadReply then deletes or
    // rewrites, so an event added there now would be lost.
    if (isSendingLog) {
        pendingList->Add(JTokenRef(log));
        WriteArray(PathOf(PATH_LUMO_EVENT_PENDING), pendingList);
        return;
    }
    CheckLogFull();
    logList->Add(JTokenRef(log));
    WriteArray(curLogFile, logList);
}

void LumoCenter::CheckLogFull() {
    if (logList->Count() < LOG_BATCH_LIMIT) return;
    const std::int64_t now = Now();
    for (std::int64_t id : GetLogFileIdList()) {
        const std::string path = EventFile(id);
        // The ids ascend, so the loop ends at the current file and can't remove it or a later one.
        if (path == curLogFile) break;
        if (now - id >= LOG_MAX_AGE) LumoFiles::Remove(path);
    }
    curLogFile = GetNextLogFileName();
    logList = JArray::New();
}

void LumoCenter::MergePendingLog() {
    if (pendingList->Count() == 0) return;
    CheckLogFull();
    // All waiting events go into one file, even beyond the limit: 49 and 5 make 54. The check
    // after the write then starts a new file, and SendLogs later splits the long one into 50 and
    // 4.
    for (const JTokenRef& e : *pendingList) logList->Add(e);
    pendingList = JArray::New();
    WriteArray(curLogFile, logList);
    // Removed only after the events are in the current file: a crash between the two steps repeats
    // events but loses none.
    LumoFiles::Remove(PathOf(PATH_LUMO_EVENT_PENDING));
    CheckLogFull();
}

bool LumoCenter::SendLogs() {
    if (isSendingLog || !HasService()) return false;
    const std::vector<std::int64_t> ids = GetLogFileIdList();
    if (ids.empty()) return false;
    isSendingLog = true;
    const std::string sendingFile = EventFile(ids.front());
    // An unreadable file gives an empty array. It is still sent, and the service's answer removes
    // it, so it doesn't hold up the files after it.
    const JArrayRef events = LumoFiles::ReadArray(sendingFile);
    JArrayRef batch = events;
    JArrayRef rest;
    if (events->Count() > LOG_BATCH_LIMIT) {
        batch = JArray::New();
        rest = JArray::New();
        for (int i = 0; i < events->Count(); ++i) (i < LOG_BATCH_LIMIT ? batch : rest)->Add((*events)[i]);
    }
    JObjectRef request = JObject::New();
    request->Set("logs", JTokenRef(batch));
    request->Set("time", Now());
    if (HoldsOpen(batch)) {
        if (!AppConfig || AppConfig->AppID().empty()) {
            Engine::Debug::LogError("[LumoCenter] Report failed: AppID is null");
            isSendingLog = false;
            return false;
        }
        request->Set("appId", AppConfig->AppID());
        request->Set("pkgType", AppConfig->PkgType());
        request->Set("pkgVersion", AppConfig->PkgVersion());
        request->Set("udid", AppConfig->UDID());
        request->Set("info", JTokenRef(AppConfig->DeviceInfo()));
    }
    RequestAPI("Report.Upload", request,
               [sendingFile, rest](const std::optional<std::string>& netErr, const std::optional<std::string>& err,
                                   const JTokenRef& ret) { OnUploadReply(sendingFile, rest, netErr, err, ret); });
    return true;
}

void LumoCenter::OnUploadReply(const std::string& sendingFile, const JArrayRef& rest,
                               const std::optional<std::string>& netErr, const std::optional<std::string>& err,
                               const JTokenRef& ret) {
    if (netErr) {
        Engine::Debug::LogError("[LumoCenter] Report failed: " + *netErr);
        // The sent file stays as it is and goes out again later; only the waiting events are
        // merged.
        MergePendingLog();
        isSendingLog = false;
        return;
    }
    // A refusal drops the batch all the same: sending it again would be refused again.
    if (err) Engine::Debug::LogError("[LumoCenter] Report error: " + *err);
    // When the current file was the one sent, logList must change with it, or the next AddLog
    // would write the sent events back.
    const bool current = sendingFile == curLogFile;
    if (!rest) {
        LumoFiles::Remove(sendingFile);
        if (current) {
            logList = JArray::New();
            curLogFile = GetNextLogFileName();
        }
    } else {
        // The unsent events keep the old name and so their place in the upload order.
        WriteArray(sendingFile, rest);
        if (current) logList = rest;
    }
    MergePendingLog();
    isSendingLog = false;
    // Comes last so that events logged by an OnConfigInited handler go straight to the current
    // file, and an exception from one can't leave the flag set.
    if (ret && ret->IsObject()) TakeRemoteValues(ret->AsObject());
}

}  // namespace Vantor::LumoCenter

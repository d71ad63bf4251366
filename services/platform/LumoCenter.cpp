/*
 * Runs the client's life from start to quit: Init loads the stored state, decides whether the last
 * session goes on and creates the component, whose Update then drives uploads, heart-beats and the
 * session file. Session and account changes become journal events through AddLog, and calls to the
 * service go through RequestAPI, which refuses a base address that AddressAllowed rejects. Values
 * the service sends back arrive in TakeRemoteValues, are stored in files and announced through
 * OnConfigInited. The state is shared by all of these, and Init has to come before AddLog, as it
 * is what names the journal's current file.
 */
#include "services/platform/LumoCenter.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <random>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/net/Deflate.h"
#include "engine/net/FormEncoding.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "services/net/HttpManager.h"
#include "services/platform/LumoFiles.h"

namespace Vantor::LumoCenter {

using namespace Vantor::Data::Json;

namespace {

// Builds 32 hexadecimal digits from two 64-bit draws, lowest four bits first: a draw that ends in
// 0x2f starts its half with "f2". A fresh draw is due at digits 0 and 16, when the shifts have
// used up the last one.
std::string NewGuid() {
    static std::mt19937_64 random{std::random_device{}()};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id(32, '0');
    std::uint64_t bits = 0;
    for (int i = 0; i < 32; ++i) {
        if (i % 16 == 0) bits = random();
        id[static_cast<std::size_t>(i)] = kHex[bits & 15];
        bits >>= 4;
    }
    return id;
}

std::string ApiPath(const std::string& call) {
    std::string path = call;
    // "Feedback.RedPoint" becomes "feedback/redpoint". The cast to unsigned char is needed because
    // tolower is undefined for the negative values a plain char may have.
    for (char& c : path) c = c == '.' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return path;
}

// Keeps a base that ends in "/" from giving a double slash before "/api/".
std::string WithoutTrailingSlash(std::string base) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

std::string Escaped(const std::string& value) { return Engine::FormEncoding::Escape(value); }

// Stops a std::exception here and logs it with the name of the failed step; anything else thrown
// passes through.
template <class F>
void Guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[LumoCenter] ") + what + ": " + e.what());
    }
}

}  // namespace

// ---- the address ----

bool LumoCenter::AddressAllowed(std::string_view base) {
    if (base.starts_with("https://")) return base.size() > 8;
    if (!base.starts_with("http://")) return false;
    const std::string_view rest = base.substr(7);
    // The character after the host must end it: in the rest "localhost:8080" it is ':' at index 9
    // and the address passes, while "localhostile" has 'i' there and fails.
    for (std::string_view host : {"127.0.0.1", "localhost", "[::1]"})
        if (rest.starts_with(host) && (rest.size() == host.size() || rest[host.size()] == ':' || rest[host.size()] == '/'))
            return true;
    return false;
}

// The tests after the first only pick the wording, so a new rule belongs in AddressAllowed.
std::optional<std::string> LumoCenter::AddressProblem(const std::string& base) {
    if (AddressAllowed(base)) return std::nullopt;
    if (base.empty()) return std::string("no platform-service address is configured");
    if (base.starts_with("http://")) return "plain HTTP is used only with the loopback peer, not with " + base;
    return "the platform-service address is neither https nor loopback http: " + base;
}

// ---- requests ----

void LumoCenter::RequestAPI(const std::string& a, JObjectRef p, LumoReply cb) {
    // Each outcome below ends in this one wrapper, so a null callback is allowed and a
    // std::exception from the handler is logged instead of reaching the main-thread queue or the
    // HTTP manager.
    auto answer = [cb = std::move(cb)](const std::optional<std::string>& netErr, const std::optional<std::string>& err,
                                       const JTokenRef& ret) {
        if (cb) Guarded("the reply's handler failed", [&] { cb(netErr, err, ret); });
    };
    if (const auto problem = AddressProblem(BASE_URL)) {
        // Answered on the next frame, as a reply would be: callers may set state after the call.
        Engine::MainThread::Post([answer, text = *problem] { answer(text, std::nullopt, nullptr); });
        return;
    }
    JObjectRef body = JObject::New();
    body->Set("P", p ? JTokenRef(p) : JTokenRef(JObject::New()));
    std::vector<std::uint8_t> data = Engine::RawDeflate(body->ToString());
    const std::string url = WithoutTrailingSlash(BASE_URL) + "/api/" + ApiPath(a);
    Vantor::Http::HttpManager::PostData(
        url, std::move(data), {{"Content-Type", "application/json"}, {"Content-Encoding", "deflate"}},
        [answer](const std::optional<std::string>& error, Engine::WWW& www) {
            if (error) {
                answer(*error, std::nullopt, nullptr);
                return;
            }
            // Text that doesn't parse and JSON that isn't an object end alike, as a service error.
            // OnUploadReply relies on the difference, since only a transport failure makes it keep
            // the batch.
            const JTokenRef reply = JToken::OptParse(www.text(), nullptr);
            if (!reply || !reply->IsObject()) {
                answer(std::nullopt, std::string("Response format error!"), nullptr);
                return;
            }
            // Only a text counts as an error: an "E" of another kind is passed over and "P" is
            // handed on.
            const JTokenRef e = (*reply)["E"];
            if (e && e->IsString()) {
                answer(std::nullopt, e->AsString(), nullptr);
                return;
            }
            answer(std::nullopt, std::nullopt, (*reply)["P"]);
        },
        nullptr, Vantor::Http::HttpManager::DEFAUT_TIMEOUT);
}

// Without an AppConfig the values it would supply go out as empty texts.
JObjectRef LumoCenter::AccountParams(bool withPkgType) {
    JObjectRef p = JObject::New();
    p->Set("appId", AppConfig ? AppConfig->AppID() : std::string());
    if (withPkgType) p->Set("pkgType", AppConfig ? AppConfig->PkgType() : std::string());
    p->Set("udid", AppConfig ? AppConfig->UDID() : std::string());
    p->Set("uid", CurUid);
    return p;
}

// Failure, a missing result and a result that isn't a boolean all come back as false.
void LumoCenter::CheckFeedbackRedPoint(const std::string&, std::function<void(bool)> cb) {
    RequestAPI("Feedback.RedPoint", AccountParams(false),
               [cb = std::move(cb)](const std::optional<std::string>&, const std::optional<std::string>&,
                                    const JTokenRef& ret) {
                   if (cb) cb(ret && ret->IsBool() && ret->AsBool());
               });
}

// ---- addresses ----

std::string LumoCenter::CheckUpdateURL() { return BASE_URL + "/api/update/check"; }

std::string LumoCenter::FeedBackURL() {
    const std::string uid = Escaped(CurUid.value_or(""));
    if (!AppConfig) return BASE_URL + "/feedback?uid=" + uid;
    return BASE_URL + "/feedback?appId=" + Escaped(AppConfig->AppID()) + "&udid=" + Escaped(AppConfig->UDID()) +
           "&uid=" + uid;
}

std::string LumoCenter::GetShareUrl() {
    const LumoConfig* c = AppConfig.get();
    return BASE_URL + "/share?appId=" + Escaped(c ? c->AppID() : "") + "&udid=" + Escaped(c ? c->UDID() : "") +
           "&pkgType=" + Escaped(c ? c->PkgType() : "") + "&pkgVersion=" + Escaped(c ? c->PkgVersion() : "");
}

std::string LumoCenter::GetBindUrl(const std::string& quorinAppId, const std::string& quorinToken,
                                   const std::string& gameToken) {
    return BASE_URL + "/bind?appId=" + Escaped(AppConfig ? AppConfig->AppID() : "") +
           "&uid=" + Escaped(CurUid.value_or("")) + "&token=" + Escaped(gameToken) +
           "&quorinAppId=" + Escaped(quorinAppId) + "&quorinToken=" + Escaped(quorinToken);
}

// ---- time and files ----

std::int64_t LumoCenter::Now() { return Engine::Time::Now().unixMilliseconds / 1000; }

std::string LumoCenter::PathOf(const char* path) { return Engine::Application::persistentDataPath() + "/" + path; }

// ---- start, sessions, account ----

void LumoCenter::Init(std::shared_ptr<LumoConfig> config) {
    // Another data folder is another run (tests, a second player profile): its own stored state.
    const std::string folder = Engine::Application::persistentDataPath();
    // A repeated Init in the same folder keeps the state in memory. This matters on a resume, when
    // an upload may be in flight and ForgetState would drop its flag and the waiting events.
    if (!AppConfig || folder != dataFolder_) {
        ForgetState();
        dataFolder_ = folder;
        // Has to come before the session file is read below: it creates the folders, may write
        // that file from old preferences, and opens the journal that the session events go to.
        ReadValues();
    }
    // Set only now because ForgetState clears it; config is a copy of the pointer, so
    // OnApplicationPause may pass AppConfig itself.
    AppConfig = std::move(config);

    std::int64_t last = 0;
    sessionID.clear();
    sessionStart = 0;
    if (const JObjectRef session = LumoFiles::ReadObject(PathOf(PATH_SESSION))) {
        sessionID = (*session)["se"]->OptString("");
        sessionStart = (*session)["start"]->OptLong(0);
        last = (*session)["last"]->OptLong(0);
    }
    const std::int64_t now = Now();
    // Without an id, or with times that run backwards (a clock set back, for example), the old
    // session has no usable end, so the new one starts without a close event.
    if (sessionID.empty() || last < sessionStart || now < last) {
        NewSession();
    } else if (now - last > SESSION_INTERVAL) {
        // The old session is closed at the time it was last seen, not now. With last = 1000, an
        // Init at 1030 continues it, and one at 1031 logs a close at 1000 and opens a new one.
        JObjectRef close = JObject::New();
        close->Set("type", "close");
        close->Set("sid", sessionID);
        close->Set("time", last);
        AddLog(close);
        NewSession();
    }

    // Init runs again on each resume, so the object is created only when none is there.
    if (!Engine::FindObjectOfType<LumoCenter>(true)) {
        Engine::GameObject* go = Engine::GameObject::Create("LumoCenter");
        Engine::DontDestroyOnLoad(go);
        go->AddComponent<LumoCenter>();
    }
    // Raised on each Init, also when nothing was read anew, so handlers must bear repeated calls.
    OnConfigInited(Config);
}

void LumoCenter::NewSession() {
    sessionID = NewGuid();
    sessionStart = Now();
    // Last equals start here, so a process that ends before the next periodic write still leaves a
    // session that Init can continue or close.
    WriteSession(sessionStart);
    JObjectRef open = JObject::New();
    open->Set("type", "open");
    open->Set("sid", sessionID);
    open->Set("time", sessionStart);
    if (CurUid && !CurUid->empty()) open->Set("uid", *CurUid);
    AddLog(open);
}

void LumoCenter::WriteSession(std::int64_t last) {
    JObjectRef session = JObject::New();
    session->Set("se", sessionID);
    session->Set("start", sessionStart);
    session->Set("last", last);
    LumoFiles::Write(PathOf(PATH_SESSION), session->ToString());
}

void LumoCenter::SetAccount(const std::string& uid, const std::string& name) {
    // A repeated login of the same account logs nothing, even when the name differs.
    if (CurUid && *CurUid == uid) return;
    if (CurUid && !CurUid->empty()) {
        // Made before NewSession, which replaces sessionID. Changing from account a to b logs a
        // close with the old id, then open and login with the new one; a first login skips this
        // block and joins the running session.
        JObjectRef close = JObject::New();
        close->Set("type", "close");
        close->Set("sid", sessionID);
        close->Set("time", Now());
        AddLog(close);
        NewSession();
    }
    CurUid = uid;
    JObjectRef login = JObject::New();
    login->Set("type", "login");
    login->Set("time", Now());
    login->Set("sid", sessionID);
    login->Set("uid", uid);
    login->Set("name", name);
    AddLog(login);
}

// ---- stored state ----

void LumoCenter::ReadValues() {
    LumoFiles::CreateFolder(PathOf(PATH_LUMO));
    LumoFiles::CreateFolder(PathOf(PATH_LUMO_EVENT));
    // Comes after the folders, which Write doesn't create, and before the reads, because it writes
    // the files that are read below.
    UpgradeFromOldVersion();
    hbInterval = 0;
    if (const JObjectRef param = LumoFiles::ReadObject(PathOf(PATH_PARAM)))
        hbInterval = (*param)["hbInterval"]->OptInt(0);
    Config = JObject::New();
    if (LumoFiles::Exists(PathOf(PATH_CONFIG)))
        if (const JObjectRef config = LumoFiles::ReadObject(PathOf(PATH_CONFIG))) Config = config;
    // Last, so that an old log turned into an event file by the upgrade is seen as part of the
    // journal.
    OpenJournal();
}

// Moves values from the preferences into files. Each key is deleted once its value is written, so
// a later start doesn't put the old value over a newer file.
void LumoCenter::UpgradeFromOldVersion() {
    using Engine::PlayerPrefs;
    if (PlayerPrefs::HasKey(PREF_HB_INTERVAL)) {
        JObjectRef param = JObject::New();
        param->Set("hbInterval", PlayerPrefs::GetInt(PREF_HB_INTERVAL, 0));
        LumoFiles::Write(PathOf(PATH_PARAM), param->ToString());
        PlayerPrefs::DeleteKey(PREF_HB_INTERVAL);
    }
    if (PlayerPrefs::HasKey(PREF_CONFIG)) {
        LumoFiles::Write(PathOf(PATH_CONFIG), PlayerPrefs::GetString(PREF_CONFIG, ""));
        PlayerPrefs::DeleteKey(PREF_CONFIG);
    }
    // Read before the session entry below, which needs it as the time the session was last seen.
    // Absent or malformed it is 0, and the session isn't carried over.
    std::int64_t alive = 0;
    if (PlayerPrefs::HasKey(PREF_SE_ALIVE)) {
        alive = LumoFiles::ParseId(PlayerPrefs::GetString(PREF_SE_ALIVE, "")).value_or(0);
        PlayerPrefs::DeleteKey(PREF_SE_ALIVE);
    }
    if (PlayerPrefs::HasKey(PREF_SE_NOW)) {
        const std::string text = PlayerPrefs::GetString(PREF_SE_NOW, "");
        // The text is the id, a comma and the start: "ab12,1000" with alive 1040 is stored as se
        // "ab12", start 1000, last 1040.
        const std::size_t comma = text.find(',');
        if (!text.empty() && comma != std::string::npos) {
            const std::int64_t start = LumoFiles::ParseId(text.substr(comma + 1)).value_or(0);
            if (start > 0 && alive >= start) {
                JObjectRef session = JObject::New();
                session->Set("se", text.substr(0, comma));
                session->Set("start", start);
                session->Set("last", alive);
                LumoFiles::Write(PathOf(PATH_SESSION), session->ToString());
            }
        }
        PlayerPrefs::DeleteKey(PREF_SE_NOW);
    }
    if (PlayerPrefs::HasKey(PREF_SE_LOG)) {
        // The old text becomes a numbered event file of its own, uploaded like the others.
        LumoFiles::Write(GetNextLogFileName(), PlayerPrefs::GetString(PREF_SE_LOG, ""));
        PlayerPrefs::DeleteKey(PREF_SE_LOG);
    }
    PlayerPrefs::Save();
}

void LumoCenter::TakeRemoteValues(const JObjectRef& p) {
    const JTokenRef hb = (*p)["hbTime"];
    // A reply without a numeric "hbTime" gives 0, and Update then sends no heart-beats. The file
    // is rewritten only on a change, as upload replies come through here again and again.
    const int hbTime = hb && hb->IsNumber() ? hb->AsInt() : 0;
    if (hbTime != hbInterval) {
        hbInterval = hbTime;
        JObjectRef param = JObject::New();
        param->Set("hbInterval", hbInterval);
        LumoFiles::Write(PathOf(PATH_PARAM), param->ToString());
    }
    const JTokenRef config = (*p)["config"];
    // The configuration is replaced whole, not merged; without an object in the reply the old one
    // stays.
    if (config && config->IsObject()) {
        Config = config->AsObject();
        LumoFiles::Write(PathOf(PATH_CONFIG), Config->ToString());
    }
    OnConfigInited(Config);
}

// Drops the handlers besides the state. Init calls only ForgetState, so a handler added before the
// first Init still gets the configuration.
void LumoCenter::Reset() {
    OnConfigInited.Clear();
    ForgetState();
    dataFolder_.clear();
}

// Clears memory only; the files stay, and ReadValues loads them again.
void LumoCenter::ForgetState() {
    Config = JObject::New();
    AppConfig.reset();
    CurUid.reset();
    sessionID.clear();
    sessionStart = 0;
    hbInterval = 0;
    isSendingLog = false;
    pendingList = JArray::New();
    logList = JArray::New();
    curLogFile.clear();
}

// ---- the component ----

void LumoCenter::Update() {
    const float dt = Engine::Time::unscaledDeltaTime();
    // While the network is unreachable, the upload and heart-beat timers stand still and later go
    // on from where they stopped.
    if (Engine::Application::internetReachability() != Engine::NetworkReachability::NotReachable) {
        checkSendLogTimer += dt;
        if (checkSendLogTimer >= 1.0f) {
            checkSendLogTimer = 0;
            const std::int64_t now = Now();
            // lastSendLog moves only when a request went out, so a refused attempt is repeated at
            // the next check, about a second later. The test is strict: after a send at 1000 the
            // next can go out at 1006.
            if (now - lastSendLog > LOG_SEND_INTERVAL && SendLogs()) lastSendLog = now;
        }
        if (hbInterval > 0) {
            heartbeatTimer += dt;
            if (heartbeatTimer >= static_cast<float>(hbInterval)) {
                heartbeatTimer = 0;
                JObjectRef p = JObject::New();
                p->Set("sessionId", sessionID);
                RequestAPI("Report.Alive", p, nullptr);
            }
        }
    }
    // Runs without a network too. Init takes the session's end from this file after a crash, so
    // that end lags the real one by about 5 seconds at most while frames keep coming.
    setAliveTimer += dt;
    if (setAliveTimer >= 5.0f) {
        setAliveTimer = 0;
        WriteSession(Now());
    }
}

void LumoCenter::StampAlive() {
    Engine::PlayerPrefs::SetString(PREF_SE_ALIVE, std::to_string(Now()));
    Engine::PlayerPrefs::Save();
}

// A resume goes through Init, which ends the session when more than SESSION_INTERVAL seconds have
// passed since the last session write.
void LumoCenter::OnApplicationPause(bool paused) {
    if (paused)
        StampAlive();
    else
        Init(AppConfig);
}

void LumoCenter::OnApplicationQuit() { StampAlive(); }
void LumoCenter::OnDestroy() { StampAlive(); }

}  // namespace Vantor::LumoCenter

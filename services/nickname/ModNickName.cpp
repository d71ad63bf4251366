/*
 * Gives the player a first name together with a numeric id, and later sells renamings, through
 * calls queued at WebManager. GetPlayerId and ChangeNickName are the full flows; the static
 * GetPlayerID and ChangeNickname, which differ from them only in letter case, just make the server
 * call. Answers pass two gates, first the transport outcome and then the code inside the JSON
 * element. The user's SettingInfo is written only after the server has accepted, and a renaming
 * runs in the order question, diamond check, server call, payment.
 */
#include "services/nickname/ModNickName.h"

#include "client/Client.h"
#include "client/ClientEvents.h"
#include "client/records/ModItem.h"
#include "client/records/Records.h"
#include "client/records/SettingInfo.h"
#include "client/records/UserInfo.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "foundation/FoundationSeams.h"
#include "foundation/json/Json.h"
#include "client/DataDef.h"
#include "services/ServicesEvents.h"
#include "services/ServicesSeams.h"
#include "services/net/WebManager.h"

namespace GameClient {

using namespace Vantor::Data::Json;

namespace {

std::string Text(const char* key) { return Vantor::Foundation::FoundationSeams::ToLocalized(key); }

// The reply element's code and result; none when the element is not a {"code", "result"} object.
struct Reply {
    int code = -1;
    JRef<JToken> result;
};

// Parses the item's content: {"code":0,"result":57} gives code 0 and a token holding 57. A parse
// error is logged and becomes nullopt, which the callers report as Fail rather than NetworkFail,
// because the transport itself worked.
std::optional<Reply> ReadReply(const WebItem& item, const char* name) {
    if (WebManager::Ins && WebManager::Ins->isShowLog)
        Engine::Debug::Log("<color=yellow>[" + std::string(name) + "]</color>" + (item.Success ? "True" : "False") +
                           " " + std::string(ToString(item.CallBackType)) + " " + item.content);
    try {
        const JRef<JObject> reply = JObject::Parse(item.content);
        if (!reply) throw std::runtime_error("the reply is not an object");
        return Reply{(*reply)["code"]->AsInt(), (*reply)["result"]};
    } catch (const std::exception& e) {
        Engine::Debug::LogError("[" + std::string(name) + "] unreadable reply: " + e.what());
        return std::nullopt;
    }
}

// Nothing is sent here; the item leaves with the manager's next batch, so onReply usually runs
// frames later and must own whatever it captures.
void Queue(const char* action, JRef<JArray> p, std::function<void(WebItem&)> onReply) {
    WebManager::AddItem(std::make_shared<WebItem>("Activity", action, std::move(p), std::move(onReply)));
}

// Turns a std::logic_error from CurrentUser into null, so callers must test the result. Other
// exceptions pass through.
SettingInfo* Setting() {
    try {
        return CurrentUser().Setting.get();
    } catch (const std::logic_error&) {
        return nullptr;
    }
}

}  // namespace

const char* ToString(ChangeNickBackType type) {
    switch (type) {
        case ChangeNickBackType::Success: return "Success";
        case ChangeNickBackType::AlreadyExist: return "AlreadyExist";
        case ChangeNickBackType::Fail: return "Fail";
        case ChangeNickBackType::NetworkFail: return "NetworkFail";
    }
    return "Fail";
}

ModNickName* ModNickName::Current() {
    // The module slot is checked before the getter is used, so callers get null instead of asking
    // for a module that is not there.
    if (!Client::Ins || !Client::Ins->HasModule(ModuleSlot::Nickname)) return nullptr;
    return Client::Nickname<ModNickName>();
}

int ModNickName::Cost() const { return Misc<int>("NickName.Cost"); }

int ModNickName::CharacterLimit() const {
    const int language = ServicesSeams::LanguageId();
    return language == 2000 || language == 3000 ? 20 : 10;  // en_US, fr_FR
}

void ModNickName::InitData(Vantor::Data::SQLite::DbAccess& db) {
    ClientModule::InitData(db);
    // Replaces and destroys an earlier library, so a pointer taken from Lib() must not be kept
    // across InitData or ResetData.
    lib_ = std::make_unique<Vantor::NicknameLibrary>();
}

// The server reads the parameters by position: name first, then sdkUid. Code 0 with result 57
// reports Success and 57, code 20000 reports AlreadyExist and -1, and another code such as 7
// reports Fail and -1.
void ModNickName::GetPlayerID(const std::string& nickNmae, const std::string& sdkUid,
                              std::function<void(ChangeNickBackType, int)> ondone) {
    JRef<JArray> p = JArray::New();
    p->Add(nickNmae);
    p->Add(sdkUid);
    Queue("GetPlayerID", p, [ondone = std::move(ondone)](WebItem& item) {
        // Starts from the outcome of a failed transport; a delivered reply moves it to Fail, and
        // only a recognised code moves it further. Paths that set nothing therefore still report a
        // failure.
        ChangeNickBackType type = ChangeNickBackType::NetworkFail;
        int id = -1;
        if (item.CallBackType == WebCallBackType::Success) {
            type = ChangeNickBackType::Fail;
            if (const auto reply = ReadReply(item, "GetPlayerID")) {
                if (reply->code == NameTakenCode) {
                    type = ChangeNickBackType::AlreadyExist;
                } else if (reply->code == 0) {
                    // An id that is no whole number is a reply the game cannot use.
                    if (reply->result && reply->result->IsNumber()) {
                        id = reply->result->OptInt(-1);
                        type = ChangeNickBackType::Success;
                    } else {
                        Engine::Debug::LogError("[GetPlayerID] the reply holds no player id");
                    }
                }
            }
        }
        if (ondone) ondone(type, type == ChangeNickBackType::Success ? id : -1);
    });
}

void ModNickName::ChangeNickname(int playerID, const std::string& nickNmae, OnDone ondone) {
    JRef<JArray> p = JArray::New();
    p->Add(playerID);
    p->Add(nickNmae);
    Queue("ChangeNickname", p, [ondone = std::move(ondone)](WebItem& item) {
        ChangeNickBackType type = ChangeNickBackType::NetworkFail;
        if (item.CallBackType == WebCallBackType::Success) {
            const auto reply = ReadReply(item, "ChangeNickname");
            // A taken name has no case of its own here: NameTakenCode ends as Fail like other
            // nonzero codes, and so does an unreadable reply.
            type = reply && reply->code == 0 ? ChangeNickBackType::Success : ChangeNickBackType::Fail;
        }
        if (ondone) ondone(type);
    });
}

void ModNickName::GetPlayerId(const std::string& name, OnDone onDone) {
    const std::string sdkUid = Engine::PlayerPrefs::GetString(std::string(DataDef::UidSaveKey), "");
    // name is captured by copy, because the caller's string may be gone when the reply arrives.
    GetPlayerID(name, sdkUid, [name, onDone = std::move(onDone)](ChangeNickBackType type, int id) {
        if (type == ChangeNickBackType::Success)
            if (SettingInfo* setting = Setting()) {
                // Id, name and flag are written before onDone runs, so it can already read the new
                // values. Without a current user the save is skipped and onDone still gets
                // Success.
                setting->SetUserId(id);
                setting->SetNickname(name);
                setting->SetIsChangeName(true);
            }
        if (onDone) onDone(type);
    });
}

void ModNickName::ChangeNickName(const std::string& name, OnDone onDone) {
    ConfirmQuestion question;
    question.Title = Text("GAMECLIENT_MODNICKNAME_CHANGENICKNAME");
    question.Content = Text("GAMECLIENT_MODNICKNAME_CHANGENICKNAME_1") + std::to_string(Cost()) +
                       Text("GAMECLIENT_MODNICKNAME_CHANGENICKNAME_2");
    question.ConfirmText = Text("GAMECLIENT_MODCHAMPIONSHIP_UPLOADRESULT_2");
    question.CancelText = Text("GAMECLIENT_MODCHAMPIONSHIP_UPLOADRESULT_3");
    Engine::Ref<ModNickName> self(this);
    // The answer may come after this module is gone, hence the test of get(); in that case neither
    // Rename nor onDone runs.
    question.Confirm = [self, name, onDone = std::move(onDone)] {
        if (ModNickName* m = self.get()) m->Rename(name, onDone);
    };
    ServicesEvents::ConfirmAsked(question);
}

void ModNickName::Rename(const std::string& name, OnDone onDone) {
    // Read once and captured by the reply handler, so the amount checked here is also the amount
    // charged later.
    const int cost = Cost();
    ModItem* items = Client::Ins && Client::Ins->HasModule(ModuleSlot::Item) ? Client::Item() : nullptr;
    const std::shared_ptr<ItemInfo> diamonds = items ? items->Diamond() : nullptr;
    // A missing item module or diamond entry counts as too few, even at a cost of 0. With a cost
    // of 100, 99 diamonds are refused and 100 pass.
    if (!diamonds || diamonds->Amount() < cost) {
        ClientEvents::PublishNotice(Text("GAMECLIENT_MODNICKNAME_CHANGENICKNAME_3"));
        // The shop on its diamond supply goes here (ModIAP::ShowShopBoardForSupply with the diamond's
        // item id) once the in-app payment module is built.
        Engine::Debug::Log("[ModNickName] too few diamonds for a new name; the diamond shop is not built yet");
        return;
    }
    // Raised only after the diamond check, so the early return above leaves no Asking without its
    // Answered.
    ServicesEvents::Asking();
    SettingInfo* setting = Setting();
    // Without a current user the call goes out with player id 0.
    ChangeNickname(setting ? setting->UserId() : 0, name, [name, cost, onDone = std::move(onDone)](ChangeNickBackType type) {
        // Comes first and for every outcome, so the waiting state ends on failures too and before
        // onDone runs.
        ServicesEvents::Answered();
        if (type == ChangeNickBackType::Success) {
            if (SettingInfo* s = Setting()) {
                s->SetNickname(name);
                s->SetIsChangeName(true);
            }
            // Spent after the answer: the name is the player's now even when the diamonds went
            // elsewhere while the server answered.
            ModItem* items = Client::Ins && Client::Ins->HasModule(ModuleSlot::Item) ? Client::Item() : nullptr;
            // The item module is looked up again because the earlier pointer dates from before the
            // server call. A cost of 0 skips the payment. When the payment fails the new name
            // stays, the error is logged and onDone still gets Success.
            if (cost > 0 && !(items && items->Diamond()->ChangeAmount(-cost)))
                Engine::Debug::LogError("[ModNickName] renamed, but the " + std::to_string(cost) +
                                        " diamonds it costs were spent meanwhile");
        }
        if (onDone) onDone(type);
    });
}

}  // namespace GameClient

/*
 * Runs the account's small dialogs for naming the player, redeeming a gift code, entering an
 * invitation code and showing a QR code. A button handler reads its input field, refuses what can
 * be judged locally, and passes the rest to the nickname module or the server interface with a
 * callback. That callback shows the outcome and, on success, steps the menu layer back. Because
 * answers can come later, the naming and gift-code handlers hold a reference to their dialog and
 * test it before using it. Boards open through ModMenu, and without one the Show functions return
 * null.
 */
#include "screens/menus/account/AccountDialogs.h"

#include <charconv>

#include "client/Client.h"
#include "client/ModConfig.h"
#include "client/ModWords.h"
#include "client/records/ModItem.h"
#include "client/records/ModUser.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/QRCode.h"
#include "foundation/security/CipherCore.h"
#include "screens/menus/account/MenuText.h"
#include "services/login/ModLogin.h"
#include "services/net/Interface.h"
#include "ui/UIEvents.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"

namespace GameUI {

using namespace Vantor::Data::Json;
using GameClient::Client;

using MenuText::Setting;
using MenuText::TextOf;

namespace {

// The index 1 picks the board out of the overlay's path list: 0 is the dark background, 1 is the
// dialog itself. A new entry put before the path would need a new index.
template <class T>
T* Open(const char* path) {
    ModMenu* menu = ModMenu::Ins();
    if (!menu) return nullptr;
    return menu->BoardOf<T>(menu->Overlay({"UI/Dialog/DialogBlackBG", path}, ""), 1);
}

void Back(bool destroy = false) {
    if (ModMenu* menu = ModMenu::Ins()) menu->Back(destroy);
}

// An element of a reply pair as the server may send it: a number or a text of one.
std::optional<long long> Integer(const JRef<JToken>& token) {
    // The whole text must be one integer: "12" gives 12, while "12a", "1.5", an empty text or a
    // number too big for long long gives nothing.
    if (!token || !token->IsValid()) return std::nullopt;
    const std::string text = token->IsString() ? token->AsString() : token->ToString();
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// ---- naming ----

std::string ChangeNickNameDialog::Trim(const std::string& text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    // A text of blanks alone has no first position, and substr would throw on npos. Otherwise "
    // Bob " has first 1 and last 3, so 3 characters are kept; blanks inside the name stay.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

ChangeNickNameDialog* ChangeNickNameDialog::Show() {
    ModMenu* menu = ModMenu::Ins();
    if (!menu) return nullptr;
    // The dialog is again at index 1; the back strip comes after it, so it does not shift the
    // index.
    return menu->BoardOf<ChangeNickNameDialog>(
        menu->Overlay({"UI/Dialog/DialogBlackBG", UIPrefabPath, "UI/Board/Common/TopBoardBack"}, ""), 1);
}

void ChangeNickNameDialog::Awake() {
    if (GameClient::ModNickName* nick = GameClient::ModNickName::Current(); nick && Input)
        Input->characterLimit = nick->CharacterLimit();
}

void ChangeNickNameDialog::OnUISpawned() {
    UIStackBehaviour::OnUISpawned();
    if (!Input) return;
    GameClient::SettingInfo* setting = Setting();
    GameClient::ModUser* user = Client::Ins ? Client::User() : nullptr;
    const std::string name = setting ? setting->Nickname() : std::string();
    // A player who still has the initial name gets an empty field, since CheckNickName would
    // refuse that name anyway.
    Input->SetText(user && name == user->InitNickName() ? std::string() : name);
}

void ChangeNickNameDialog::OnBtnRandomClick() {
    GameClient::ModNickName* nick = GameClient::ModNickName::Current();
    if (nick && nick->Lib() && Input) Input->SetText(nick->Lib()->Random());
}

void ChangeNickNameDialog::OnBtnCloseClick() { Back(); }

void ChangeNickNameDialog::OnBtnOKClick() {
    Engine::Ref<ChangeNickNameDialog> self(this);
    // The dialog closes on Success alone; after any other result it stays open, so the player can
    // correct the name.
    CheckNickName(TextOf(Input), [self](ChangeNickBackType result) {
        if (result == ChangeNickBackType::Success && self) Back();
    });
}

void ChangeNickNameDialog::CheckNickName(const std::string& typed, std::function<void(ChangeNickBackType)> callback) {
    // The local refusals below show their own tip and then call done directly. Going through
    // answer instead would show a second tip.
    auto done = [callback](ChangeNickBackType result) {
        if (callback) callback(result);
    };
    const std::string name = Trim(typed);
    if (name.empty()) {
        MenuText::Tip("GAMEUI_CHANGENICKNAMEDIALOG_ONBTNOKCLICK");
        done(ChangeNickBackType::Fail);
        return;
    }
    GameClient::ModUser* user = Client::Ins ? Client::User() : nullptr;
    // The initial name is refused here as already taken, without asking the server.
    if (user && name == user->InitNickName()) {
        MenuText::Tip("GAMEUI_CHANGENICKNAMEDIALOG_ONBTNOKCLICK_5");
        done(ChangeNickBackType::AlreadyExist);
        return;
    }
    if (GameClient::ModWords* words = Client::Ins ? Client::Words() : nullptr) {
        bool forbidden = false;
        // Only the flag counts: what Filter returns is dropped, and a name with a forbidden word
        // is refused, not masked.
        words->Filter(name, forbidden);
        if (forbidden) {
            MenuText::Tip("GAMEUI_CHANGENICKNAMEDIALOG_ONBTNOKCLICK_1");
            done(ChangeNickBackType::Fail);
            return;
        }
    }
    GameClient::ModNickName* nick = GameClient::ModNickName::Current();
    if (!nick) {
        Engine::Debug::LogError("[ChangeNickNameDialog] no nickname module to name the player");
        done(ChangeNickBackType::Fail);
        return;
    }
    // Shared by both server roads, so a result gives the same tip whether the player is named or
    // renamed. The tip comes before the caller's callback.
    auto answer = [done](ChangeNickBackType result) {
        switch (result) {
            case ChangeNickBackType::NetworkFail: MenuText::Tip("GAMEUI_MAINMENUBOARD_ONBTNNETMATCHCLICK_3"); break;
            case ChangeNickBackType::Fail: MenuText::Tip("GAMEUI_CHANGENICKNAMEDIALOG_ONBTNOKCLICK_3"); break;
            case ChangeNickBackType::AlreadyExist: MenuText::Tip("GAMEUI_CHANGENICKNAMEDIALOG_ONBTNOKCLICK_5"); break;
            case ChangeNickBackType::Success: break;
        }
        done(result);
    };
    GameClient::SettingInfo* setting = Setting();
    // No settings or a user id of -1 means the player has no id yet, so the name goes out with the
    // request for one. Any other id takes the renaming road, which shows no wait from here.
    if (!setting || setting->UserId() == -1) {
        MenuText::Wait("GAMEUI_CHANGENICKNAMEDIALOG_ONBTNOKCLICK_4");
        nick->GetPlayerId(name, [answer](ChangeNickBackType result) {
            // The wait ends before answer runs, whatever the result.
            MenuText::EndWait();
            answer(result);
        });
        return;
    }
    nick->ChangeNickName(name, answer);
}

// ---- gift codes ----

RedeemCodeDialog* RedeemCodeDialog::Show() { return Open<RedeemCodeDialog>(UIPrefabPath); }

// Clears the last code and message each time the dialog is spawned.
void RedeemCodeDialog::OnUISpawned() {
    UIStackBehaviour::OnUISpawned();
    if (Input) Input->SetText("");
    MenuText::SetText(Tip.get(), "");
}

void RedeemCodeDialog::OnBtnCloseClick() { Back(); }

const char* RedeemCodeDialog::ResultKey(int result) {
    // -1 stands for a failed call and 0 for success; codes without a case of their own share the
    // default text.
    switch (result) {
        case -1: return "REDEEMCODEDIALOG_ONBTNOKCLICK_2";
        case 0: return "REDEEMCODEDIALOG_ONBTNOKCLICK_3";
        case 10001: return "REDEEMCODEDIALOG_ONBTNOKCLICK_4";
        default: return "REDEEMCODEDIALOG_ONBTNOKCLICK_5";
    }
}

void RedeemCodeDialog::OnBtnOKClick() {
    MenuText::SetText(Tip.get(), "");
    const std::string code = TextOf(Input);
    if (code.empty()) {
        MenuText::SetText(Tip.get(), LocalizedUtil::ToLocalized("REDEEMCODEDIALOG_ONBTNOKCLICK"));
        return;
    }
    MenuText::Wait("REDEEMCODEDIALOG_ONBTNOKCLICK_1");
    Engine::Ref<RedeemCodeDialog> self(this);
    GetChangeReward(code, [self](int result) {
        // The wait must end even when the dialog is gone; only the message needs the dialog.
        MenuText::EndWait();
        if (RedeemCodeDialog* dialog = self.get()) MenuText::SetText(dialog->Tip.get(), LocalizedUtil::ToLocalized(ResultKey(result)));
    });
}

// One bad entry costs only itself: [[7,2],["8","3"],[9,0]] gives 2 of item 7 and 3 of item 8 if
// the game data has both, and the last pair is dropped for its amount. A reply that is no array
// gives an empty list.
GameClient::RewardList RedeemCodeDialog::ReadRewards(const JRef<JToken>& result) {
    GameClient::RewardList rewards;
    if (!result || !result->IsArray()) {
        Engine::Debug::LogWarning("[RedeemCodeDialog] the reply's result is not a list of items");
        return rewards;
    }
    const JRef<JArray> pairs = result->AsArray();
    for (int i = 0; i < pairs->Count(); ++i) {
        const JRef<JToken> pair = (*pairs)[i];
        const bool isPair = pair && pair->IsArray() && pair->AsArray()->Count() >= 2;
        const auto id = isPair ? Integer((*pair)[0]) : std::nullopt;
        const auto amount = isPair ? Integer((*pair)[1]) : std::nullopt;
        // The range is checked before the casts to int below; an amount of 3000000000 fits long
        // long but not int, and is left out.
        if (!id || !amount || *amount < 1 || *amount > INT32_MAX || *id > INT32_MAX || *id < INT32_MIN) {
            Engine::Debug::LogWarning("[RedeemCodeDialog] a reward pair left out: " + (pair ? pair->ToString() : "null"));
            continue;
        }
        GameClient::RewardItemInfo item(static_cast<int>(*id), static_cast<int>(*amount));
        if (!item.Data) {
            Engine::Debug::LogWarning("[RedeemCodeDialog] no item " + std::to_string(*id) + " in the game data; left out");
            continue;
        }
        rewards.push_back(std::move(item));
    }
    return rewards;
}

void RedeemCodeDialog::GetChangeReward(const std::string& code, std::function<void(int)> callback) {
    GameClient::Interface::UseConvert(code, [callback](int result, JRef<JToken> items) {
        if (result == 0) {
            const GameClient::RewardList rewards = ReadRewards(items);
            // Heroes and bikes the player has already arrive as what they cost.
            if (GameClient::ModItem* item = Client::Ins ? Client::Item() : nullptr) item->GetRewards(rewards, true);
            // This dialog is left before the event goes out, because the event's subscriber opens
            // the reward dialog; stepping back afterwards would act on that one.
            Back();
            VantorUI::UIEvents::RewardsGranted(rewards);
        }
        if (callback) callback(result);
    });
}

// ---- invitation codes ----

InputInviteCodeDialog* InputInviteCodeDialog::Show() { return Open<InputInviteCodeDialog>(UIPrefabPath); }

void InputInviteCodeDialog::OnBtnCloseClick() { Back(); }

void InputInviteCodeDialog::OnBtnOKClick() {
    const std::string code = TextOf(Input);
    if (code.empty()) return;
    MenuText::Wait("WaittingTip_Text");
    Engine::Debug::Log("验证邀请码");
    // Two separate failures: answered is false when no reply came, while a nonzero result is a
    // reply that refuses the code. Both leave the dialog open.
    GameClient::Interface::CheckInviteCode(code, [](bool answered, int result) {
        MenuText::EndWait();
        if (!answered) {
            MenuText::Tip("GAMECLIENT_MODCHAMPIONSHIP_UPLOADRESULT");
            return;
        }
        if (result != 0) {
            MenuText::Tip("GAMEUI_INPUTINVITECODEDIALOG_TEST");
            return;
        }
        // The flag is set only once the server has accepted the code, and saved at once so that it
        // outlasts the session.
        Engine::PlayerPrefs::SetInt(InvitedKey, 1);
        Engine::PlayerPrefs::Save();
        Back(true);
    });
}

// ---- QR codes ----

void QRCodeDialog::ShowCode(const std::string& text) {
    text_ = text;
    // The dialog owns the texture and the image gets a bare pointer. Assigning here frees the
    // previous texture, so the image must be given the new one straight after.
    texture_ = Engine::QRCode::Texture(text);
    if (QRCode) QRCode->SetTexture(texture_.get());
}

void QRCodeDialog::OnBtnCloseClick() { Back(); }

std::string InvitePhoneDialog::PhoneLink() {
    GameClient::ModConfig* config = Client::Ins ? Client::Config() : nullptr;
    GameClient::ModLogin* login = Client::Ins ? Client::Login() : nullptr;
    std::string link = config ? config->PhoneURL : std::string();
    const std::string account = login ? login->Account() : std::string();
    const std::string encoded = Vantor::Security::Base64::Encode(Vantor::Security::ToBytes(account));
    // Only the first {0} is replaced, 3 characters long: with the account abc, "a={0}" becomes
    // "a=YWJj". A link without the mark stays as configured.
    if (const size_t at = link.find("{0}"); at != std::string::npos) link.replace(at, 3, encoded);
    return link;
}

QRCodeDialog* InvitePhoneDialog::Show() {
    QRCodeDialog* dialog = Open<QRCodeDialog>(UIPrefabPath);
    // The link is built at each opening, so the code follows the account logged in now.
    if (dialog) dialog->ShowCode(PhoneLink());
    return dialog;
}

}  // namespace GameUI

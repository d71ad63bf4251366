#pragma once
// The small dialogs of the account that talk to the game server or show a code: naming (the first
// name and renaming), a gift code turned into items, an invitation code, and the phone invitation
// (a QR code of a link carrying the account, to open on a phone).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/records/Items.h"
#include "engine/core/Fields.h"
#include "engine/render/Texture.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "services/nickname/ModNickName.h"
#include "ui/stack/UIStack.h"

namespace GameUI {

using GameClient::ChangeNickBackType;

class ChangeNickNameDialog : public VantorUI::UIStackBehaviour {
    VANTOR_COMPONENT(ChangeNickNameDialog, VantorUI::UIStackBehaviour, "GameUI.ChangeNickNameDialog")
public:
    static constexpr const char* UIPrefabPath = "UI/Dialog/ChangeNickNameDialog/ChangeNickNameDialog";
    Engine::Ref<Engine::InputField> Input;

    static ChangeNickNameDialog* Show();
    // The name trimmed and checked (empty, the initial name, a forbidden word), then the first
    // naming or the paid renaming; `callback` gets the result (not when the renaming is declined or
    // unaffordable: the nickname module says so).
    static void CheckNickName(const std::string& name, std::function<void(ChangeNickBackType)> callback);
    // Spaces, tabs and line breaks off both ends.
    static std::string Trim(const std::string& text);

    void Awake() override;
    void OnUISpawned() override;
    void OnBtnRandomClick();
    void OnBtnCloseClick();
    void OnBtnOKClick();
    static void Reflect(Engine::TypeBuilder<ChangeNickNameDialog>& t) {
        t.Field("Input", &ChangeNickNameDialog::Input)
            .Method("OnBtnRandomClick", &ChangeNickNameDialog::OnBtnRandomClick)
            .Method("OnBtnCloseClick", &ChangeNickNameDialog::OnBtnCloseClick)
            .Method("OnBtnOKClick", &ChangeNickNameDialog::OnBtnOKClick);
    }
};

class RedeemCodeDialog : public VantorUI::UIStackBehaviour {
    VANTOR_COMPONENT(RedeemCodeDialog, VantorUI::UIStackBehaviour, "GameUI.RedeemCodeDialog")
public:
    static constexpr const char* UIPrefabPath = "UI/Dialog/RedeemCodeDialog";
    Engine::Ref<Engine::InputField> Input;
    Engine::Ref<Engine::Text> Tip;

    static RedeemCodeDialog* Show();
    // Sends the code; `callback` gets -1 when the call failed, else the reply's code. On 0 the
    // reply's items are granted and the reward dialog lists them.
    static void GetChangeReward(const std::string& code, std::function<void(int)> callback);
    // The reply's [item id, amount] pairs: each element read as text and parsed as an integer; a
    // pair of an id the game data lacks, or of an amount below 1, is left out (logged).
    static GameClient::RewardList ReadRewards(const Vantor::Data::Json::JRef<Vantor::Data::Json::JToken>& result);
    // The text key that tells the player a result.
    static const char* ResultKey(int result);

    void OnUISpawned() override;
    void OnBtnOKClick();
    void OnBtnCloseClick();
    static void Reflect(Engine::TypeBuilder<RedeemCodeDialog>& t) {
        t.Field("Input", &RedeemCodeDialog::Input)
            .Field("Tip", &RedeemCodeDialog::Tip)
            .Method("OnBtnOKClick", &RedeemCodeDialog::OnBtnOKClick)
            .Method("OnBtnCloseClick", &RedeemCodeDialog::OnBtnCloseClick);
    }
};

class InputInviteCodeDialog : public VantorUI::UIStackBehaviour {
    VANTOR_COMPONENT(InputInviteCodeDialog, VantorUI::UIStackBehaviour, "GameUI.InputInviteCodeDialog")
public:
    static constexpr const char* UIPrefabPath = "UI/Dialog/InputInviteCodeDialog";
    static constexpr const char* InvitedKey = "AlreadyInvited";
    Engine::Ref<Engine::InputField> Input;

    static InputInviteCodeDialog* Show();
    void OnBtnOKClick();
    void OnBtnCloseClick();
    static void Reflect(Engine::TypeBuilder<InputInviteCodeDialog>& t) {
        t.Field("Input", &InputInviteCodeDialog::Input)
            .Method("OnBtnOKClick", &InputInviteCodeDialog::OnBtnOKClick)
            .Method("OnBtnCloseClick", &InputInviteCodeDialog::OnBtnCloseClick);
    }
};

// A dialog that shows one QR code in its image; the code's texture lives as long as the dialog.
class QRCodeDialog : public VantorUI::UIStackBehaviour {
    VANTOR_COMPONENT(QRCodeDialog, VantorUI::UIStackBehaviour, "GameUI.QRCodeDialog")
public:
    Engine::Ref<Engine::RawImage> QRCode;
    // What the code shown now carries.
    const std::string& Text() const { return text_; }
    void ShowCode(const std::string& text);
    void OnBtnCloseClick();
    static void Reflect(Engine::TypeBuilder<QRCodeDialog>& t) {
        t.Field("QRCode", &QRCodeDialog::QRCode).Method("OnBtnCloseClick", &QRCodeDialog::OnBtnCloseClick);
    }

private:
    std::string text_;
    std::unique_ptr<Engine::Texture2D> texture_;
};

struct InvitePhoneDialog {
    static constexpr const char* UIPrefabPath = "UI/Dialog/InvitePhoneDialog";
    // The configured phone link with the account of this moment in Base64 (anyone can read it back).
    static std::string PhoneLink();
    static QRCodeDialog* Show();
};

}  // namespace GameUI

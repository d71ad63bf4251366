// Naming, gift codes, invitation codes and the phone invitation against the local game server.
#include "AccountFixture.h"
#include "client/ModConfig.h"
#include "client/records/ModHero.h"
#include "client/records/ModItem.h"
#include "client/records/SettingInfo.h"
#include "engine/core/Log.h"
#include "foundation/json/Json.h"
#include "screens/menus/account/AccountDialogs.h"
#include "tests/engine/platform/QRDecode.h"

#include <optional>

namespace MenuTests {
namespace {

using namespace Vantor::Data::Json;

class AccountDialogsTest : public AccountFixture {
protected:
    static int Coins() { return Client::Item()->Coin()->Amount(); }
    // The reference turns false once its dialog is destroyed; the placeholder text then shows up
    // in the failed expectation.
    static std::string TipOf(const Engine::Ref<RedeemCodeDialog>& dialog) {
        return dialog && dialog->Tip ? dialog->Tip->text() : "(no dialog)";
    }
};

TEST_F(AccountDialogsTest, ANameIsTrimmedAndTheFirstNamingAsksTheServerForAPlayerId) {
    ASSERT_NE(ChangeNickNameDialog::Show(), nullptr);
    Engine::Runtime::RunFrame();
    const std::string dialog = "ChangeNickNameDialog/";
    EXPECT_EQ(TopGroupItems(), (std::vector<std::string>{"DialogBlackBG", "ChangeNickNameDialog", "TopBoardBack"}));
    EXPECT_EQ(Field(dialog + "Input")->characterLimit, 20);  // English
    EXPECT_EQ(Field(dialog + "Input")->text(), "") << "the initial nickname is not offered";

    // Empty until the callback runs, which tells a missing answer from a result; it is cleared
    // before each further check.
    std::optional<ChangeNickBackType> got;
    // Spaces alone trim to nothing. The answer is there as soon as the call returns, with no
    // server frames run.
    ChangeNickNameDialog::CheckNickName("   ", [&](ChangeNickBackType r) { got = r; });
    EXPECT_EQ(got, ChangeNickBackType::Fail);
    EXPECT_EQ(Toast(), Text("GAMEUI_CHANGENICKNAMEDIALOG_ONBTNOKCLICK"));

    got.reset();
    // The fixture's word list holds "admin", and a name is refused when it merely contains such a
    // word.
    ChangeNickNameDialog::CheckNickName("the admin", [&](ChangeNickBackType r) { got = r; });
    EXPECT_EQ(got, ChangeNickBackType::Fail);
    EXPECT_EQ(Toast(), Text("GAMEUI_CHANGENICKNAMEDIALOG_ONBTNOKCLICK_1"));

    link.server.SetPlayerName(42, "Taken");
    got.reset();
    // The server knows the name without the spaces, so it is found taken only if the name is
    // trimmed before it is sent. This answer has to be waited for.
    ChangeNickNameDialog::CheckNickName(" Taken ", [&](ChangeNickBackType r) { got = r; });
    link.RunUntil([&] { return got.has_value(); });
    EXPECT_EQ(got, ChangeNickBackType::AlreadyExist);
    EXPECT_EQ(Toast(), Text("GAMEUI_CHANGENICKNAMEDIALOG_ONBTNOKCLICK_5"));

    // -1 means the player has no id yet; naming the player is what makes the client ask for one.
    ASSERT_EQ(User().Setting->UserId(), -1);
    Field(dialog + "Input")->SetText("  Ace Rider ");
    ASSERT_TRUE(Click(dialog + "BtnOK"));
    link.RunUntil([&] { return User().Setting->UserId() != -1; });
    // The id arrives before the dialog has finished, so two more frames let the nickname be stored
    // and the dialog close.
    link.RunFrames(2);
    EXPECT_EQ(User().Setting->Nickname(), "Ace Rider");
    // Tabs, spaces and line breaks go from both ends, while the space inside the name stays.
    EXPECT_EQ(ChangeNickNameDialog::Trim("\t a b \n"), "a b");
    EXPECT_NE(TopGroupItems(), (std::vector<std::string>{"DialogBlackBG", "ChangeNickNameDialog", "TopBoardBack"}))
        << "closed on success";
}

TEST_F(AccountDialogsTest, AGiftCodeGrantsItsItemsOnceAndAnOwnedHeroArrivesAsItsCost) {
    // The reward below depends on this: only a hero already owned is paid out as coins.
    ASSERT_TRUE(Client::Hero()->IsAlreadyHave(3001));
    // The owned hero (costs 1000 coins), 50 coins as text, an id the game lacks, an amount of 0.
    link.server.AddGiftCode("GIFT2026", R"([[3001,1],["1001","50"],[999999,5],[1002,0]])");
    Engine::Ref<RedeemCodeDialog> redeem(RedeemCodeDialog::Show());
    ASSERT_TRUE(redeem);
    Engine::Runtime::RunFrame();
    const std::string dialog = "RedeemCodeDialog/";

    ASSERT_TRUE(Click(dialog + "BtnOK"));  // an empty field sends nothing
    EXPECT_EQ(TipOf(redeem), Text("REDEEMCODEDIALOG_ONBTNOKCLICK"));
    // A few frames give a call sent by mistake time to reach the server before the calls are
    // counted.
    link.RunFrames(5);
    EXPECT_EQ(Calls("Convert", "UseConvert"), 0);

    const int before = Coins();
    Field(dialog + "Input")->SetText("GIFT2026");
    ASSERT_TRUE(Click(dialog + "BtnOK"));
    link.RunUntil([&] { return !granted.empty(); });
    // 1000 for the owned hero and 50 from the pair written as text; the other two pairs add
    // nothing.
    EXPECT_EQ(Coins(), before + 1000 + 50);
    ASSERT_EQ(granted.size(), 1u);
    ASSERT_EQ(granted[0].size(), 2u) << "the unknown id and the amount of 0 are left out";
    // The announced reward still names the hero, although it was paid in coins.
    EXPECT_EQ(granted[0][0].Data->ID, 3001);
    EXPECT_EQ(TipOf(redeem), Text("REDEEMCODEDIALOG_ONBTNOKCLICK_3"));
    EXPECT_NE(TopGroupItems(), (std::vector<std::string>{"DialogBlackBG", "RedeemCodeDialog"})) << "the dialog went back";

    // Used, unknown, and no server at all; nothing more is granted.
    const struct { const char* code; bool serverUp; const char* key; } cases[] = {
        {"GIFT2026", true, "REDEEMCODEDIALOG_ONBTNOKCLICK_4"},
        {"NOSUCH", true, "REDEEMCODEDIALOG_ONBTNOKCLICK_5"},
        {"GIFT2026", false, "REDEEMCODEDIALOG_ONBTNOKCLICK_2"},
    };
    // The case without a server must come last, because the server is stopped and not started
    // again. These calls go past the dialog, and ResultKey turns each result into the key of its
    // tip.
    for (const auto& c : cases) {
        if (!c.serverUp) link.server.Stop();
        std::optional<int> result;
        RedeemCodeDialog::GetChangeReward(c.code, [&](int r) { result = r; });
        link.RunUntil([&] { return result.has_value(); });
        EXPECT_STREQ(RedeemCodeDialog::ResultKey(*result), c.key) << c.code;
    }
    EXPECT_EQ(Coins(), before + 1050);
    EXPECT_EQ(granted.size(), 1u);
}

// The replies are an object instead of a list, a pair without an amount, an id that is not a
// number, a negative amount, an amount above the 32-bit limit of 2147483647, and a null beside a
// fractional amount.
TEST(RedeemRewards, ARewardPairIsAnIdAndAPositiveAmountOrIsLeftOut) {
    Engine::Debug::SetConsoleEnabled(false);
    // Without game data every id is unknown: only the shape and the amount are checked here.
    for (const char* reply : {R"({"a":1})", R"([[1001]])", R"([["x",1]])", R"([[1001,-1]])", R"([[1001,3000000000]])",
                              R"([null,[1001,"1.5"]])"})
        EXPECT_TRUE(RedeemCodeDialog::ReadRewards(JToken::Parse(reply)).empty()) << reply;
    Engine::Debug::SetConsoleEnabled(true);
}

TEST_F(AccountDialogsTest, AnInvitationCodeIsRememberedOnceTheServerAcceptsIt) {
    link.server.AddInviteCode("FRIEND1");
    // Held as a reference that turns false when the dialog is destroyed, which the last check
    // relies on; a plain pointer could not show it.
    Engine::Ref<InputInviteCodeDialog> invite(InputInviteCodeDialog::Show());
    ASSERT_TRUE(invite);
    Engine::Runtime::RunFrame();
    const std::string dialog = "InputInviteCodeDialog/";
    // The field is still empty, so the click must not reach the server.
    ASSERT_TRUE(Click(dialog + "BtnOK"));
    link.RunFrames(5);
    EXPECT_EQ(Calls("Invite", "CheckInviteCode"), 0);

    Field(dialog + "Input")->SetText("WRONG");
    ASSERT_TRUE(Click(dialog + "BtnOK"));
    // The refusal is recognised by its tip, so the stored flag is read only after the server has
    // answered.
    link.RunUntil([&] { return Toast() == Text("GAMEUI_INPUTINVITECODEDIALOG_TEST"); });
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(InputInviteCodeDialog::InvitedKey, 0), 0);

    Field(dialog + "Input")->SetText("FRIEND1");
    ASSERT_TRUE(Click(dialog + "BtnOK"));
    // The flag is stored first; the two frames after it let the dialog close and be destroyed.
    link.RunUntil([&] { return Engine::PlayerPrefs::GetInt(InputInviteCodeDialog::InvitedKey, 0) == 1; });
    link.RunFrames(2);
    EXPECT_NE(TopGroupItems(), (std::vector<std::string>{"DialogBlackBG", "InputInviteCodeDialog"}));
    EXPECT_FALSE(invite) << "destroyed, not kept for reuse";
}

TEST_F(AccountDialogsTest, ThePhoneCodeCarriesTheAccountOfTheMomentInBase64) {
    Client::Config()->PhoneURL = "https://vantor.example/bind?u={0}&app=v";
    Client::Login()->SetAccount("alice1");
    QRCodeDialog* dialog = InvitePhoneDialog::Show();
    ASSERT_NE(dialog, nullptr);
    // The account replaces {0} in Base64: the six bytes of "alice1" become the eight characters
    // YWxpY2Ux, with no padding.
    EXPECT_EQ(dialog->Text(), "https://vantor.example/bind?u=YWxpY2Ux&app=v");
    ASSERT_NE(dialog->QRCode->texture(), nullptr);
    EXPECT_GT(dialog->QRCode->texture()->width, 0);
    ASSERT_TRUE(Click("InvitePhoneDialog/BtnClose"));

    Client::Login()->SetAccount("bob222");  // another account logged in
    // Showing the dialog again must build the address anew, or it would still carry the first
    // account.
    dialog = InvitePhoneDialog::Show();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Text(), "https://vantor.example/bind?u=Ym9iMjIy&app=v");
    // What a phone reads from the picture shown.
    auto* shown = dynamic_cast<Engine::Texture2D*>(dialog->QRCode->texture());
    ASSERT_NE(shown, nullptr);
    // Reading the code back from the picture shows that the image changed with the account too,
    // not only the text.
    EXPECT_EQ(EngineTest::DecodeQR(EngineTest::ModulesOfTexture(*shown, 8)), dialog->Text());
    // The configured address keeps its {0}; if the first account were written into it, no later
    // one could take its place.
    EXPECT_EQ(Client::Config()->PhoneURL, "https://vantor.example/bind?u={0}&app=v");
}

}  // namespace
}  // namespace MenuTests

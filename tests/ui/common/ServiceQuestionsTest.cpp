// What the UI puts up for the services: a question to the player as the shared two-button dialog,
// and random names drawn from the word list of the current language.
#include "engine/ui/EventSystem.h"
#include "services/ServicesEvents.h"
#include "tests/ui/UIFixture.h"
#include "ui/common/Dialogs.h"
#include "ui/common/NickNameTester.h"
#include "ui/layers/Layers.h"

using namespace GameUI;

namespace {

class ServiceQuestionsTest : public UITest {};

TEST_F(ServiceQuestionsTest, AQuestionIsTheTwoButtonDialogAndOnlyAgreeingGoesOn) {
    UIWiring::Install();  // a second time: still one dialog per question
    int agreed = 0;
    const GameClient::ConfirmQuestion question{"Rename", "It costs 20.", "OK", "Cancel", [&] { ++agreed; }};
    GameClient::ServicesEvents::ConfirmAsked(question);
    ASSERT_EQ(ModMenu::Ins()->Pages().size(), 1u);
    const std::string dialog = "UI/Modules/Menu/Group/CommonDialog(Clone)/";
    auto* d = Engine::GameObject::Find(dialog)->GetComponent<CommonDialog>();
    EXPECT_EQ(d->Title->text(), "Rename");
    EXPECT_EQ(d->Content->text(), "It costs 20.");
    EXPECT_EQ(d->Confirm->text(), "OK");
    EXPECT_EQ(d->Cancel->text(), "Cancel");
    EXPECT_TRUE(Engine::EventSystem::Click(Engine::GameObject::Find(dialog + "BtnCancel")));
    EXPECT_EQ(agreed, 0);
    EXPECT_EQ(ModMenu::Ins()->Pages().size(), 0u);

    GameClient::ServicesEvents::ConfirmAsked(question);
    EXPECT_TRUE(Engine::EventSystem::Click(Engine::GameObject::Find(dialog + "BtnConfirm")));
    EXPECT_EQ(agreed, 1);
}

TEST_F(ServiceQuestionsTest, TheTesterDrawsANameInTheCurrentLanguage) {
    using Vantor::Localization::LanguageEnum;
    for (LanguageEnum language : {LanguageEnum::en_US, LanguageEnum::zh_CN}) {
        Vantor::Localization::Localization::SetLanguage(language);
        auto* tester = Engine::GameObject::Create("Tester")->AddComponent<Vantor::NickNameTester>();
        Engine::Runtime::RunFrame();
        ASSERT_FALSE(tester->Name.empty());
        const bool ascii = std::all_of(tester->Name.begin(), tester->Name.end(), [](unsigned char c) { return c < 0x80; });
        EXPECT_EQ(ascii, language == LanguageEnum::en_US) << tester->Name;
    }
}

}  // namespace

// Naming and renaming the player against the local game server, which keeps names unique.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../../client/records/RecordsFixture.h"
#include "../net/LocalGameServer.h"
#include "client/ClientEvents.h"
#include "client/records/ModItem.h"
#include "client/records/SettingInfo.h"
#include "engine/core/Log.h"
#include "services/ServicesEvents.h"
#include "services/ServicesSeams.h"
#include "services/nickname/ModNickName.h"

namespace {

using namespace GameClient;

// Runs the naming module inside the records client against the local game server. Name and Rename
// start an operation, run frames and return the reported outcome, with nullopt meaning that no
// answer came. Notices and confirmation questions are collected through event subscriptions, so a
// test can check them and decide whether to confirm.
class ModNickNameTest : public RecordTests::RecordsFixture {
protected:
    void SetUp() override {
        RecordsFixture::SetUp();
        ClientEvents::Notice.Subscribe("test", [this](const std::string& t) { tips.push_back(t); });
        ServicesEvents::ConfirmAsked.Subscribe("test", [this](const ConfirmQuestion& q) { questions.push_back(q); });
        // The client has to exist before the link starts, because the link's Start requires its
        // configuration module and writes the server's address there. The frame run afterwards
        // lets the link take that address.
        StartRecords([](Engine::GameObject* go) { go->AddComponent<ModNickName>(); });
        link.Start();
        link.RunFrames(1);
    }
    void TearDown() override {
        // The subscribed handlers capture this fixture, so they are removed before the link and
        // the client are taken down.
        ClientEvents::Reset();
        ServicesEvents::Reset();
        link.Stop();
        RecordsFixture::TearDown();
    }

    static ModNickName& Names() { return *ModNickName::Current(); }
    static SettingInfo& Setting() { return *User().Setting; }
    static int Diamonds() { return Client::Item()->Diamond()->Amount(); }
    static void SetDiamonds(int n) { Client::Item()->Diamond()->SetAmount(n); }

    std::optional<ChangeNickBackType> Name(const std::string& name) {
        std::optional<ChangeNickBackType> got;
        Names().GetPlayerId(name, [&](ChangeNickBackType t) { got = t; });
        link.RunUntil([&] { return got.has_value(); });
        return got;
    }
    // Asks for the rename; `agree` answers the question.
    std::optional<ChangeNickBackType> Rename(const std::string& name, bool agree = true, int framesToWait = 0) {
        std::optional<ChangeNickBackType> got;
        questions.clear();
        Names().ChangeNickName(name, [&](ChangeNickBackType t) { got = t; });
        // The question must be raised inside ChangeNickName, before any frame runs. This also
        // holds when there are too few diamonds: the shortage only shows after confirming.
        EXPECT_EQ(questions.size(), 1u);
        if (agree && !questions.empty()) questions.back().Confirm();
        // A positive count is for renames that should stay unanswered, where waiting for an
        // outcome would run into the guard and fail. With 0 the call waits for the answer.
        if (framesToWait) link.RunFrames(framesToWait);
        else link.RunUntil([&] { return got.has_value(); });
        return got;
    }
    int RenameCalls() const {
        int n = 0;
        for (const auto& b : link.server.Batches())
            for (const auto& a : b.actions) n += a.M == "Activity" && a.A == "ChangeNickname";
        return n;
    }

    LinkTest::LocalGameServer link;
    std::vector<std::string> tips;
    std::vector<ConfirmQuestion> questions;
};

TEST_F(ModNickNameTest, TheFirstNamingGivesThePlayerIdAndATakenNameIsAlreadyExist) {
    link.server.SetPlayerName(42, "Taken");
    // A recognisable start id makes it visible that a refused naming leaves the stored id alone.
    Setting().SetUserId(7);
    EXPECT_EQ(Name("Taken"), ChangeNickBackType::AlreadyExist);
    EXPECT_EQ(Setting().UserId(), 7) << "a refused naming changes nothing";
    EXPECT_FALSE(Setting().IsChangeName());

    ASSERT_EQ(Name("Ace"), ChangeNickBackType::Success);
    // The stored id comes from the server's answer, so looking it up there must give the same
    // name. It must also differ from 42, which already belongs to the other player.
    const int id = Setting().UserId();
    EXPECT_EQ(link.server.PlayerName(id), "Ace");
    EXPECT_EQ(Setting().Nickname(), "Ace");
    EXPECT_TRUE(Setting().IsChangeName());
    EXPECT_NE(id, 42);
    // The platform login uid goes with the name.
    const auto batches = link.server.Batches();
    EXPECT_EQ(batches.back().actions.back().P, "[\"Ace\",\"u1\"]");

    link.server.SetReplyMode(VantorTools::GameServerReply::HttpError);
    // A failed transfer is reported as NetworkFail, distinct from a taken name, and the name given
    // earlier stays.
    EXPECT_EQ(Name("Other"), ChangeNickBackType::NetworkFail);
    EXPECT_EQ(Setting().Nickname(), "Ace");
}

TEST_F(ModNickNameTest, RenamingSpendsTheCostOnlyWhenTheServerTakesTheName) {
    ASSERT_EQ(Name("Ace"), ChangeNickBackType::Success);
    link.server.SetPlayerName(42, "Taken");
    const int cost = Names().Cost();
    // The cost is pinned because the question's expected text further down contains it.
    ASSERT_EQ(cost, 20);
    struct Case {
        const char* name;
        ChangeNickBackType outcome;
        const char* nameAfter;
        int diamondsAfter;
    };
    // Exactly the cost is enough; a name someone has (the server's 20000) is a plain refusal.
    const Case cases[] = {{"Taken", ChangeNickBackType::Fail, "Ace", cost},
                          {"Bolt", ChangeNickBackType::Success, "Bolt", 0}};
    for (const Case& c : cases) {
        // Each round starts with exactly 20 diamonds: the refused name leaves 20, the accepted one
        // 20 - 20 = 0.
        SetDiamonds(cost);
        EXPECT_EQ(Rename(c.name), c.outcome) << c.name;
        EXPECT_EQ(Setting().Nickname(), c.nameAfter) << c.name;
        EXPECT_EQ(Diamonds(), c.diamondsAfter) << c.name;
    }
    ASSERT_EQ(questions.size(), 1u);
    // Without translations the keys appear as they are. The text is the key ending in _1, then the
    // cost 20, then the key ending in _2, which is why "_120" stands in the middle.
    EXPECT_EQ(questions[0].Content, "GAMECLIENT_MODNICKNAME_CHANGENICKNAME_120GAMECLIENT_MODNICKNAME_CHANGENICKNAME_2");
    EXPECT_EQ(questions[0].ConfirmText, "GAMECLIENT_MODCHAMPIONSHIP_UPLOADRESULT_2");
    EXPECT_EQ(questions[0].CancelText, "GAMECLIENT_MODCHAMPIONSHIP_UPLOADRESULT_3");
}

TEST_F(ModNickNameTest, TooFewDiamondsOrADeclinedQuestionSendsAndSpendsNothing) {
    ASSERT_EQ(Name("Ace"), ChangeNickBackType::Success);
    // With 19 diamonds, one below the cost, confirming leads to a notice and the callback stays
    // silent.
    SetDiamonds(Names().Cost() - 1);
    EXPECT_EQ(Rename("Bolt", true, 30), std::nullopt) << "no answer: the shop's turn";
    EXPECT_EQ(tips, (std::vector<std::string>{"GAMECLIENT_MODNICKNAME_CHANGENICKNAME_3"}));
    // Now there is more than enough, so only the missing confirmation can hold the rename back.
    SetDiamonds(100);
    EXPECT_EQ(Rename("Bolt", false, 30), std::nullopt);
    // The count covers both attempts, so neither the shortage nor the declined question reached
    // the server.
    EXPECT_EQ(RenameCalls(), 0);
    EXPECT_EQ(Diamonds(), 100);
    EXPECT_EQ(Setting().Nickname(), "Ace");
}

TEST_F(ModNickNameTest, DiamondsSpentWhileTheServerAnswersLeaveTheNewNameAndAnError) {
    ASSERT_EQ(Name("Ace"), ChangeNickBackType::Success);
    SetDiamonds(Names().Cost());
    std::optional<ChangeNickBackType> got;
    Names().ChangeNickName("Bolt", [&](ChangeNickBackType t) { got = t; });
    ASSERT_EQ(questions.size(), 1u);
    questions[0].Confirm();
    // No frame has run since the confirmation, so the reply is still to come. The rename was
    // confirmed with 20 diamonds, but 0 are left when it is time to pay: the name is kept, the
    // amount stays at 0 instead of going negative, and an error is logged.
    SetDiamonds(0);  // spent elsewhere meanwhile
    Engine::LogCapture log;
    link.RunUntil([&] { return got.has_value(); });
    EXPECT_EQ(got, ChangeNickBackType::Success);
    EXPECT_EQ(Setting().Nickname(), "Bolt");
    EXPECT_EQ(Diamonds(), 0);
    EXPECT_TRUE(log.Contains("spent meanwhile", Engine::LogLevel::Error));
}

TEST_F(ModNickNameTest, TheLongestNameDependsOnTheLanguage) {
    const std::pair<int, int> cases[] = {{1000, 10}, {1001, 10}, {2000, 20}, {3000, 20}, {4711, 10}};
    for (auto [language, limit] : cases) {
        // The capture holds its own copy of the id, independent of the loop variable. The limit
        // must follow the language at the time of the call, since the same module is asked again
        // after each change.
        ServicesSeams::LanguageId.Install([language = language] { return language; });
        EXPECT_EQ(Names().CharacterLimit(), limit) << language;
    }
}

}  // namespace

// The main board's championship button against the local game server: the championships fetched
// under the waiting tip, then the championship board asked for with them listed; none running, a
// refused fetch, a broken reply or no server at all is the same tip and no board.
#include "ServedMenusFixture.h"
#include "progression/championship/ModChampionship.h"

namespace MenuTests {
namespace {

class ChampionshipButton : public ServedMenusFixture {
protected:
    ChampionshipButton() {
        moreModules = [](Engine::GameObject* go) { go->AddComponent<GameClient::ModChampionship>(); };
    }
    // The last case's tip still shows for a while.
    static void ClearTips() {
        for (Engine::Transform* t : GameUI::ModTip::Ins()->transform()->children()) t->gameObject()->SetActive(false);
    }
    static bool Waiting() { return WaittingTip::Ins() && WaittingTip::Ins()->gameObject()->activeInHierarchy(); }
};

TEST_F(ChampionshipButton, AsksTheServerThenOpensTheBoardOrTellsThatNoneRuns) {
    enum class Server { Offers, OffersNone, Refuses, Breaks, Gone };
    struct Case {
        const char* name;
        Server server;
    };
    // The server goes last: a stopped one stays stopped.
    const Case cases[] = {
        {"a championship running", Server::Offers},
        {"none running", Server::OffersNone},
        {"the fetch refused", Server::Refuses},
        {"a broken reply", Server::Breaks},
        {"no server", Server::Gone},
    };
    OpenMainBoard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        ClearTips();
        link.server.ClearActionReplies();
        link.server.SetReplyMode(c.server == Server::Breaks ? VantorTools::GameServerReply::HttpError
                                                            : VantorTools::GameServerReply::Normal);
        if (c.server == Server::OffersNone) link.server.SetActionReply("Activity", "GetCompetition", 0, "[]");
        if (c.server == Server::Refuses) link.server.SetActionReply("Activity", "GetCompetition", 3, "[]");
        if (c.server == Server::Gone) link.server.Stop();
        DataDef::modetype = ModeType::Stage;

        Board()->OnBtnChampionClick();
        EXPECT_EQ(DataDef::modetype, ModeType::Season);
        EXPECT_TRUE(Waiting()) << "while it fetches";
        EXPECT_TRUE(asked.empty()) << "no board before the answer";
        link.RunUntil([] { return !Waiting(); });
        link.RunFrames(2);

        const bool opens = c.server == Server::Offers;
        EXPECT_EQ(asked, opens ? std::vector<std::string>{"ChampionshipBoard"} : std::vector<std::string>{});
        if (opens) {
            EXPECT_EQ(GameClient::ModChampionship::Current()->GetChampionshipList().size(), 1u)
                << "the board lists what the server offers";
            EXPECT_TRUE(Toast().empty()) << Toast();
        } else {
            EXPECT_EQ(Toast(), Text("GAMEUI_MAINMENUBOARD_SHOWCHAMPIONSHIPBOARD_1"));
        }
    }
}

}  // namespace
}  // namespace MenuTests

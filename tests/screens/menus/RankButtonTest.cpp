// The main board's leaderboard button against the local game server: every leaderboard fetched
// under the waiting tip, then the leaderboard board asked for; an empty or failed fetch is a tip.
#include "ServedMenusFixture.h"
#include "progression/rank/ModRank.h"

namespace MenuTests {
namespace {

class RankButton : public ServedMenusFixture {
protected:
    RankButton() {
        moreModules = [](Engine::GameObject* go) { go->AddComponent<ModRank>(); };
    }
};

TEST_F(RankButton, FetchesEveryLeaderboardThenAsksForTheBoardOrTellsWhyNot) {
    struct Case {
        const char* name;
        int code;            // the server's answer code; -1: its own list of one leaderboard
        const char* result;  // the scripted result
        const char* toast;   // the tip's key, or none when the board is asked for
    };
    const Case cases[] = {
        {"a leaderboard", -1, "", nullptr},
        {"no leaderboard", 0, "[]", "GAMEUI_TOPFUNCLASS_ONBTNRANKCLICK_1"},
        {"the fetch refused", 3, "[]", "GAMEUI_TOPFUNCLASS_ONBTNRANKCLICK_2"},
    };
    link.server.AddResult(1, 5, 3002, 4001, 70.0f, "US");
    OpenMainBoard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        link.server.ClearActionReplies();
        if (c.code >= 0) link.server.SetActionReply("Activity", "GetAllRanking", c.code, c.result);
        Board()->TopBtnList->OnBtnRankClick();
        EXPECT_TRUE(WaittingTip::Ins() && WaittingTip::Ins()->gameObject()->activeInHierarchy()) << "while it fetches";
        link.RunUntil([] { return !WaittingTip::Ins() || !WaittingTip::Ins()->gameObject()->activeInHierarchy(); });
        link.RunFrames(2);
        EXPECT_EQ(asked, c.toast ? std::vector<std::string>{} : std::vector<std::string>{"RankBoard"});
        if (c.toast) EXPECT_EQ(Toast(), Text(c.toast));
    }
}

}  // namespace
}  // namespace MenuTests

// Every UI resource of the race screens loads whole: known component kinds, every field read and
// every reference found.
#include "BoardFixture.h"
#include "engine/core/Log.h"

namespace BoardTests {
namespace {

using ResourcesTest = BoardFixture;

TEST_F(ResourcesTest, EveryRaceScreenResourceLoadsWithoutAFault) {
    for (const char* path :
         {"UI/Board/CountDownBoard", "UI/Board/GamePlayBoard/GamePlayBoard", "UI/Board/GamePlayBoard/GameTip",
          "UI/Board/GamePlayBoard/RaceInfo/RaceInfo_Racing", "UI/Board/GamePlayBoard/RaceInfo/RaceInfo_Timing",
          "UI/Board/GamePlayBoard/RaceInfo/RaceInfo_Elimination", "UI/Board/GamePrepareBoard/GamePrepareBoard",
          "UI/Dialog/PauseDialog", "UI/Dialog/RankDialog/RankDialog", "UI/Board/Common/TopBoard",
          "UI/Board/Common/TopBoardBack"}) {
        Engine::LogCapture log;
        EXPECT_NE(VantorUI::UIMod::GetPrefab(path), nullptr) << path;
        for (const Engine::LogEntry& e : log.Entries())
            EXPECT_LT(e.level, Engine::LogLevel::Warning) << path << ": " << e.text;
    }
}

}  // namespace
}  // namespace BoardTests

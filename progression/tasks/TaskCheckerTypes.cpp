// The table of checker classes by task type: the only place that names them all.
#include "progression/tasks/BoostDriftCheckers.h"
#include "progression/tasks/CounterCheckers.h"
#include "progression/tasks/RaceCheckers.h"
#include "progression/tasks/TaskChecker.h"

namespace GameClient {

namespace detail {

// Every concrete checker class by its task type.
const std::map<std::string, TaskChecker::Factory>& BuiltInCheckers() {
    // Built on the first call and kept for the rest of the run; later calls return a reference to
    // the same map. The lambda is called on the spot, so the map can be filled step by step and
    // still be const afterwards.
    static const std::map<std::string, TaskChecker::Factory> table = [] {
        std::map<std::string, TaskChecker::Factory> t;
        // T appears in no parameter, so it cannot be deduced; that is why the calls below spell
        // out operator() with the class.
        const auto add = [&t]<class T>() {
            // The key is the class's own TypeName. emplace keeps an existing entry, so of two
            // classes with the same TypeName the first one listed would stay. The stored factory
            // captures nothing, so it can outlive this function's locals, and each call makes a
            // new checker owned by the caller.
            t.emplace(T::TypeName, [] { return std::unique_ptr<TaskChecker>(std::make_unique<T>()); });
        };
        // A class missing from this list has no entry in the table.
        add.operator()<NullTaskChecker>();
        add.operator()<DefaultTaskChecker>();
        add.operator()<NotOpenChecker>();
        add.operator()<TaskLessChecker>();
        add.operator()<ComboAndChecker>();
        add.operator()<ComboOrChecker>();
        add.operator()<GameChecker>();
        add.operator()<GameRankChecker>();
        add.operator()<GameTimeChecker>();
        add.operator()<GameTimeLeftChecker>();
        add.operator()<GameCrashChecker>();
        add.operator()<GameHeroChecker>();
        add.operator()<GameBikeChecker>();
        add.operator()<GameModeChecker>();
        add.operator()<MatchModeChecker>();
        add.operator()<GameOnlineChecker>();
        add.operator()<GameChampionshipChecker>();
        add.operator()<GameStarChecker>();
        add.operator()<KillEnemyChecker>();
        add.operator()<GainItemChecker>();
        add.operator()<UseItemChecker>();
        add.operator()<GainPropChecker>();
        add.operator()<UsePropChecker>();
        add.operator()<UpgradeBikeChecker>();
        add.operator()<UpgradeHeroChecker>();
        add.operator()<UpgradeAnyBikeChecker>();
        add.operator()<UpgradeAnyHeroChecker>();
        add.operator()<PassAccelerateFieldChecker>();
        add.operator()<BoostDisSingleChecker>();
        add.operator()<BoostDisTotalChecker>();
        add.operator()<BoostTimeSingleChecker>();
        add.operator()<BoostTimeTotalChecker>();
        add.operator()<DriftDisSingleChecker>();
        add.operator()<DriftDisTotalChecker>();
        add.operator()<DriftTimeSingleChecker>();
        add.operator()<DriftTimeTotalChecker>();
        return t;
    }();
    return table;
}

}  // namespace detail

}  // namespace GameClient

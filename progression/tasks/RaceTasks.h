#pragma once
// The running race's level tasks (the objectives of one race, in the order of the match row's level
// tasks) and the race's results that depend on them: the win test, the stars and coins of a chapter
// level, a challenge's rewards and the reward board's sums. The race reaches them through its links.
#include <memory>
#include <vector>

#include "progression/tasks/TaskInfo.h"

namespace GameClient {

class MatchInfo;

class RaceTasks {
public:
    // One entry per level task of the row; an entry is empty when the task module has no such row.
    static const std::vector<std::shared_ptr<LevelTaskInfo>>& Tasks();

    // A fresh level statistics object and one enabled task per level task of the match.
    static void Init(const MatchInfo& match);
    // The race scene ends: the task module's level table and these tasks are disabled and dropped.
    static void Close();
    // A chapter race is won when its first level task is done.
    static bool FirstTaskCompleted();
    // The sum over the completed tasks of each one's reward at that position.
    static int TaskReward(int rewardIndex);
    // A chapter level: every done task pays its first reward's amount in coins (on every finish);
    // a task done for the first time wins its star in the given record (an owned star stays).
    // Returns the new stars; saving the record is its owner's.
    static int JudgeNormal(MatchInfo& match);
    // A challenge: every done task pays all of its rewards.
    static void JudgeChallenge();
};

}  // namespace GameClient

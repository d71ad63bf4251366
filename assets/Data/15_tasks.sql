-- Tasks. TaskMode: 1 level task (one star of a match or challenge), 2 daily task, 3 achievement.
-- TaskType names the condition checker (class name without "Checker"); TaskParam is the checker's decimal
-- parameter ('' when it takes none). A daily day draws one row per TaskType, so every daily type is one group.
-- Level tasks carry three rewards in the same order (coins, diamonds, stamina): a chapter race pays the
-- first one in coins, a challenge race pays all three, and the boards add them up slot by slot.
-- Level-task ids are the match id followed by the star number.

INSERT INTO Task (ID, Name, Icon, Description, TaskMode, RequireLevel, RequireTask, TaskType, TaskParam, TaskGoal,
                  GotoViewName, GotoViewArgs, Reward1_ID, Reward1_Amount, Reward2_ID, Reward2_Amount,
                  Reward3_ID, Reward3_Amount, Reward4_ID, Reward4_Amount, TaskScore) VALUES
  -- Chapter 0
  (10101, 'Top three', 71, 'Finish in the top three', 1, 0, NULL, 'GameRank', '', 3, '', '', 1001, 100, 1000, 1, 1002, 1, NULL, NULL, NULL),
  (10102, 'Winner', 71, 'Win the race', 1, 0, NULL, 'GameRank', '', 1, '', '', 1001, 150, 1000, 2, 1002, 1, NULL, NULL, NULL),
  (10103, 'Clean ride', 71, 'Crash at most twice', 1, 0, NULL, 'GameCrash', '', 2, '', '', 1001, 100, 1000, 1, 1002, 1, NULL, NULL, NULL),
  (10201, 'Beat the clock', 71, 'Reach the finish before the clock runs out', 1, 0, NULL, 'GameTimeLeft', '', 0, '', '', 1001, 100, 1000, 1, 1002, 1, NULL, NULL, NULL),
  (10202, 'Spare time', 71, 'Finish with 10 seconds or more on the clock', 1, 0, NULL, 'GameTimeLeft', '', 10, '', '', 1001, 150, 1000, 2, 1002, 1, NULL, NULL, NULL),
  (10203, 'No scratches', 71, 'Finish without a crash', 1, 0, NULL, 'GameCrash', '', 0, '', '', 1001, 100, 1000, 1, 1002, 1, NULL, NULL, NULL),
  (10301, 'Top three', 71, 'Finish in the top three', 1, 0, NULL, 'GameRank', '', 3, '', '', 1001, 120, 1000, 1, 1002, 1, NULL, NULL, NULL),
  (10302, 'Fire away', 75, 'Fire a missile', 1, 0, NULL, 'UseProp', '6001', 1, '', '', 1001, 120, 1000, 1, 1002, 1, NULL, NULL, NULL),
  (10303, 'Coin hunter', 74, 'Collect 30 coins', 1, 0, NULL, 'GainProp', '6666', 30, '', '', 1001, 150, 1000, 2, 1002, 1, NULL, NULL, NULL),
  (10401, 'Survivor', 71, 'Be one of the last two riders', 1, 0, NULL, 'GameRank', '', 2, '', '', 1001, 150, 1000, 1, 1002, 1, NULL, NULL, NULL),
  (10402, 'Last one standing', 71, 'Be the last rider left', 1, 0, NULL, 'GameRank', '', 1, '', '', 1001, 200, 1000, 2, 1002, 1, NULL, NULL, NULL),
  (10403, 'Knock-out', 78, 'Knock a rival off the bike', 1, 0, NULL, 'KillEnemy', '', 1, '', '', 1001, 150, 1000, 1, 1002, 1, NULL, NULL, NULL),
  -- Chapter 1
  (20101, 'Top three', 71, 'Be one of the last three riders', 1, 0, NULL, 'GameRank', '', 3, '', '', 1001, 200, 1000, 2, 1002, 1, NULL, NULL, NULL),
  (20102, 'Shields up', 75, 'Raise a shield', 1, 0, NULL, 'UseProp', '6002', 1, '', '', 1001, 200, 1000, 2, 1002, 1, NULL, NULL, NULL),
  (20103, 'Last one standing', 71, 'Be the last rider left', 1, 0, NULL, 'GameRank', '', 1, '', '', 1001, 300, 1000, 3, 1002, 2, NULL, NULL, NULL),
  (20201, 'Top three', 71, 'Finish in the top three', 1, 0, NULL, 'GameRank', '', 3, '', '', 1001, 200, 1000, 2, 1002, 1, NULL, NULL, NULL),
  (20202, 'Winner', 71, 'Win the race', 1, 0, NULL, 'GameRank', '', 1, '', '', 1001, 300, 1000, 3, 1002, 2, NULL, NULL, NULL),
  (20203, 'Double knock-out', 78, 'Knock two rivals off their bikes', 1, 0, NULL, 'KillEnemy', '', 2, '', '', 1001, 250, 1000, 2, 1002, 1, NULL, NULL, NULL),
  (20301, 'Beat the clock', 71, 'Reach the finish before the clock runs out', 1, 0, NULL, 'GameTimeLeft', '', 0, '', '', 1001, 200, 1000, 2, 1002, 1, NULL, NULL, NULL),
  (20302, 'Plenty of time', 71, 'Finish with 15 seconds or more on the clock', 1, 0, NULL, 'GameTimeLeft', '', 15, '', '', 1001, 300, 1000, 3, 1002, 2, NULL, NULL, NULL),
  (20303, 'No scratches', 71, 'Finish without a crash', 1, 0, NULL, 'GameCrash', '', 0, '', '', 1001, 200, 1000, 2, 1002, 1, NULL, NULL, NULL),
  (20401, 'Podium', 71, 'Finish in the top two', 1, 0, NULL, 'GameRank', '', 2, '', '', 1001, 200, 1000, 2, 1002, 1, NULL, NULL, NULL),
  (20402, 'Coin hoard', 74, 'Collect 50 coins', 1, 0, NULL, 'GainProp', '6666', 50, '', '', 1001, 250, 1000, 2, 1002, 1, NULL, NULL, NULL),
  (20403, 'Winner', 71, 'Win the race', 1, 0, NULL, 'GameRank', '', 1, '', '', 1001, 300, 1000, 3, 1002, 2, NULL, NULL, NULL),
  -- Challenges
  (900101, 'Top three', 71, 'Finish in the top three', 1, 0, NULL, 'GameRank', '', 3, '', '', 1001, 300, 1000, 3, 1002, 2, NULL, NULL, NULL),
  (900102, 'Knock-out', 78, 'Knock a rival off the bike', 1, 0, NULL, 'KillEnemy', '', 1, '', '', 1001, 300, 1000, 3, 1002, 2, NULL, NULL, NULL),
  (900103, 'Winner', 71, 'Win the race', 1, 0, NULL, 'GameRank', '', 1, '', '', 1001, 500, 1000, 5, 1002, 3, NULL, NULL, NULL),
  (900201, 'Survivor', 71, 'Be one of the last three riders', 1, 0, NULL, 'GameRank', '', 3, '', '', 1001, 400, 1000, 4, 1002, 2, NULL, NULL, NULL),
  (900202, 'Fire away', 75, 'Fire two missiles', 1, 0, NULL, 'UseProp', '6001', 2, '', '', 1001, 400, 1000, 4, 1002, 2, NULL, NULL, NULL),
  (900203, 'Last one standing', 71, 'Be the last rider left', 1, 0, NULL, 'GameRank', '', 1, '', '', 1001, 600, 1000, 6, 1002, 3, NULL, NULL, NULL),
  (900301, 'Beat the clock', 71, 'Reach the finish before the clock runs out', 1, 0, NULL, 'GameTimeLeft', '', 0, '', '', 1001, 300, 1000, 3, 1002, 2, NULL, NULL, NULL),
  (900302, 'Spare time', 71, 'Finish with 20 seconds or more on the clock', 1, 0, NULL, 'GameTimeLeft', '', 20, '', '', 1001, 400, 1000, 4, 1002, 2, NULL, NULL, NULL),
  (900303, 'No scratches', 71, 'Finish without a crash', 1, 0, NULL, 'GameCrash', '', 0, '', '', 1001, 300, 1000, 3, 1002, 2, NULL, NULL, NULL),

  -- Daily tasks, grouped by TaskType
  (50001, 'Daily racer', 71, 'Finish 3 races', 2, 0, NULL, 'Game', '', 3, 'ChapterChooseBoard', '', 1001, 300, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (50002, 'Daily racer', 71, 'Finish 5 races', 2, 0, NULL, 'Game', '', 5, 'ChapterChooseBoard', '', 1001, 500, 1000, 5, NULL, NULL, NULL, NULL, NULL),
  (50011, 'Coin collector', 74, 'Earn 500 coins', 2, 0, NULL, 'GainItem', '1001', 500, 'ChapterChooseBoard', '', 1000, 5, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (50012, 'Coin collector', 74, 'Earn 1000 coins', 2, 0, NULL, 'GainItem', '1001', 1000, 'ChapterChooseBoard', '', 1000, 10, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (50021, 'Missile day', 75, 'Fire 3 missiles', 2, 0, NULL, 'UseProp', '6001', 3, 'PropBoard', '', 1001, 300, 6001, 1, NULL, NULL, NULL, NULL, NULL),
  (50022, 'Shield day', 75, 'Raise 2 shields', 2, 0, NULL, 'UseProp', '6002', 2, 'PropBoard', '', 1001, 300, 6002, 1, NULL, NULL, NULL, NULL, NULL),
  (50031, 'Drifter', 76, 'Drift 500 metres', 2, 0, NULL, 'DriftDisTotal', '', 500, 'ChapterChooseBoard', '', 1001, 400, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (50041, 'Mechanic', 73, 'Upgrade bikes twice', 2, 0, NULL, 'UpgradeAnyBike', '', 2, 'GarageBoard', '', 1001, 300, 1002, 5, NULL, NULL, NULL, NULL, NULL),
  (50051, 'Speed seeker', 77, 'Boost for 60 seconds', 2, 0, NULL, 'BoostTimeTotal', '', 60, 'ChapterChooseBoard', '', 1001, 400, NULL, NULL, NULL, NULL, NULL, NULL, NULL),

  -- Achievements; a chain step waits for the reward of the step it requires
  (60001, 'Rookie', 71, 'Finish 10 races', 3, 0, NULL, 'Game', '', 10, 'ChapterChooseBoard', '', 1001, 1000, 1000, 10, NULL, NULL, NULL, NULL, 10),
  (60002, 'Regular', 71, 'Finish 50 races', 3, 0, 60001, 'Game', '', 50, 'ChapterChooseBoard', '', 1001, 3000, 1000, 30, NULL, NULL, NULL, NULL, 20),
  (60003, 'Veteran', 71, 'Finish 200 races', 3, 0, 60002, 'Game', '', 200, 'ChapterChooseBoard', '', 1001, 10000, 1000, 100, NULL, NULL, NULL, NULL, 50),
  (60011, 'Star gazer', 72, 'Win 9 stars', 3, 0, NULL, 'GameStar', '', 9, 'ChapterChooseBoard', '', 1000, 20, NULL, NULL, NULL, NULL, NULL, NULL, 10),
  (60012, 'Star collector', 72, 'Win every star of the story', 3, 0, 60011, 'GameStar', '', 24, 'ChapterChooseBoard', '', 1000, 60, 4003, 1, NULL, NULL, NULL, NULL, 30),
  (60021, 'Tinkerer', 73, 'Upgrade bikes 10 times', 3, 0, NULL, 'UpgradeAnyBike', '', 10, 'GarageBoard', '', 1001, 1500, NULL, NULL, NULL, NULL, NULL, NULL, 10),
  (60022, 'Engineer', 73, 'Upgrade bikes 40 times', 3, 0, 60021, 'UpgradeAnyBike', '', 40, 'GarageBoard', '', 1000, 40, NULL, NULL, NULL, NULL, NULL, NULL, 30),
  (60031, 'Coach', 73, 'Level up heroes 5 times', 3, 0, NULL, 'UpgradeAnyHero', '', 5, 'HeroBoard', '', 1001, 1500, NULL, NULL, NULL, NULL, NULL, NULL, 10),
  (60041, 'Brawler', 78, 'Knock 10 rivals off their bikes', 3, 0, NULL, 'KillEnemy', '', 10, 'ChapterChooseBoard', '', 1001, 1000, 5002, 3, NULL, NULL, NULL, NULL, 10),
  (60042, 'Terror of the road', 78, 'Knock 50 rivals off their bikes', 3, 0, 60041, 'KillEnemy', '', 50, 'ChapterChooseBoard', '', 1000, 50, 5003, 3, NULL, NULL, NULL, NULL, 30),
  (60051, 'Nitro head', 77, 'Boost for 2000 metres', 3, 0, NULL, 'BoostDisTotal', '', 2000, 'ChapterChooseBoard', '', 1001, 1500, NULL, NULL, NULL, NULL, NULL, NULL, 10),
  (60061, 'Drift king', 76, 'Drift 300 metres in one go', 3, 0, NULL, 'DriftDisSingle', '', 300, 'ChapterChooseBoard', '', 1000, 30, NULL, NULL, NULL, NULL, NULL, NULL, 20),
  (60071, 'Against the clock', 71, 'Finish 5 timed runs', 3, 0, NULL, 'GameMode', '3', 5, 'ChapterChooseBoard', '', 1001, 2000, NULL, NULL, NULL, NULL, NULL, NULL, 10),
  (60081, 'Online rider', 71, 'Finish 5 online races', 3, 0, NULL, 'GameOnline', '', 5, 'MainBoard', '', 1000, 20, NULL, NULL, NULL, NULL, NULL, NULL, 10),
  (60091, 'Collector', 74, 'Pick up 500 coins on the track', 3, 0, NULL, 'GainProp', '6666', 500, 'ChapterChooseBoard', '', 1001, 2000, NULL, NULL, NULL, NULL, NULL, NULL, 10);

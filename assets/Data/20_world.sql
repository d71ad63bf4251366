-- Tracks, story chapters with their matches, challenges, story lines and loading hints.
-- A track's lines are loaded as <SceneName up to its first "_">/raceline/<line> and .../objline/<line>;
-- a match's RaceLine must be in its scene's RaceLine list and its ObjLine in the list for its mode
-- (RaceObjLine for Racing and Elimination, PropObjLine for the prop modes, TimingObjLine for Timing).
-- Scene 2 is the tutorial track: the first race uses its "guide" lines by name.
-- GameMode: 1 Racing, 2 Elimination, 3 Timing, 4 RacingProp, 5 EliminationProp.

INSERT INTO Scene (ID, Name, Icon, Description, SceneName, RaceLine, RaceObjLine, PropObjLine, TimingObjLine, Forward) VALUES
  (1, 'Neon City', 'Scene_City', 'Wet streets between the towers at night.', 'City_Night',
   '1|2', 'race1|race2', 'prop1|prop2', 'timing1|timing2', 1),
  (2, 'Harbour', 'Scene_Harbour', 'Docks, cranes and a long pier.', 'Harbour_Day',
   'L1', 'race1', 'prop1', 'timing1', 1),
  (3, 'Red Canyon', 'Scene_Canyon', 'A dusty loop through the canyon walls.', 'Canyon_Dusk',
   '1|2', 'race1|race2', 'prop1|prop2', 'timing1', 0);

-- Chapters are numbered from 0 without gaps: ID = ChapterIndex = place in the chapter list.
-- LevelLine holds one map point per match of the chapter, in match order.
INSERT INTO Chapter (ID, ChapterIndex, Name, Icon, Description, UnlockStarCount, CurrencyID, CurrencyAmount,
                     RewardList, LevelBg, LevelLine) VALUES
  (0, 0, 'City Lights', 'chapter0', 'Make a name for yourself on the night streets.', 0, 1000, 0,
   '[[1001,2000],[1000,20]]', 81, '[[-420,-60],[-140,80],[140,-40],[420,90]]'),
  (1, 1, 'Coast Run', 'chapter1', 'The crews of the harbour and the canyon are waiting.', 9, 1000, 100,
   '[[1001,5000],[1000,50],[6001,5]]', 82, '[[-420,80],[-140,-50],[140,70],[420,-30]]');

-- Enemy: JSON array of opponents {"Nickname", "Bike", "BikeLv", "Hero", "HeroLv", "AI", "Weapon", "Prop"};
-- Bike, Hero, Weapon and Prop are required ids, an empty Nickname gets a random name. Elimination races run
-- until one rider is left, so their Turn is 99. NeedHero and NeedBike are 0 when the level requires none.
-- Rivals do not ride hero 3005: its coin bonus at the finish is applied to the player's coins for every racer
-- that has it.
INSERT INTO Match (ID, ChapterID, IndexInChapter, GameMode, Name, SceneId, Turn, RaceLine, ObjLine, TimeLimit,
                   TimeRate, EnemyCount, EnemyDensity, Task, UnlockStarCount, NeedHero, NeedBike, NeedStamina,
                   Enemy) VALUES
  (101, 0, 1, 1, 'First Ride', 1, 2, '1', 'race1', 180.0, 1.0, 3, 0.5, '10101|10102|10103', 0, 0, 0, 5,
   '[{"Nickname":"Blaze","Bike":4001,"BikeLv":0,"Hero":3002,"HeroLv":0,"AI":1,"Weapon":5001,"Prop":6001},'
   || '{"Nickname":"Dusty","Bike":4001,"BikeLv":1,"Hero":3003,"HeroLv":0,"AI":1,"Weapon":5001,"Prop":6002},'
   || '{"Nickname":"","Bike":4002,"BikeLv":0,"Hero":3004,"HeroLv":0,"AI":2,"Weapon":5001,"Prop":6005}]'),
  (102, 0, 2, 3, 'Against the Clock', 3, 1, '1', 'timing1', 120.0, 1.0, 0, 0.0, '10201|10202|10203', 2, 0, 0, 5,
   '[]'),
  (103, 0, 3, 4, 'Loaded Streets', 1, 2, '2', 'prop2', 200.0, 1.0, 3, 0.5, '10301|10302|10303', 4, 0, 0, 5,
   '[{"Nickname":"Spike","Bike":4002,"BikeLv":1,"Hero":3003,"HeroLv":1,"AI":2,"Weapon":5002,"Prop":6001},'
   || '{"Nickname":"","Bike":4001,"BikeLv":2,"Hero":3002,"HeroLv":1,"AI":2,"Weapon":5001,"Prop":6002},'
   || '{"Nickname":"Vera","Bike":4002,"BikeLv":1,"Hero":3001,"HeroLv":1,"AI":2,"Weapon":5001,"Prop":6005}]'),
  (104, 0, 4, 2, 'Last Rider Standing', 3, 99, '2', 'race2', 240.0, 1.0, 4, 0.6, '10401|10402|10403', 6, 0, 0, 5,
   '[{"Nickname":"Grit","Bike":4002,"BikeLv":2,"Hero":3003,"HeroLv":2,"AI":2,"Weapon":5002,"Prop":6001},'
   || '{"Nickname":"","Bike":4002,"BikeLv":1,"Hero":3002,"HeroLv":1,"AI":2,"Weapon":5001,"Prop":6002},'
   || '{"Nickname":"Moss","Bike":4003,"BikeLv":0,"Hero":3004,"HeroLv":1,"AI":3,"Weapon":5001,"Prop":6005},'
   || '{"Nickname":"","Bike":4001,"BikeLv":3,"Hero":3001,"HeroLv":2,"AI":2,"Weapon":5002,"Prop":6001}]'),
  (201, 1, 1, 5, 'Harbour Brawl', 2, 99, 'L1', 'prop1', 240.0, 1.0, 4, 0.6, '20101|20102|20103', 9, 0, 0, 6,
   '[{"Nickname":"Anchor","Bike":4003,"BikeLv":2,"Hero":3003,"HeroLv":3,"AI":3,"Weapon":5002,"Prop":6001},'
   || '{"Nickname":"","Bike":4002,"BikeLv":3,"Hero":3002,"HeroLv":3,"AI":3,"Weapon":5002,"Prop":6002},'
   || '{"Nickname":"Gull","Bike":4003,"BikeLv":1,"Hero":3004,"HeroLv":2,"AI":3,"Weapon":5001,"Prop":6001},'
   || '{"Nickname":"","Bike":4004,"BikeLv":0,"Hero":3001,"HeroLv":2,"AI":3,"Weapon":5003,"Prop":6005}]'),
  (202, 1, 2, 1, 'Canyon Sprint', 3, 3, '1', 'race1', 260.0, 1.0, 3, 0.5, '20201|20202|20203', 12, 0, 0, 6,
   '[{"Nickname":"Rust","Bike":4003,"BikeLv":3,"Hero":3003,"HeroLv":3,"AI":3,"Weapon":5002,"Prop":6001},'
   || '{"Nickname":"Sable","Bike":4004,"BikeLv":1,"Hero":3004,"HeroLv":3,"AI":4,"Weapon":5003,"Prop":6002},'
   || '{"Nickname":"","Bike":4003,"BikeLv":2,"Hero":3002,"HeroLv":4,"AI":3,"Weapon":5002,"Prop":6005}]'),
  (203, 1, 3, 3, 'Midnight Dash', 1, 2, '2', 'timing2', 150.0, 0.8, 0, 0.0, '20301|20302|20303', 15, 0, 0, 6,
   '[]'),
  (204, 1, 4, 4, 'Pier Showdown', 2, 3, 'L1', 'prop1', 280.0, 1.0, 3, 0.6, '20401|20402|20403', 18, 0, 4002, 6,
   '[{"Nickname":"Talon","Bike":4004,"BikeLv":3,"Hero":3001,"HeroLv":4,"AI":4,"Weapon":5003,"Prop":6001},'
   || '{"Nickname":"","Bike":4004,"BikeLv":2,"Hero":3003,"HeroLv":4,"AI":4,"Weapon":5002,"Prop":6002},'
   || '{"Nickname":"Nova","Bike":4005,"BikeLv":1,"Hero":3004,"HeroLv":4,"AI":5,"Weapon":5003,"Prop":6005}]');

-- LevelBike: the bike rank the chosen bike must have (1 D ... 6 R); MatchTimes: plays per day.
INSERT INTO Challenge (ID, GameMode, Name, SceneId, Turn, RaceLine, ObjLine, TimeLimit, EnemyCount, EnemyDensity,
                       LevelBike, MatchTimes, BG, Task, NeedHero, NeedBike, NeedStamina, Enemy) VALUES
  (9001, 1, 'Rookie Cup', 1, 2, '1', 'race1', 180.0, 3, 0.5, 1, 3, 'challenge1', '900101|900102|900103', 0, 0, 5,
   '[{"Nickname":"","Bike":4001,"BikeLv":2,"Hero":3002,"HeroLv":2,"AI":2,"Weapon":5002,"Prop":6001},'
   || '{"Nickname":"","Bike":4001,"BikeLv":3,"Hero":3003,"HeroLv":2,"AI":3,"Weapon":5002,"Prop":6002},'
   || '{"Nickname":"","Bike":4001,"BikeLv":4,"Hero":3001,"HeroLv":2,"AI":3,"Weapon":5001,"Prop":6005}]'),
  (9002, 5, 'Prop Mayhem', 3, 99, '2', 'prop2', 240.0, 4, 0.6, 2, 2, 'challenge2', '900201|900202|900203', 0, 0, 6,
   '[{"Nickname":"","Bike":4002,"BikeLv":3,"Hero":3003,"HeroLv":3,"AI":3,"Weapon":5002,"Prop":6001},'
   || '{"Nickname":"","Bike":4002,"BikeLv":4,"Hero":3004,"HeroLv":3,"AI":3,"Weapon":5003,"Prop":6001},'
   || '{"Nickname":"","Bike":4002,"BikeLv":2,"Hero":3002,"HeroLv":3,"AI":4,"Weapon":5002,"Prop":6002},'
   || '{"Nickname":"","Bike":4002,"BikeLv":5,"Hero":3001,"HeroLv":3,"AI":4,"Weapon":5001,"Prop":6005}]'),
  (9003, 3, 'Harbour Time Attack', 2, 2, 'L1', 'timing1', 150.0, 0, 0.0, 1, 3, 'challenge3', '900301|900302|900303', 0, 0, 5,
   '[]');

-- Lines spoken before a level, in IndexInMatch order; Icon is the speaker's portrait.
INSERT INTO Story (ID, MatchID, IndexInMatch, Icon, Msg, IsLeft) VALUES
  (1, 101, 1, 31, 'So this is where the night crews race. Nobody knows my name yet.', 1),
  (2, 101, 2, 34, 'New face? Keep up with us for two laps and we will talk.', 0),
  (3, 101, 3, 31, 'Two laps. Easy.', 1),
  (4, 104, 1, 34, 'Tonight the last rider is out every fourteen seconds. Stay off the back.', 0),
  (5, 104, 2, 31, 'Then I had better not look back.', 1),
  (6, 201, 1, 35, 'The harbour crews fight dirty. Grab every prop you can.', 0),
  (7, 201, 2, 31, 'Shields up, then.', 1),
  (8, 204, 1, 33, 'Nobody rides the pier on a starter bike. Come back on a Hornet.', 0),
  (9, 204, 2, 31, 'I brought one.', 1);

INSERT INTO Hint (ID, Content) VALUES
  (1, 'Drift through the corners to refill your boost energy.'),
  (2, 'Each level has three tasks; every task done wins a star.'),
  (3, 'Stars open new levels and new chapters.'),
  (4, 'Upgrade your bike in the garage to raise its top speed.'),
  (5, 'A shield blocks missiles and attacks for a few seconds.'),
  (6, 'Sign in every day: the seventh day pays the most.');

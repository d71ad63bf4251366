-- Game-data tables. Column names are read by name, case-sensitive: rename nothing without the readers.
-- Booleans are 0/1 integers; "|" cells are texts of parts joined by "|"; JSON cells hold compact JSON text.
PRAGMA foreign_keys = ON;

CREATE TABLE Misc (
  Key   TEXT PRIMARY KEY NOT NULL,
  Value TEXT NOT NULL
);

CREATE TABLE Icon (
  ID         INTEGER PRIMARY KEY NOT NULL,
  AtlasName  TEXT NOT NULL,
  SpriteName TEXT NOT NULL
);

CREATE TABLE Item (
  ID          INTEGER PRIMARY KEY NOT NULL,
  Name        TEXT NOT NULL,
  Icon        INTEGER REFERENCES Icon(ID),
  Description TEXT NOT NULL,
  ItemType    INTEGER NOT NULL CHECK (ItemType IN (1000, 1001, 1002, 1004, 3000, 4000, 5000, 6000))
);

-- Hero, Bike, Weapon and Prop are read left-joined with Item on ID, so none of them may repeat an Item column
-- other than ID (the left-hand column would shadow it).
CREATE TABLE Hero (
  ID              INTEGER PRIMARY KEY NOT NULL REFERENCES Item(ID),
  Sort            INTEGER NOT NULL,
  Prefab          TEXT NOT NULL,
  N2oAdd          TEXT NOT NULL,  -- base|grow
  Control         TEXT NOT NULL,  -- base|grow
  AbilityFuncName TEXT NOT NULL,  -- name|name...
  AbilityDesc     TEXT NOT NULL,  -- "#1", "#2"... stand for the ability values
  AbilityValue    TEXT NOT NULL,  -- base|grow_base|grow..., one curve per name
  LvUpCost        TEXT NOT NULL,  -- itemId|base|grow
  Cost            TEXT NOT NULL   -- itemId|amount
);

CREATE TABLE Bike (
  ID               INTEGER PRIMARY KEY NOT NULL REFERENCES Item(ID),
  Sort             INTEGER NOT NULL,
  Prefab           TEXT NOT NULL,
  LimitNormalSpeed TEXT NOT NULL,  -- valueBase|valueGrow|costBase|costGrow
  LimitBoostSpeed  TEXT NOT NULL,
  Power            TEXT NOT NULL,
  DriftReduce      TEXT NOT NULL,
  Cost             TEXT NOT NULL,  -- itemId|amount
  AbilityFuncName  TEXT NOT NULL,  -- name|name...
  AbilityDesc      TEXT NOT NULL,
  AbilityValue     TEXT NOT NULL,  -- value|value..., one per name
  LvUpgradeCost    INTEGER NOT NULL REFERENCES Item(ID),
  Rank             INTEGER NOT NULL CHECK (Rank BETWEEN 1 AND 6),
  MaxCost          TEXT NOT NULL   -- itemId|amount
);

CREATE TABLE Weapon (
  ID              INTEGER PRIMARY KEY NOT NULL REFERENCES Item(ID),
  Sort            INTEGER NOT NULL,
  Prefab          TEXT NOT NULL,
  CurrencyID      INTEGER NOT NULL REFERENCES Item(ID),
  CurrencyAmount  INTEGER NOT NULL,
  AtkRange        REAL NOT NULL,
  AbilityDesc     TEXT NOT NULL,
  AbilityFuncName TEXT NOT NULL,  -- name|name...
  AbilityValue    TEXT NOT NULL,  -- value|value..., one per name
  Consum          INTEGER NOT NULL CHECK (Consum IN (0, 1)),
  Type            INTEGER NOT NULL CHECK (Type IN (1, 2))
);

CREATE TABLE Prop (
  ID             INTEGER PRIMARY KEY NOT NULL REFERENCES Item(ID),
  Sort           INTEGER NOT NULL,
  PropType       INTEGER NOT NULL UNIQUE,
  CDTime         REAL NOT NULL,
  CurrencyID     INTEGER NOT NULL REFERENCES Item(ID),
  CurrencyAmount INTEGER NOT NULL
);

CREATE TABLE Scene (
  ID            INTEGER PRIMARY KEY NOT NULL,
  Name          TEXT NOT NULL,
  Icon          TEXT NOT NULL,
  Description   TEXT NOT NULL,
  SceneName     TEXT NOT NULL,
  RaceLine      TEXT NOT NULL,  -- line|line...
  RaceObjLine   TEXT NOT NULL,
  PropObjLine   TEXT NOT NULL,
  TimingObjLine TEXT NOT NULL,
  Forward       INTEGER NOT NULL CHECK (Forward IN (0, 1))
);

CREATE TABLE Chapter (
  ID              INTEGER PRIMARY KEY NOT NULL,
  ChapterIndex    INTEGER NOT NULL UNIQUE,
  Name            TEXT NOT NULL,
  Icon            TEXT NOT NULL,
  Description     TEXT NOT NULL,
  UnlockStarCount INTEGER NOT NULL,
  CurrencyID      INTEGER NOT NULL REFERENCES Item(ID),
  CurrencyAmount  INTEGER NOT NULL,
  RewardList      TEXT NOT NULL,  -- JSON [[itemId, amount], ...]
  LevelBg         INTEGER NOT NULL REFERENCES Icon(ID),
  LevelLine       TEXT            -- JSON [[x, y], ...], one point per match, or NULL
);

CREATE TABLE Task (
  ID             INTEGER PRIMARY KEY NOT NULL,
  Name           TEXT NOT NULL,
  Icon           INTEGER REFERENCES Icon(ID),
  Description    TEXT,
  TaskMode       INTEGER NOT NULL CHECK (TaskMode IN (1, 2, 3)),
  RequireLevel   INTEGER NOT NULL,
  RequireTask    INTEGER REFERENCES Task(ID),
  TaskType       TEXT NOT NULL,
  TaskParam      TEXT NOT NULL,
  TaskGoal       INTEGER NOT NULL,
  GotoViewName   TEXT NOT NULL,
  GotoViewArgs   TEXT NOT NULL,
  Reward1_ID     INTEGER REFERENCES Item(ID),
  Reward1_Amount INTEGER,
  Reward2_ID     INTEGER REFERENCES Item(ID),
  Reward2_Amount INTEGER,
  Reward3_ID     INTEGER REFERENCES Item(ID),
  Reward3_Amount INTEGER,
  Reward4_ID     INTEGER REFERENCES Item(ID),
  Reward4_Amount INTEGER,
  TaskScore      INTEGER,
  CHECK (Reward1_ID IS NULL OR Reward1_Amount IS NOT NULL),
  CHECK (Reward2_ID IS NULL OR Reward2_Amount IS NOT NULL),
  CHECK (Reward3_ID IS NULL OR Reward3_Amount IS NOT NULL),
  CHECK (Reward4_ID IS NULL OR Reward4_Amount IS NOT NULL)
);

-- NeedHero and NeedBike hold 0 for "no requirement", so they carry no reference.
CREATE TABLE Match (
  ID              INTEGER PRIMARY KEY NOT NULL,
  ChapterID       INTEGER REFERENCES Chapter(ID),
  IndexInChapter  INTEGER NOT NULL,
  GameMode        INTEGER NOT NULL CHECK (GameMode BETWEEN 1 AND 5),
  Name            TEXT NOT NULL,
  SceneId         INTEGER NOT NULL REFERENCES Scene(ID),
  Turn            INTEGER NOT NULL,
  RaceLine        TEXT NOT NULL,
  ObjLine         TEXT NOT NULL,
  TimeLimit       REAL NOT NULL,
  TimeRate        REAL NOT NULL,
  EnemyCount      INTEGER NOT NULL,
  EnemyDensity    REAL NOT NULL,
  Task            TEXT NOT NULL,  -- level-task ids joined by "|", one per star
  UnlockStarCount INTEGER NOT NULL,
  NeedHero        INTEGER NOT NULL,
  NeedBike        INTEGER NOT NULL,
  NeedStamina     INTEGER NOT NULL,
  Enemy           TEXT NOT NULL   -- JSON array of opponent objects
);

CREATE TABLE Challenge (
  ID           INTEGER PRIMARY KEY NOT NULL,
  GameMode     INTEGER NOT NULL CHECK (GameMode BETWEEN 1 AND 5),
  Name         TEXT NOT NULL,
  SceneId      INTEGER NOT NULL REFERENCES Scene(ID),
  Turn         INTEGER NOT NULL,
  RaceLine     TEXT NOT NULL,
  ObjLine      TEXT NOT NULL,
  TimeLimit    REAL NOT NULL,
  EnemyCount   INTEGER NOT NULL,
  EnemyDensity REAL NOT NULL,
  LevelBike    INTEGER NOT NULL CHECK (LevelBike BETWEEN 1 AND 6),
  MatchTimes   INTEGER NOT NULL,
  BG           TEXT NOT NULL,
  Task         TEXT NOT NULL,
  NeedHero     INTEGER NOT NULL,
  NeedBike     INTEGER NOT NULL,
  NeedStamina  INTEGER NOT NULL,
  Enemy        TEXT NOT NULL
);

CREATE TABLE Story (
  ID           INTEGER PRIMARY KEY NOT NULL,
  MatchID      INTEGER NOT NULL REFERENCES Match(ID),
  IndexInMatch INTEGER NOT NULL,
  Icon         INTEGER REFERENCES Icon(ID),
  Msg          TEXT NOT NULL,
  IsLeft       INTEGER NOT NULL CHECK (IsLeft IN (0, 1)),
  UNIQUE (MatchID, IndexInMatch)
);

CREATE TABLE Hint (
  ID      INTEGER PRIMARY KEY NOT NULL,
  Content TEXT NOT NULL
);

CREATE TABLE Sign (
  Day    INTEGER PRIMARY KEY NOT NULL CHECK (Day BETWEEN 0 AND 6),
  ItemID INTEGER NOT NULL REFERENCES Item(ID),
  Amount INTEGER NOT NULL
);

CREATE TABLE Spree (
  ID           INTEGER PRIMARY KEY NOT NULL,
  Name         TEXT NOT NULL,
  Description  TEXT NOT NULL,
  IsHot        INTEGER NOT NULL CHECK (IsHot IN (0, 1)),
  Icon         INTEGER REFERENCES Icon(ID),
  PayCode      INTEGER NOT NULL UNIQUE,
  SpreeType    INTEGER NOT NULL CHECK (SpreeType IN (0, 1, 2)),
  PayValue     INTEGER NOT NULL,
  IsBuyMore    INTEGER NOT NULL CHECK (IsBuyMore IN (0, 1)),
  BtnName      TEXT NOT NULL,
  Sort         INTEGER NOT NULL,
  ShowType     INTEGER NOT NULL CHECK (ShowType BETWEEN 0 AND 3),
  BtnCloseType INTEGER NOT NULL CHECK (BtnCloseType BETWEEN 0 AND 2),
  AwardList    TEXT NOT NULL  -- JSON [[itemId, amount], ...]
);

-- Free and RMB hold a Spree id, or 0 for none.
CREATE TABLE SpreeShow (
  ShowPoint INTEGER PRIMARY KEY NOT NULL CHECK (ShowPoint BETWEEN 0 AND 13),
  Free      INTEGER NOT NULL,
  RMB       INTEGER NOT NULL
);

CREATE TABLE IAP (
  ID             INTEGER PRIMARY KEY NOT NULL,
  Name           TEXT NOT NULL,
  IsHot          INTEGER NOT NULL CHECK (IsHot IN (0, 1)),
  Icon           INTEGER REFERENCES Icon(ID),
  PayCode        INTEGER NOT NULL UNIQUE,
  IAPType        INTEGER NOT NULL CHECK (IAPType BETWEEN 0 AND 4),
  Item           INTEGER NOT NULL REFERENCES Item(ID),
  Amount         INTEGER NOT NULL,
  Rebate         INTEGER NOT NULL,
  CurrencyID     INTEGER NOT NULL REFERENCES Item(ID),
  CurrencyAmount INTEGER NOT NULL
);

-- One row per rewarded video of the day, in order; the video pays half of Item_Amount.
CREATE TABLE Ads (
  ID          INTEGER PRIMARY KEY NOT NULL,
  Item_ID     INTEGER REFERENCES Item(ID),
  Item_Amount INTEGER NOT NULL
);

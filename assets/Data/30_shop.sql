-- Daily sign-in, gift packs, the shop and the rewarded-video ladder.

-- Day 0 is the first day of a streak; from the seventh consecutive day on, day 6 pays again.
INSERT INTO Sign (Day, ItemID, Amount) VALUES
  (0, 1001, 200),
  (1, 1002, 10),
  (2, 1001, 500),
  (3, 6001, 3),
  (4, 1000, 10),
  (5, 5002, 3),
  (6, 1000, 30);

-- SpreeType: 0 free, 1 paid with real money (PayValue in whole yuan), 2 the first-purchase pack.
-- ShowType: the board whose button advertises the pack (0 none, 1 shop, 2 bike board, 3 hero board).
-- BtnCloseType: 0 normal, 1 blurry, 2 hidden. AwardList: JSON [[itemId, amount], ...].
INSERT INTO Spree (ID, Name, Description, IsHot, Icon, PayCode, SpreeType, PayValue, IsBuyMore, BtnName, Sort,
                   ShowType, BtnCloseType, AwardList) VALUES
  (1, 'Welcome Gift', 'A present for finishing the first race.', 0, 95, 3001, 0, 0, 0, 'Take it', 1, 0, 0,
   '[[1001,1000],[6001,3],[1002,10]]'),
  (2, 'Starter Pack', 'Diamonds, coins and missiles to get going.', 1, 91, 3002, 1, 6, 0, 'Buy', 1, 1, 0,
   '[[1000,60],[1001,5000],[6001,5]]'),
  (3, 'Hornet Pack', 'The Hornet and coins for its first upgrades.', 0, 92, 3003, 1, 12, 0, 'Buy', 2, 2, 1,
   '[[4002,1],[1001,3000]]'),
  (4, 'Mira Pack', 'Mira joins your crew, with diamonds on top.', 0, 93, 3004, 1, 18, 0, 'Buy', 3, 3, 1,
   '[[3002,1],[1000,50]]'),
  (5, 'Supply Crate', 'Five of every prop.', 0, 91, 3005, 1, 6, 1, 'Buy', 4, 0, 0,
   '[[6001,5],[6002,5],[6005,5]]'),
  (6, 'First Purchase Gift', 'Yours after your first purchase.', 1, 94, 3006, 2, 0, 0, 'Claim', 0, 0, 2,
   '[[1000,100],[4003,1],[5003,5]]'),
  (7, 'Coin Chest', 'A chest full of coins.', 0, 91, 3007, 1, 30, 1, 'Buy', 5, 1, 0,
   '[[1001,30000]]');

-- One row per show point (0 GuideOver ... 13 GameBuyProp); Free and RMB are pack ids, 0 for none.
-- Free packs are granted whenever shown, so only the one-off tutorial finish has one.
INSERT INTO SpreeShow (ShowPoint, Free, RMB) VALUES
  (0, 1, 2),
  (1, 0, 2),
  (2, 0, 0),
  (3, 0, 0),
  (4, 0, 7),
  (5, 0, 5),
  (6, 0, 3),
  (7, 0, 3),
  (8, 0, 4),
  (9, 0, 4),
  (10, 0, 5),
  (11, 0, 5),
  (12, 0, 0),
  (13, 0, 5);

-- IAPType: 0 diamond tab, 1 coin tab, 2 stamina tab. CurrencyID 1004 (RMB) means real money, priced in yuan.
-- Rebate is the discount in percent shown on the offer.
INSERT INTO IAP (ID, Name, IsHot, Icon, PayCode, IAPType, Item, Amount, Rebate, CurrencyID, CurrencyAmount) VALUES
  (1,  'Handful of Diamonds', 0, 101, 2001, 0, 1000, 60,    0,  1004, 6),
  (2,  'Pouch of Diamonds',   0, 102, 2002, 0, 1000, 330,   10, 1004, 30),
  (3,  'Chest of Diamonds',   1, 103, 2003, 0, 1000, 780,   15, 1004, 68),
  (11, 'Bag of Coins',        0, 104, 2011, 1, 1001, 5000,  0,  1000, 20),
  (12, 'Sack of Coins',       1, 105, 2012, 1, 1001, 30000, 20, 1000, 100),
  (13, 'Vault of Coins',      0, 106, 2013, 1, 1001, 80000, 25, 1000, 240),
  (21, 'Energy Drink',        0, 107, 2021, 2, 1002, 10,    0,  1000, 10),
  (22, 'Energy Crate',        1, 108, 2022, 2, 1002, 60,    15, 1000, 50);

-- The n-th rewarded video of a day pays the n-th row, half of Item_Amount.
INSERT INTO Ads (ID, Item_ID, Item_Amount) VALUES
  (1, 1001, 200),
  (2, 1001, 400),
  (3, 1000, 10),
  (4, 1002, 10),
  (5, 1000, 20);

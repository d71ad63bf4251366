-- Icons, items, heroes, bikes, weapons and props.
-- Item ids: currencies 1000-1004, heroes 3xxx, bikes 4xxx, weapons 5xxx, props 6xxx (a prop's id is its PropType).
-- The tutorial race uses heroes 3001, 3002, 3005, bikes 4004-4006, weapon 5001 and prop 6001; the board guides
-- point at weapon 5002 and prop 6001: keep those ids.

INSERT INTO Icon (ID, AtlasName, SpriteName) VALUES
  (1,  'Icon', 'Icon_Diamond_1'),
  (2,  'Icon', 'Icon_Coin_1'),
  (3,  'Icon', 'Icon_Energy_1'),
  (4,  'Icon', 'Icon_RMB_1'),
  (31, 'Icon', 'Icon_Hero_3001'),
  (32, 'Icon', 'Icon_Hero_3002'),
  (33, 'Icon', 'Icon_Hero_3003'),
  (34, 'Icon', 'Icon_Hero_3004'),
  (35, 'Icon', 'Icon_Hero_3005'),
  (41, 'Icon', 'Icon_Bike_4001'),
  (42, 'Icon', 'Icon_Bike_4002'),
  (43, 'Icon', 'Icon_Bike_4003'),
  (44, 'Icon', 'Icon_Bike_4004'),
  (45, 'Icon', 'Icon_Bike_4005'),
  (46, 'Icon', 'Icon_Bike_4006'),
  (51, 'Icon', 'Icon_Weapon_5001'),
  (52, 'Icon', 'Icon_Weapon_5002'),
  (53, 'Icon', 'Icon_Weapon_5003'),
  (61, 'Icon', 'Icon_Prop_Missile'),
  (62, 'Icon', 'Icon_Prop_Shield'),
  (63, 'Icon', 'Icon_Prop_Energy'),
  (64, 'Icon', 'Icon_Prop_Coin'),
  (71, 'Icon', 'Icon_Task_Race'),
  (72, 'Icon', 'Icon_Task_Star'),
  (73, 'Icon', 'Icon_Task_Upgrade'),
  (74, 'Icon', 'Icon_Task_Coin'),
  (75, 'Icon', 'Icon_Task_Prop'),
  (76, 'Icon', 'Icon_Task_Drift'),
  (77, 'Icon', 'Icon_Task_Boost'),
  (78, 'Icon', 'Icon_Task_Kill'),
  -- Level-map backgrounds are textures: the sprite name is the texture's resource path.
  (81, 'UI',   'UI/BG/LevelBG_0'),
  (82, 'UI',   'UI/BG/LevelBG_1'),
  (91, 'Icon', 'Icon_Spree_Starter'),
  (92, 'Icon', 'Icon_Spree_Bike'),
  (93, 'Icon', 'Icon_Spree_Hero'),
  (94, 'Icon', 'Icon_Spree_First'),
  (95, 'Icon', 'Icon_Spree_Free'),
  (101, 'Icon', 'Icon_Shop_Diamond_S'),
  (102, 'Icon', 'Icon_Shop_Diamond_M'),
  (103, 'Icon', 'Icon_Shop_Diamond_L'),
  (104, 'Icon', 'Icon_Shop_Coin_S'),
  (105, 'Icon', 'Icon_Shop_Coin_M'),
  (106, 'Icon', 'Icon_Shop_Coin_L'),
  (107, 'Icon', 'Icon_Shop_Stamina_S'),
  (108, 'Icon', 'Icon_Shop_Stamina_L');

INSERT INTO Item (ID, Name, Icon, Description, ItemType) VALUES
  (1000, 'Diamond', 1, 'Premium currency for bikes, heroes and upgrades to the cap.', 1000),
  (1001, 'Coin', 2, 'Earned in races; pays for upgrades and supplies.', 1001),
  (1002, 'Stamina', 3, 'Every race start costs stamina; it refills over time.', 1002),
  (1004, 'RMB', 4, 'Real money.', 1004),
  (3001, 'Kai', 31, 'A street rider who never runs out of boost.', 3000),
  (3002, 'Mira', 32, 'Drift specialist with a quick boost refill.', 3000),
  (3003, 'Dax', 33, 'A brawler who shrugs off blows.', 3000),
  (3004, 'Yuna', 34, 'Starts every race behind a shield.', 3000),
  (3005, 'Rook', 35, 'Collector: more coins from every race.', 3000),
  (4001, 'Sparrow', 41, 'A light starter bike.', 4000),
  (4002, 'Hornet', 42, 'Nimble in the corners.', 4000),
  (4003, 'Viper', 43, 'Strong acceleration.', 4000),
  (4004, 'Falcon', 44, 'Fast on the straights.', 4000),
  (4005, 'Raptor', 45, 'A racing machine.', 4000),
  (4006, 'Phantom', 46, 'The fastest bike there is.', 4000),
  (5001, 'Steel Boot', 51, 'Kick rivals off their bikes. Never wears out.', 5000),
  (5002, 'Baton', 52, 'A heavier swing. One is used up per race.', 5000),
  (5003, 'Shock Rod', 53, 'Stuns on contact. One is used up per race.', 5000),
  (6001, 'Missile', 61, 'Locks on to the rider ahead.', 6000),
  (6002, 'Shield', 62, 'Blocks attacks and missiles for a while.', 6000),
  (6005, 'Energy', 63, 'Fills the boost energy at once.', 6000),
  (6666, 'Coin', 64, 'Coins lying on the track.', 6000);

-- Curves: N2oAdd and Control "base|grow"; AbilityValue one "base|grow" per ability name, joined by "_";
-- LvUpCost "itemId|base|grow" (the price of leaving a level); Cost "itemId|amount".
INSERT INTO Hero (ID, Sort, Prefab, N2oAdd, Control, AbilityFuncName, AbilityDesc, AbilityValue, LvUpCost, Cost) VALUES
  (3001, 1, 'Hero/Hero_3001', '5|1', '10|1.5', 'StartWithEnergy',
   'Starts each race with #1% boost energy.', '20|2', '1001|200|100', '1001|1000'),
  (3002, 2, 'Hero/Hero_3002', '8|1.5', '12|1.5', 'RecEnergySpeedUp|AFExtend',
   'Boost energy refills #1% faster; free boosts last #2 s longer.', '10|2_0.5|0.1', '1001|300|120', '1001|8000'),
  (3003, 3, 'Hero/Hero_3003', '5|1', '14|2', 'AttackDef',
   'Attack defence +#1%.', '10|2', '1001|300|150', '1000|120'),
  (3004, 4, 'Hero/Hero_3004', '6|1', '12|2', 'StartWithShield|PropDef',
   'Shielded for #1 s at the start; prop defence +#2%.', '1|0.2_5|1', '1001|400|150', '1000|200'),
  (3005, 5, 'Hero/Hero_3005', '6|1.2', '15|2', 'CoinAddition',
   'Coins collected in a race +#1%.', '10|2', '1001|400|200', '1001|15000');

-- Upgrade cells: "valueBase|valueGrow|costBase|costGrow"; the cost is paid in LvUpgradeCost.
-- The race uses LimitNormalSpeed and LimitBoostSpeed in km/h, Power x 90 as motor torque and
-- (DriftReduce + 700) / 1000 as the share of the limit above which a drift brakes.
INSERT INTO Bike (ID, Sort, Prefab, LimitNormalSpeed, LimitBoostSpeed, Power, DriftReduce, Cost,
                  AbilityFuncName, AbilityDesc, AbilityValue, LvUpgradeCost, Rank, MaxCost) VALUES
  (4001, 1, 'Bike/Bike_4001', '160|2|100|50',   '190|2|100|50',   '20|0.5|100|50',   '100|5|100|50',
   '1001|2000', 'BoostSpeedUp', 'Boost top speed +#1%.', '1', 1001, 1, '1000|40'),
  (4002, 2, 'Bike/Bike_4002', '165|2|150|60',   '195|2.5|150|60', '22|0.5|150|60',   '110|5|150|60',
   '1001|6000', 'BoostSpeedUp', 'Boost top speed +#1%.', '2', 1001, 2, '1000|60'),
  (4003, 3, 'Bike/Bike_4003', '170|2|200|80',   '200|2.5|200|80', '25|0.6|200|80',   '110|6|200|80',
   '1001|12000', 'BoostSpeedUp', 'Boost top speed +#1%.', '3', 1001, 3, '1000|80'),
  (4004, 4, 'Bike/Bike_4004', '175|2.5|300|100', '206|2.5|300|100', '26|0.6|300|100', '115|6|300|100',
   '1000|150', 'BoostSpeedUp', 'Boost top speed +#1%.', '4', 1001, 4, '1000|100'),
  (4005, 5, 'Bike/Bike_4005', '180|2.5|400|120', '212|3|400|120',  '28|0.7|400|120',  '120|6|400|120',
   '1000|300', 'BoostSpeedUp', 'Boost top speed +#1%.', '5', 1001, 5, '1000|120'),
  (4006, 6, 'Bike/Bike_4006', '186|2.5|500|150', '220|3|500|150',  '30|0.8|500|150',  '125|7|500|150',
   '1000|600', 'BoostSpeedUp|DriftKeepSpeed', 'Boost top speed +#1%; drifting keeps the speed.', '6|0', 1001, 6,
   '1000|150');

-- The default weapon is not consumable (never bought, never used up); the others are bought one per race.
INSERT INTO Weapon (ID, Sort, Prefab, CurrencyID, CurrencyAmount, AtkRange, AbilityDesc, AbilityFuncName,
                    AbilityValue, Consum, Type) VALUES
  (5001, 1, 'Weapon/Weapon_5001', 1001, 0,  2.0, 'Each knock-out refills #1% boost energy.',
   'RecEnergyWithKill', '10', 0, 1),
  (5002, 2, 'Weapon/Weapon_5002', 1001, 50, 2.5, 'Each knock-out refills #1% boost energy; attack defence +#2%.',
   'RecEnergyWithKill|AttackDef', '20|10', 1, 2),
  (5003, 3, 'Weapon/Weapon_5003', 1000, 5,  3.0, 'Each knock-out refills #1% boost energy; attack defence +#2%.',
   'RecEnergyWithKill|AttackDef', '30|20', 1, 2);

-- The coin is the track pick-up; priced 0 it cannot be bought.
INSERT INTO Prop (ID, Sort, PropType, CDTime, CurrencyID, CurrencyAmount) VALUES
  (6001, 1, 6001, 3.0, 1001, 100),
  (6002, 2, 6002, 5.0, 1001, 80),
  (6005, 3, 6005, 2.0, 1001, 60),
  (6666, 9, 6666, 0.0, 1001, 0);

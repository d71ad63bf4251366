#pragma once
// A finished race's results, by match mode: a chapter level's coins and new stars (`Game_Star`
// with their number when there are any), a championship's record, a challenge's rewards. Tutorial
// and online races are not judged. Progression judges every race the race announces as finished
// (RaceEvents::Finished, subscribed in progression/Wiring.cpp).
namespace GameClient {

struct RaceResult;

struct RaceJudging {
    static void Judge(const RaceResult& result);
};

}  // namespace GameClient

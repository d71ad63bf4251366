// Gift packs: the pop-up points (free pack, then paid pack, one answer; a second point meanwhile;
// the points' rules), a logout in the middle of a point, a paid pack bought and delivered once, the
// server's packs, the shop's list, and the recovery of game-server orders listed more than once.
#include "PayFixture.h"

#include "client/ModConfig.h"
#include "client/records/ModBike.h"
#include "services/net/Interface.h"
#include "services/net/WebManager.h"
#include "services/net/WebRequestManager.h"
#include "tools/gameserver/GameServer.h"

using namespace PayTests;

namespace {

class Packs : public PayFixture {
protected:
    // The pop-up table of the server's form with `rows` (point -> [free, paid]); other points offer nothing.
    static void Points(const std::map<ShowPoint, std::pair<int, int>>& rows) {
        JRef<JArray> table = JArray::New();
        for (int p = 0; p <= 13; ++p) {
            const auto it = rows.find(static_cast<ShowPoint>(p));
            JRef<JArray> pair = JArray::New();
            pair->Add(it == rows.end() ? 0 : it->second.first);
            pair->Add(it == rows.end() ? 0 : it->second.second);
            table->Add(JRef<JToken>(pair));
        }
        Spree().UpdateSpreeShowDatas(table);
    }
    // The dialogs as the menu screens would open them: each offer is noted, and closed by the test.
    void Dialogs() {
        ServicesEvents::FreeSpreeOffered.Subscribe("test", [this](std::shared_ptr<SpreeData> p) { offers.push_back("free " + std::to_string(p->ID)); });
        ServicesEvents::RMBSpreeOffered.Subscribe("test", [this](std::shared_ptr<SpreeData> p, bool popup) {
            offers.push_back(std::string(popup ? "paid " : "shop ") + std::to_string(p->ID));
        });
    }
    void StartSprees() {
        StartClient();
        Client::Config()->Switches.ShowSpree = true;
        Dialogs();
    }
    // Raises a point; its answers.
    std::vector<SpreeShowState> Arrive(ShowPoint point) {
        auto answers = std::make_shared<std::vector<SpreeShowState>>();
        Spree().OnArriveShowPoint(point, [answers](SpreeShowState s) { answers->push_back(s); });
        pending = answers;
        return *answers;
    }

    std::vector<std::string> offers;
    std::shared_ptr<std::vector<SpreeShowState>> pending;
};

using State = SpreeShowState;

TEST_F(Packs, APointShowsTheFreeThenThePaidPackAndAnswersOnceWhileASecondPointGetsNoReady) {
    StartSprees();
    Points({{ShowPoint::GameWin, {1, 7}}});
    EXPECT_TRUE(Arrive(ShowPoint::GameWin).empty());
    const auto first = pending;
    EXPECT_EQ(offers, (std::vector<std::string>{"free 1"}));
    EXPECT_TRUE(Spree().isShowing);

    EXPECT_EQ(Arrive(ShowPoint::EnterGame), (std::vector<State>{State::NoReady}));
    EXPECT_EQ(offers.size(), 1u);

    Spree().OnSpreeShowOver(true, State::OverFree);  // the free dialog closes
    EXPECT_EQ(offers, (std::vector<std::string>{"free 1", "paid 7"}));
    EXPECT_TRUE(first->empty()) << "OverFree never reaches the caller";
    Spree().OnSpreeShowOver(false, State::RefuseRMB);
    EXPECT_EQ(*first, (std::vector<State>{State::RefuseRMB}));
    EXPECT_FALSE(Spree().isShowing);
    Spree().OnSpreeShowOver(false, State::BuyRMB);  // a stray report answers nobody again
    EXPECT_EQ(first->size(), 1u);
}

TEST_F(Packs, EachPointFollowsItsRules) {
    StartSprees();
    // An owned Hornet (pack 3's bike).
    Client::Item()->GainItem(4002, 1, false);
    ASSERT_TRUE(User().BikeList.count(4002));
    Points({{ShowPoint::BuyBikeFail, {1, 3}},
            {ShowPoint::BuyBike, {0, 3}},
            {ShowPoint::GuideOver, {1, 3}},
            {ShowPoint::EnterGame, {0, 2}},
            {ShowPoint::GameBuyProp, {1, 5}},
            {ShowPoint::GameFail, {0, 99}}});
    User().Spree->AlreadyPay[3002] = 1;  // pack 2 was paid once and is not sold again
    struct Case {
        ShowPoint point;
        std::vector<std::string> offers;
        std::vector<State> answer;
    };
    const Case cases[] = {
        {ShowPoint::BuyBikeFail, {"paid 3"}, {}},           // the free pack skipped
        {ShowPoint::BuyBike, {}, {State::NoRMB}},           // its only bike is owned
        {ShowPoint::GuideOver, {"free 1"}, {}},             // the free pack, but no pack with a bike
        {ShowPoint::EnterGame, {}, {State::NoRMB}},         // paid once already
        {ShowPoint::GameBuyProp, {"paid 5"}, {}},           // props, no free pack in a race
        {ShowPoint::GameFail, {}, {State::NoRMB}},          // a pack that does not exist
        {ShowPoint::LevelClick, {}, {State::NoRMB}},        // a point without packs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ShowPointName(c.point));
        offers.clear();
        EXPECT_EQ(Arrive(c.point), c.answer);
        EXPECT_EQ(offers, c.offers);
        // Whatever is open closes.
        if (!offers.empty() && offers[0].starts_with("free")) Spree().OnSpreeShowOver(true, State::OverFree);
        if (Spree().isShowing) Spree().OnSpreeShowOver(false, State::RefuseRMB);
        EXPECT_EQ(pending->size(), 1u);
    }

    // Too early in the tutorial, and with the server's switch off.
    ClientSeams::AllMainGuidesFinished.Install([] { return false; });
    EXPECT_EQ(Arrive(ShowPoint::EnterGame), (std::vector<State>{State::NoReady}));
    ClientSeams::AllMainGuidesFinished.Reset();
    Client::Config()->Switches.ShowSpree = false;
    EXPECT_EQ(Arrive(ShowPoint::BuyBikeFail), (std::vector<State>{State::NoRMB}));
}

TEST_F(Packs, ALogoutDuringAPointLeavesThePointsOfTheNextLoginAnswered) {
    StartSprees();
    Points({{ShowPoint::GameWin, {1, 7}}});
    Arrive(ShowPoint::GameWin);
    ASSERT_TRUE(Spree().isShowing);
    // The logout resets the client; the next login reads everything again.
    Client::Ins->Reset();
    EXPECT_FALSE(Spree().isShowing);
    ASSERT_FALSE(StartUp());
    Client::Config()->Switches.ShowSpree = true;
    offers.clear();
    EXPECT_TRUE(Arrive(ShowPoint::EnterGame).empty()) << "the data's paid pack at the main board, not NoReady";
    EXPECT_EQ(offers, (std::vector<std::string>{"paid 2"}));
}

TEST_F(Packs, APaidPackBoughtFromItsDialogIsDeliveredOnceAndAnswersItsPoint) {
    StartSprees();
    StartPayments();
    const int diamonds = Diamonds(), coins = Coins();
    EXPECT_TRUE(Arrive(ShowPoint::EnterGame).empty());
    ASSERT_EQ(offers, (std::vector<std::string>{"paid 2"}));
    // The dialog's buy button.
    std::vector<bool> bought;
    Spree().BuySpree(Spree().GetSpreeDataByID(2), [&](bool ok) { bought.push_back(ok); });
    EXPECT_EQ(waiting, 1);
    ASSERT_TRUE(Wait([&] { return !bought.empty(); }));
    EXPECT_EQ(bought, (std::vector<bool>{true}));
    EXPECT_EQ(waiting, 0);
    Spree().OnSpreeShowOver(false, State::BuyRMB);
    EXPECT_EQ(*pending, (std::vector<State>{State::BuyRMB}));
    EXPECT_EQ(Diamonds(), diamonds + 60);
    EXPECT_EQ(Coins(), coins + 5000);
    EXPECT_EQ(User().Spree->AlreadyPay[3002], 1);
    EXPECT_TRUE(User().Spree->CanGetFirstSpree());
    EXPECT_EQ(paid, (std::vector<Paid>{{"3002", 6.0, 0.0}}));
    EXPECT_FALSE(Spree().ShouldShow(*Spree().GetSpreeDataByID(2)));

    // The same order reported again, by the device's event, grants nothing.
    service.SetRepeatResults(true);
    host->RaiseEvent("IAP.Result", "{}");
    ASSERT_TRUE(WaitCalls("Order.GetPayResult", service.CallsOf("Order.GetPayResult").size() + 1));
    EXPECT_EQ(Diamonds(), diamonds + 60);
    EXPECT_EQ(User().Spree->AlreadyPay[3002], 1);

    // A pack that no product sells cannot be bought.
    bought.clear();
    Spree().BuySpree(Spree().GetSpreeDataByID(1), [&](bool ok) { bought.push_back(ok); });
    EXPECT_EQ(bought, (std::vector<bool>{false}));
}

TEST_F(Packs, TheServersPacksReplaceTheDatasUnlessItSendsNone) {
    StartSprees();
    Spree().UpdateSpreeDatas(JArray::New());
    EXPECT_EQ(Spree().SpreeDatas.size(), 7u) << "an empty array keeps the game data's packs";
    Spree().UpdateSpreeDatas(JArray::Parse(R"([
        {"id":"8","name":"Big","type":1,"pay_code":"4001","pay_value":650,"hot":"1","buy_more":0,"sort":"2",
         "show_type":1,"close_type":"0","icon":"","award":[[1001,"500"],["1000",5]]},
        {"id":8,"name":"Twice","type":1,"pay_code":1,"pay_value":100},
        {"id":9,"name":"First","type":2,"pay_code":77,"pay_value":1000,"award":[]},
        {"id":"x","type":1},
        {"id":10,"type":0,"award":[[1]]}
    ])"));
    ASSERT_EQ(Spree().SpreeDatas.size(), 2u);
    const SpreeData& big = *Spree().SpreeDatas[0];
    EXPECT_EQ(big.Name, "Big") << "the first pack of an id wins";
    EXPECT_EQ(big.Price, 6) << "hundredths of a yuan, to whole yuan";
    EXPECT_EQ(big.PayCode, 4001);
    EXPECT_TRUE(big.IsHot);
    EXPECT_EQ(big.ShowType, ShowType::Shop);
    ASSERT_EQ(big.AwardList.size(), 2u);
    EXPECT_EQ(static_cast<int>(big.AwardList[1].Amount()), 5);
    EXPECT_EQ(Spree().GetFirstSpreeData()->ID, 9);
    EXPECT_EQ(Spree().GetFirstSpreeData()->PayCode, -1) << "the pay code is a paid pack's only";
    EXPECT_EQ(Spree().GetFirstSpreeData()->Price, 0);
}

TEST_F(Packs, TheShopListsThePacksStillForSaleUpToTheMaximumPriceInTheirOrder) {
    StartSprees();
    auto ids = [this] {
        std::vector<int> out;
        for (const auto& p : Spree().GetSpreeDatasForShop()) out.push_back(p->ID);
        return out;
    };
    EXPECT_EQ(ids(), (std::vector<int>{2, 3, 4, 5, 7}));
    Client::Config()->UpdateNativeConfig(JObject::Parse(R"({"MaxPrice":"12"})"));
    EXPECT_EQ(ids(), (std::vector<int>{2, 3, 5}));
    Spree().BuySuccess(Spree().GetSpreeDataByID(5));
    Spree().BuySuccess(Spree().GetSpreeDataByID(5));
    EXPECT_EQ(User().Spree->AlreadyPay[3005], 2);
    Spree().BuySuccess(Spree().GetSpreeDataByID(2));
    EXPECT_EQ(ids(), (std::vector<int>{3, 5})) << "pack 5 may be bought again, pack 2 not";
    EXPECT_EQ(Spree().GetSpreeDataByShowType(ShowType::HeroBoard)->ID, 4);
}

TEST_F(Packs, AGameServerOrderListedAgainDeliversItsPackOnce) {
    StartSprees();
    VantorTools::GameServer server{VantorTools::GameServerOptions{.idleTimeout = std::chrono::seconds(60)}};
    ASSERT_TRUE(server.Start());
    Engine::GameObject* net = Engine::GameObject::Create("Net");
    net->AddComponent<WebManager>();
    net->AddComponent<WebRequestManager>();
    auto* api = net->AddComponent<Interface>();
    RunFrames(1);
    Interface::FullApiUrl = server.BaseUrl() + api->ApiPath;
    server.SetActionReply("Order", "QueryOrder", 0, R"([["g-1",5],["g-1",5],["g-2","x"]])");
    server.SetActionReply("Order", "ConsumOrder", 0, "[]");

    for (int run = 0; run < 2; ++run) {
        std::vector<bool> listed;
        Spree().QueryOrder(false, [&](bool any) { listed.push_back(any); });
        ASSERT_TRUE(Wait([&] { return !listed.empty() && waiting == 0; }));
        RunFrames(5);
        EXPECT_EQ(listed, (std::vector<bool>{true}));
    }
    EXPECT_EQ(User().Spree->AlreadyPay[3005], 1) << "one order, one pack, however often it is listed";
    server.Stop();
    Interface::FullApiUrl.clear();
    WebManager::ResetQueue();
}

}  // namespace

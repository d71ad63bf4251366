// The currency shop's module against the local platform service and the desktop host: a real-money
// purchase end to end, rows paid with an in-game currency, deliveries (repeated ids, repeated
// orders), the device's events registered once per run, replies that cannot be used, the rows and
// prices the configuration shapes, and the offline list kept away from a service.
#include "PayFixture.h"

#include "foundation/FoundationSeams.h"

using namespace PayTests;

namespace {

using Shop = PayFixture;

TEST_F(Shop, ARealMoneyPurchaseIsOrderedPaidOnTheDeviceReportedAndDeliveredOnce) {
    StartClient();
    // Has to follow StartClient, whose modules it uses; it returns once the products are in and
    // linked to their rows, which the Product check below relies on.
    StartPayments();
    std::shared_ptr<IAPData> row = IAP().GetDataByID(1);
    ASSERT_TRUE(row && row->Product);
    EXPECT_EQ(row->Product->ID, 101);
    ASSERT_FALSE(User().Spree->CanGetFirstSpree());
    const int diamonds = Diamonds();
    events.clear();

    IAP().Buy(row);
    // The purchase raises Asking within the call and Answered when it ends, so a count back at 0
    // means the purchase is over, well or badly.
    EXPECT_EQ(waiting, 1);
    ASSERT_TRUE(Wait([&] { return waiting == 0; }));
    // The extra frames give a second delivery time to appear, so the counts below would catch it.
    RunFrames(10);
    // Order at the service, payment on the device, its result event, then the goods.
    ASSERT_EQ(service.CallsOf("Order.CreateOrder").size(), 1u);
    ASSERT_EQ(host->CallsOf("order").size(), 1u);
    EXPECT_EQ(service.Orders().at(0).uid, "u1");
    EXPECT_EQ(dialogs, (std::vector<std::string>{"GAMECLIENT_MODIAP_BUY_1"})) << "delivered once, no failure";
    EXPECT_EQ(Diamonds(), diamonds + 60);
    EXPECT_EQ(EventsOf(EventEnum::Item_Buy), (std::vector<SeenEvent>{{EventEnum::Item_Buy, {1000, 60}}}));
    EXPECT_EQ(paid, (std::vector<Paid>{{"2001", 6.0, 60.0}}));
    EXPECT_TRUE(User().Spree->CanGetFirstSpree()) << "6 yuan reaches the first-purchase price";
    EXPECT_TRUE(IAP().IsDelivered(service.Orders().at(0).orderId));

    // The service reports the order again: it is not granted twice, also after the record was
    // saved and read back.
    service.SetRepeatResults(true);
    host->RaiseEvent("IAP.Result", "{}");
    // The count is read after the event was raised, so this waits for one more request, sent in a
    // later frame, and for its answer.
    ASSERT_TRUE(WaitCalls("Order.GetPayResult", service.CallsOf("Order.GetPayResult").size() + 1));
    EXPECT_EQ(Diamonds(), diamonds + 60);
    EXPECT_EQ(dialogs.size(), 1u);
    const std::string saved = Saved("IAP");
    EXPECT_NE(saved.find(service.Orders().at(0).orderId), std::string::npos);
    // The record is emptied and read back from its saved text, then the same order is handed in
    // directly. Only the order id kept in that text can stop row 1 from granting another 60
    // diamonds.
    IAP().ResetInfo();
    IAP().InitInfo(saved);
    IAP().DeliverResults(*Vantor::LumoCenter::LumoPayOrder::ReadPayResults(
        JToken::Parse(R"([{"payload":[1],"count":1,"orderId":")" + service.Orders().at(0).orderId + R"("}])")));
    EXPECT_EQ(Diamonds(), diamonds + 60);
}

TEST_F(Shop, ResultsWithoutAnOrderDeliverEveryIdAndAnUnknownIdSilently) {
    StartClient();
    const int diamonds = Diamonds();
    // Row 3 is granted twice, 2 * 780 = 1560 diamonds, because without an order id nothing marks
    // the second as a repeat. 99 matches no row and leaves no event, paid report or dialog. An
    // empty list returns false.
    EXPECT_TRUE(IAP().UpdateResults(JArray::Parse("[3,99,3]"), false));
    EXPECT_FALSE(IAP().UpdateResults(JArray::New(), false));
    EXPECT_EQ(Diamonds(), diamonds + 2 * 780);
    EXPECT_EQ(EventsOf(EventEnum::Item_Buy).size(), 2u);
    EXPECT_EQ(paid, (std::vector<Paid>{{"2003", 68.0, 780.0}, {"2003", 68.0, 780.0}}));
    EXPECT_EQ(dialogs, (std::vector<std::string>{"GAMECLIENT_MODIAP_BUY_1", "GAMECLIENT_MODIAP_BUY_1"}));
}

TEST_F(Shop, ARowPaidWithDiamondsIsBoughtOrRefusedWithTheShopOnTheRightTab) {
    StartClient();
    std::vector<IAPType> tabs;
    ServicesEvents::SupplyWanted.Subscribe("test", [&](IAPType t) { tabs.push_back(t); });
    Client::Config()->SupportIAP = true;
    // 25 diamonds cover one purchase at 20 and leave 5, so the second is refused: nothing is
    // taken, a tip names the diamonds, and the shop is asked to open on their tab.
    Client::Item()->Diamond()->SetAmount(25);
    const int coins = Coins();
    IAP().Buy(IAP().GetDataByID(11));  // 5000 coins for 20 diamonds
    EXPECT_EQ(Coins(), coins + 5000);
    EXPECT_EQ(Diamonds(), 5);
    EXPECT_EQ(tips, (std::vector<std::string>{"GAMECLIENT_MODIAP_BUY_1"}));
    EXPECT_EQ(EventsOf(EventEnum::Item_Buy).back().args, (std::vector<int>{1001, 5000}));

    IAP().Buy(IAP().GetDataByID(11));
    EXPECT_EQ(Diamonds(), 5);
    EXPECT_EQ(Coins(), coins + 5000);
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[1], Client::Item()->DiamondData->Name + "GAMECLIENT_MODIAP_BUY_3");
    EXPECT_EQ(tabs, (std::vector<IAPType>{IAPType::Diamond}));

    // The coin and diamond tabs only where the build sells them; stamina always.
    Client::Config()->SupportIAP = false;
    // The request for diamonds adds no tab while SupportIAP is off, so only the stamina tab joins
    // the one noted above.
    IAP().ShowShopBoardForSupply(Client::Item()->DiamondData->ID);
    IAP().ShowShopBoardForSupply(Client::Item()->StaminaData->ID);
    EXPECT_EQ(tabs, (std::vector<IAPType>{IAPType::Diamond, IAPType::Stamina}));
}

TEST_F(Shop, TheDevicesEventsAreHandledOncePerRunHoweverOftenThePlayerLogsIn) {
    StartClient();
    StartPayments();
    IAP().InitIAP();  // the next login
    // The start and the second login each ask for the pay results once, which makes two; the event
    // adds the third. A handler registered again at the login would make a fourth, and the 20
    // frames below leave it time to show.
    ASSERT_TRUE(WaitCalls("Order.GetPayResult", 2));
    host->RaiseEvent("IAP.Result", "{}");
    ASSERT_TRUE(WaitCalls("Order.GetPayResult", 3));
    RunFrames(20);
    EXPECT_EQ(service.CallsOf("Order.GetPayResult").size(), 3u);
}

TEST_F(Shop, AFailedPurchaseEndsWithOneFailureDialogTheTipClosedAndNothingGranted) {
    StartClient();
    StartPayments();
    host->RaiseIAPResult = false;  // only the purchase itself asks for the results
    // A case sets either reply, scripted for call, or device; call stays empty when the device is
    // the one that fails.
    struct Case {
        const char* what;
        const char* call;
        std::optional<PlatformReply> reply;
        std::optional<std::string> device;  // the device's answer to "order"
    };
    const Case cases[] = {
        {"the service refuses the order", "Order.CreateOrder", PlatformReply::Refuse("no"), std::nullopt},
        {"an order without an id", "Order.CreateOrder", PlatformReply::Result(R"({"usPrice":1,"cnPrice":6})"), std::nullopt},
        {"the device fails", "", std::nullopt, std::string("cancelled")},
        {"pay results of another kind", "Order.GetPayResult", PlatformReply::Result(R"({"payload":[1]})"), std::nullopt},
        {"pay results that are no JSON", "Order.GetPayResult", PlatformReply::NotObject("oops"), std::nullopt},
        {"the results call fails", "Order.GetPayResult", PlatformReply::HttpError(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.reply) service.Script(c.call, *c.reply);
        if (c.device) host->Answers["order"] = *c.device;
        // Read anew for each case, since the query that ends a case may deliver the goods of its
        // purchase before the next one begins.
        const int diamonds = Diamonds();
        dialogs.clear();
        IAP().Buy(IAP().GetDataByID(1));
        ASSERT_TRUE(Wait([&] { return waiting == 0; }));
        RunFrames(10);
        EXPECT_EQ(dialogs, (std::vector<std::string>{"GAMECLIENT_MODIAP_BUY_2"}));
        EXPECT_EQ(Diamonds(), diamonds);
        host->Answers.erase("order");
        // What the store charged still reaches the player with the next results.
        IAP().QueryResults([](std::optional<PayResults> r) {
            if (r) Client::IAP<ModIAP>()->DeliverResults(*r);
        });
        ASSERT_TRUE(WaitCalls("Order.GetPayResult", service.CallsOf("Order.GetPayResult").size() + 1));
    }
    // A row without a product cannot be bought.
    dialogs.clear();
    IAP().GetDataByID(2)->Product = nullptr;
    // Refused within the call: the dialog is checked without running a frame.
    IAP().Buy(IAP().GetDataByID(2));
    EXPECT_EQ(dialogs, (std::vector<std::string>{"GAMECLIENT_MODIAP_BUY_2"}));
}

TEST_F(Shop, TheConfigurationDropsRowsByPriceAndTheStoresPriceTextWins) {
    // The limit includes its own value: row 2 costs 30 yuan and stays at a MaxPrice of 30. Number
    // and flag both arrive as text.
    StartClient(R"({"MaxPrice":"30","Remove_6":"true"})");
    auto ids = [](const std::vector<std::shared_ptr<IAPData>>& list) {
        std::vector<int> out;
        for (const auto& r : list) out.push_back(r->ID);
        return out;
    };
    EXPECT_EQ(ids(IAP().DiamondList), (std::vector<int>{2})) << "68 is over the limit, 6 is removed";
    EXPECT_EQ(ids(IAP().CoinList), (std::vector<int>{11, 12, 13})) << "diamond prices are no real money";

    // Set before the payments start, because the store prices are asked for then, in a single
    // updatePrice call.
    host->StorePrices["vantor.diamonds.780"] = "9,99 €";
    StartPayments();
    const std::shared_ptr<IAPProduct> pouch = IAP().GetDataByID(2)->Product;
    ASSERT_TRUE(pouch);
    EXPECT_EQ(pouch->LocalPrice(), "$4.99");
    // The same product now answers in yuan, so the price text follows the language at the time of
    // the call. The seam stays installed for the chest below, whose store text is shown instead of
    // a yuan price.
    ServicesSeams::LanguageId.Install([] { return 1000; });
    EXPECT_EQ(pouch->LocalPrice(), "￥30");
    // The host answered the store ids with the prices it knows.
    ASSERT_EQ(host->CallsOf("updatePrice").size(), 1u);
    EXPECT_NE(Engine::JavaString(host->CallsOf("updatePrice")[0].args.at(0)).find("\"vantor.diamonds.780\":0"),
              std::string::npos);
    std::shared_ptr<IAPProduct> chest;
    for (const auto& p : IAP().GetProductList())
        if (p->StoreID == "vantor.diamonds.780") chest = p;
    ASSERT_TRUE(chest);
    EXPECT_EQ(chest->LocalPrice(), "9,99 €");
}

TEST_F(Shop, TheOfflineListSellsOnlyInABuildWithoutAPlatformService) {
    // Installed before the client starts, because the configuration is read then. This loader has
    // to serve ClientConfig as well as the offline list, in encrypted form; other names get
    // nothing.
    ClientSeams::LoadText.Install([this](const std::string& path) -> std::optional<std::string> {
        if (path == "ClientConfig") return Vantor::Security::DESUtil::DefaultEncrypt(configJson);
        if (path == "OfflineIAP")
            return std::string(R"([{"id":7,"name":"n","payload":[2],"info":{},"usPrice":1,"cnPrice":6,"order":1}])");
        return std::nullopt;
    });
    StartClient();  // single-player, and the service is there
    StartPayments();
    EXPECT_EQ(IAP().Products.size(), 8u);
    EXPECT_FALSE(IAP().GetDataByID(2)->Product->PayOrder->isOffine);

    // An empty address stands for a build without a service. The update then replaces the 8
    // products with the one offline entry, whose payload [2] links it to row 2.
    LumoCenter::BASE_URL.clear();
    bool done = false;
    IAP().UpdateProducts([&] { done = true; });
    ASSERT_TRUE(done) << "the offline list answers at once";
    ASSERT_EQ(IAP().Products.size(), 1u);
    EXPECT_TRUE(IAP().GetDataByID(2)->Product->PayOrder->isOffine);
    const int diamonds = Diamonds();
    IAP().Buy(IAP().GetDataByID(2));
    ASSERT_TRUE(Wait([&] { return waiting == 0; }));
    EXPECT_EQ(Diamonds(), diamonds + 330) << "paid on the device alone";
}

}  // namespace

/*
 * Checks the sources the client's configuration draws on: the encrypted build text read at
 * creation, the server, third and native layers merged over the initial values, and the array of
 * server switches. The build text must be set before Build, while layers and switches are applied
 * at once to a living client.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ClientFixture.h"

using namespace GameClient;
using ClientTests::ClientFixture;
using Vantor::Data::Json::JObject;

namespace {

// Reads in binary so that the cipher text arrives unchanged. A file that cannot be opened gives an
// empty string, which the test below checks for first.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(ClientConfigAsset, ShippedResourceDecryptsToItsSource) {
    const std::string cipher = ReadFile(std::string(VANTOR_SOURCE_ASSETS) + "/ClientConfig.txt");
    const std::string source = ReadFile(std::string(VANTOR_SOURCE_ASSETS) + "/ClientConfig.source.json");
    ASSERT_FALSE(cipher.empty());
    auto shipped = JObject::Parse(Vantor::Security::DESUtil::DefaultDecrypt(cipher));
    auto expected = JObject::Parse(source);
    ASSERT_TRUE(shipped);
    ASSERT_TRUE(expected);
    // Both sides are parsed and written out again, so the source's spacing does not matter. An
    // edit to the source file needs the encrypted file made anew, or this fails.
    EXPECT_EQ(shipped->ToString(), expected->ToString());
    EXPECT_TRUE((*shipped)["SingleMode"]->AsBool());
}

TEST_F(ClientFixture, BuildConfigurationTakesDefaultsForAbsentKeys) {
    configJson = R"({"Version":"2.1","TVMode":true})";
    Build();
    ModConfig* c = Client::Config();
    EXPECT_EQ(c->Version, "2.1");
    EXPECT_TRUE(c->TVMode);
    EXPECT_EQ(c->VersionCode, 0);
    EXPECT_FALSE(c->SingleMode);
    EXPECT_FALSE(c->PackEncrypt);  // true before reading, false when the key is absent
    auto written = c->ToJson();
    // Writing is not the mirror of reading: Version was read from the text but is left out here.
    EXPECT_FALSE(written->ContainsKey("Version"));
    EXPECT_TRUE((*written)["TVMode"]->AsBool());
}

TEST_F(ClientFixture, BrokenBuildConfigurationIsLoggedAndLeavesTheInitialValues) {
    // The first text is valid JSON but no object, the second is not JSON at all; both must end the
    // same way.
    for (const char* text : {"[1,2]", "not json"}) {
        // Clears the client of the previous round, since a second one beside it would only log and
        // do nothing.
        Engine::Runtime::Reset();
        configJson = text;
        Engine::LogCapture log;
        Build();
        EXPECT_TRUE(log.Contains("Configuration not loaded", Engine::LogLevel::Error)) << text;
        // A text that was read without this key would have given false, so true shows that no
        // field was touched.
        EXPECT_TRUE(Client::Config()->PackEncrypt) << text;
    }
    ModConfig c;
    ClientSeams::LoadText.Install([](const std::string&) { return std::optional<std::string>(); });
    // Called directly, a missing text reaches the caller as an exception.
    EXPECT_THROW(c.InitConfig(), std::runtime_error);
}

TEST_F(ClientFixture, LayeredKeysTakeTheTopmostValidValueEveryFrame) {
    Build();
    ModConfig* c = Client::Config();
    int changes = 0;
    c->OnChange += Engine::Event<>::Callback([&] { ++changes; });

    c->UpdateServerConfig(JObject::Parse(R"({"SupportIAP":true,"CoinTimes":9})"));
    c->UpdateThirdConfig(JObject::Parse(R"({"SupportIAP":null,"CoinTimes":4})"));
    EXPECT_TRUE(c->SupportIAP);  // null on top does not hide the middle layer
    // The third layer wins over the server's: 4 hides 9, with no frame run in between.
    EXPECT_EQ(c->CoinTimes, 4);
    EXPECT_TRUE(c->SupportFeedback);  // absent everywhere: the initial value
    c->UpdateNativeConfig(JObject::Parse(R"({"SupportFeedback":false,"MaxPrice":"12"})"));
    EXPECT_FALSE(c->SupportFeedback);
    EXPECT_EQ(c->GetValue("MaxPrice", "0"), "12");
    EXPECT_EQ(c->GetValue("Remove_3", "false"), "false");
    EXPECT_EQ(changes, 3);

    c->UpdateThirdConfig(nullptr);
    // A null update still raises OnChange but does not empty the layer; without its 4, the
    // server's 9 would show through after the next frame.
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(c->CoinTimes, 4);

    // A field written between frames is overwritten from the layers, or kept when none has the key.
    c->CoinTimes = 100;
    c->DiamondTimes = 50;
    Engine::Runtime::RunFrame();
    EXPECT_EQ(c->CoinTimes, 4);
    EXPECT_EQ(c->DiamondTimes, 50);
    EXPECT_FALSE(c->AdHideTime);
}

TEST_F(ClientFixture, ServerSwitchesAreOnOnlyForOne) {
    Build();
    ModConfig* c = Client::Config();
    EXPECT_TRUE(c->Switches.ShowSignIn);
    EXPECT_FALSE(c->Switches.ShowTip);
    // Values are taken by position. The leading 3 is not 1, so sign-in goes off, while 250 is kept
    // as a number and the last entry as text.
    c->UpdateServerSwitches(Vantor::Data::Json::JToken::Parse("[3,1,1,0,1,1,250,1,0,1,1,\"hello\"]"));
    EXPECT_FALSE(c->Switches.ShowSignIn);
    EXPECT_TRUE(c->Switches.ShowRedeemCode);
    EXPECT_EQ(c->Switches.FirstCost, 250);
    EXPECT_TRUE(c->Switches.ShowMoreGame);
    EXPECT_EQ(c->Switches.ShowTip.value_or("-"), "hello");
    // A short array is not merged with the earlier one: switches past its end go off, as
    // ShowRedeemCode does here.
    c->UpdateServerSwitches(Vantor::Data::Json::JToken::Parse("[1]"));
    EXPECT_TRUE(c->Switches.ShowSignIn);
    EXPECT_FALSE(c->Switches.ShowRedeemCode);
    EXPECT_EQ(c->Switches.ShowTip.value_or("-"), "");
}

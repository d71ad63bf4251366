#pragma once
// The facade of an analytics service. Only the event with a number is wired: it goes to the host
// application's "reportEvent" (the number is not sent). Every other operation is a hook that no
// service fills here; the reports still say what each would receive.
#include <map>
#include <string>

namespace GameClient {

using AnalyticsParameters = std::map<std::string, std::string>;

struct AnalyticsMgr {
    static void Event(const std::string& eventId, const AnalyticsParameters& parameters, double number);
    static void Event(const std::string& eventId, const AnalyticsParameters& parameters) {}
    static void Reward(double amount, const std::string& reason) {}
    static void Use(const std::string& item, int amount) {}
    static void Purchase(const std::string& item, int amount, double price) {}
    static void Pay(const std::string& productId, double price, double currencyAmount) {}
    static void GameStart(const std::string& gameId) {}
    static void GameWin(const std::string& gameId) {}
    static void GameFail(const std::string& gameId, const std::string& reason) {}
    static void SetLevel(int level) {}
    static void SetAccountID(const std::string& id) {}
    static void SetAccountName(const std::string& name) {}
    static void SetServer(const std::string& server) {}
    static void OnUpdate() {}
    static void OnEnd() {}
};

}  // namespace GameClient

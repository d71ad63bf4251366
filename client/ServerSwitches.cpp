/*
 * Turns the positional switch array of the server into named fields; the index alone decides the
 * meaning, so the order must match the sender's.
 */
#include "client/ServerSwitches.h"

namespace GameClient {

ServerSwitches ServerSwitches::Read(const Vantor::Data::Json::JRef<Vantor::Data::Json::JToken>& switches) {
    ServerSwitches s;
    if (!switches || !switches->IsArray()) return s;
    const auto& a = *switches;
    // Gives an empty reference past the end, so a shorter array leaves the later switches off.
    auto at = [&a](int i) { return i < a.Count() ? a[i] : Vantor::Data::Json::JRef<Vantor::Data::Json::JToken>(); };
    auto flag = [&at](int i) {
        auto t = at(i);
        return t && t->OptInt(0) == 1;
    };
    s.ShowSignIn = flag(0);
    s.ShowRedeemCode = flag(1);
    s.ShowSpree = flag(2);
    s.AutoBuy = flag(3);
    s.BuySecdConfirm = flag(4);
    s.ShowFirstSpree = flag(5);
    s.FirstCost = at(6) ? at(6)->OptInt(0) : 0;
    s.CanBuyInGame = flag(7);
    s.ShowPhone = flag(8);
    s.ShowService = flag(9);
    s.ShowMoreGame = flag(10);
    const auto tip = at(11);
    // An array always sets the tip, if only to ""; a non-array input returned earlier with none.
    s.ShowTip = tip && tip->IsString() ? tip->OptString() : std::string();
    return s;
}

}  // namespace GameClient

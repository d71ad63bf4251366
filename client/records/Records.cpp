#include "client/records/Records.h"

#include <cmath>
#include <stdexcept>

#include "client/records/ModUser.h"
#include "foundation/util/NumberText.h"

namespace GameClient {

void MarkDirty(ModuleSlot slot) {
    if (!Client::Ins) return;
    if (ClientModule* m = Client::Ins->GetModule(slot)) m->SaveData();
}

void SendGameEvent(EventEnum e, const EventArgs& args) {
    if (!Client::Ins || !Client::Ins->HasModule(ModuleSlot::EventMgr)) return;
    Client::EventMgr()->SendEvent(e, args);
}

UserInfo& CurrentUser() {
    ModUser* user = Client::Ins ? Client::User() : nullptr;
    if (!user) throw std::logic_error("there is no user module");
    return user->UserInfo;
}

std::string FormatOneDecimal(float value) {
    std::string text = Vantor::Foundation::NumberText::FormatDouble(static_cast<double>(value), "0.#");
    if (text == "-0") text = "0";
    return text;
}

std::string FillPlaceholders(std::string text, const std::vector<float>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string mark = "#" + std::to_string(i + 1);
        const std::string shown = FormatOneDecimal(values[i]);
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + shown.size()))
            text.replace(at, mark.size(), shown);
    }
    return text;
}

}  // namespace GameClient

namespace GameClient {

std::string FormatIndexed(std::string text, const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + args[i].size()))
            text.replace(at, mark.size(), args[i]);
    }
    return text;
}

}  // namespace GameClient

#include "client/records/ModItem.h"

namespace GameClient {

bool Pay(const ItemDataPtr& item, int price) {
    return item && Client::Item()->GetItem(item->ID)->ChangeAmount(-price);
}

bool BuyOne(const ItemDataPtr& currency, int price, ItemInfo& bought) {
    if (!Pay(currency, price)) return false;
    bought.ChangeAmount(1);
    return true;
}

}  // namespace GameClient

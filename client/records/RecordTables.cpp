/*
 * Takes a price off the owned amount of an item, and hands over the bought unit only once that
 * payment succeeded.
 */
#include "client/records/RecordTables.h"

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

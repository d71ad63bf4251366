#pragma once
// The base of every priced row: the shop's offers and the gift packs.
#include <string>

namespace Vantor::Data::SQLite {
class SqliteDataReader;
}

namespace GameClient {

struct IconData;

class PayOrderData {
public:
    virtual ~PayOrderData() = default;

    int ID = 0;
    std::string Name;
    std::string Desc;
    // Whole units of the paying currency (real money: yuan).
    int Price = 0;
    bool IsHot = false;
    const IconData* Icon = nullptr;
    // The code under which payments of the row are reported.
    int PayCode = 0;

    // "ID", "Name" (also the description), "IsHot", "Icon", "PayCode"; the price is the derived row's.
    void ReadRow(const Vantor::Data::SQLite::SqliteDataReader& row);
};

}  // namespace GameClient

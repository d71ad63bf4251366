// Any bytes as a game-data cell: the "|"-separated level curves, price pairs and name lists, and the
// typed reads of a cell, give a value or a clear error (CellFormatError, InvalidCastException).
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "client/ModScene.h"
#include "client/records/LevelCurve.h"
#include "foundation/sqlite/SqlReaderExt.h"

using namespace GameClient;
using namespace Vantor::Data::SQLite;

namespace {
template <class F>
void Either(F&& f) {
    try {
        f();
    } catch (const CellFormatError&) {
    } catch (const InvalidCastException&) {
    }
}

template <class T>
void As(const SqlValue& cell) {
    Either([&] { (void)CellAs<T>(cell, "Cell"); });
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string cell(Fuzz::Text(data, size));
    const std::size_t count = size ? data[0] % 6 : 0;
    Either([&] { (void)NeedParts(cell, count); });
    Either([&] { (void)ParseIntCell(cell); });
    Either([&] { (void)ParseFloatCell(cell); });
    Either([&] { (void)ParseFloatList(cell); });
    (void)ParseNameList(cell);
    (void)SplitCell(cell);
    Either([&] {
        const IntLevelData cost(NeedParts(cell, 2));
        for (int lv : {0, 1, 30, -1, 1 << 30}) (void)cost.GetValue(lv);
    });
    Either([&] {
        const FloatLevelData value(NeedParts(cell, 2));
        for (int lv : {0, 1, 30, -1, 1 << 30}) (void)value.GetValue(lv);
    });
    Either([&] {
        const BikeUpgradeItemData upgrade(NeedParts(cell, 4));
        (void)upgrade.GetValue(10);
        (void)upgrade.GetCost(10);
    });
    // A hero's ability curves: "_" between the curves, "|" within each.
    Either([&] {
        for (const std::string& curve : NeedParts(cell, 1, '_')) (void)FloatLevelData(NeedParts(curve, 2));
    });

    // The same bytes as a cell of each storage class, read as each type the game reads.
    SqlValue stored[5] = {DBNull{}, std::int64_t{0}, 0.0, cell, Blob(data, data + size)};
    if (size >= 8) {
        std::int64_t n;
        double d;
        std::memcpy(&n, data, 8);
        std::memcpy(&d, data, 8);
        stored[1] = n;
        stored[2] = d;
    }
    for (const SqlValue& v : stored) {
        As<bool>(v);
        As<std::int8_t>(v);
        As<std::uint8_t>(v);
        As<std::int16_t>(v);
        As<std::int32_t>(v);
        As<std::uint32_t>(v);
        As<std::int64_t>(v);
        As<float>(v);
        As<double>(v);
        As<std::string>(v);
        As<Blob>(v);
    }
    return 0;
}

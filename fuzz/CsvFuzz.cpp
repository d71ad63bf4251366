// Any bytes as a text table, plain and typed: it is refused with an error or read, and every cell of
// it reads as its column's type or gives the documented error.
#include <string>

#include "FuzzSupport.h"
#include "foundation/csv/CSVFile.h"
#include "foundation/csv/CSVFileEx.h"
#include "foundation/util/NumberFormat.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    try {
        if (auto t = CSVFile::CreateCSVFileFromMemory(text)) {
            // Both loops run from one before the first index to one past the last, so a table of 2
            // rows and 3 columns gets 4 × 5 = 20 reads. An out_of_range from these would not be
            // caught and would stop the run.
            for (int row = -1; row <= t->RowNum(); ++row)
                for (int col = -1; col <= t->ColNum(); ++col) (void)t->GetData(row, col);
            // Row 0 is asked for even when the table has no rows.
            for (const auto& [name, col] : t->NameToCol) (void)t->GetData(0, name);
        }
    } catch (const std::invalid_argument&) {  // a repeated column name
    }
    // A try of its own, so text the plain reader refuses still reaches the typed one.
    try {
        if (auto t = CSVFileEx::CreateCSVFileFromMemory(text)) {
            for (int row = -1; row <= t->RowNum(); ++row)
                for (int col = -1; col <= t->ColNum(); ++col) {
                    (void)t->GetData(row, col);
                    // Each typed read catches its own FormatException, so a cell that is no int is
                    // still tried as a float and a bool. The vector reads have no such catch: a
                    // FormatException there ends the walk over the table.
                    try {
                        (void)t->GetIntData(row, col);
                    } catch (const Vantor::Foundation::FormatException&) {
                    }
                    try {
                        (void)t->GetFloatData(row, col);
                    } catch (const Vantor::Foundation::FormatException&) {
                    }
                    try {
                        (void)t->GetBoolData(row, col);
                    } catch (const Vantor::Foundation::FormatException&) {
                    }
                    (void)t->GetVector2Data(row, col);
                    (void)t->GetVector3Data(row, col);
                }
            for (int col = 0; col < t->ColNum(); ++col) {
                // Caught per column, so one without a type does not keep the later ones from being
                // asked.
                try {
                    (void)t->GetColType(col);
                } catch (const std::out_of_range&) {
                }
            }
        }
    } catch (const std::invalid_argument&) {
    } catch (const Vantor::Foundation::FormatException&) {
    }
    return 0;
}

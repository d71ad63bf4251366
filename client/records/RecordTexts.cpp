/*
 * Writes numbers as short text and fills numbered marks in a template, one mark at a time over the
 * whole text.
 */
#include "client/records/RecordTexts.h"

#include "foundation/util/NumberFormat.h"

namespace GameClient {

std::string FormatOneDecimal(float value) {
    std::string text = Vantor::Foundation::NumberText::FormatDouble(static_cast<double>(value), "0.#");
    // A tiny negative such as -0.04 can round to -0, which would show a sign on a zero.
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

std::string FormatIndexed(std::string text, const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Marks count from 0 here, while FillPlaceholders counts from 1.
        const std::string mark = "{" + std::to_string(i) + "}";
        // The search goes on behind the inserted argument, so one that contains its own mark
        // cannot loop forever.
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + args[i].size()))
            text.replace(at, mark.size(), args[i]);
    }
    return text;
}

}  // namespace GameClient

#pragma once
// Random names built from a word list per language ("NickNameLibrary", read language-aware): one word
// drawn from each column, joined without a separator. A word that holds the marker "$$" wraps the
// name built so far instead of following it, so word orders other than English's fit the same rule.
//
// The list is plain text: lines split at line feeds only (a carriage return stays in the line's last
// word), words at commas. The first line fixes the number of columns and is itself a line of words;
// later lines may have fewer cells, and an empty cell adds nothing.
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class RandomGenerator;
}

namespace Vantor {

class NicknameLibrary {
public:
    static constexpr const char* ResourceName = "NickNameLibrary";
    static constexpr std::string_view Marker = "$$";

    // One word list per column, in column order.
    std::vector<std::vector<std::string>> WordList;

    // Reads the resource in the current language; a missing list is logged and draws "".
    NicknameLibrary();
    // From the list's text.
    explicit NicknameLibrary(std::string_view text);

    // A new name drawn with the engine's generator.
    std::string Random() const;
    // The same drawn from `random`, so that a caller can keep its draws apart from everyone else's.
    std::string Random(Engine::RandomGenerator& random) const;

    // The columns of a list's text. A line with more cells than the first loses its extra words,
    // with an error naming the line.
    static std::vector<std::vector<std::string>> Read(std::string_view text);
    // The name the words make, one picked per column by `pick(count)` (0 <= result < count).
    template <class Pick>
    std::string Compose(Pick&& pick) const {
        std::string name;
        for (const auto& words : WordList)
            if (!words.empty()) Join(name, words[static_cast<size_t>(pick(static_cast<int>(words.size())))]);
        return name;
    }

private:
    static void Join(std::string& name, const std::string& word);
};

}  // namespace Vantor

/*
 * Builds nicknames from a comma-separated word list. The constructors pass the text, from the
 * resource or the caller, to Read, which sorts the words into columns kept in WordList. Both
 * Random methods give Compose a way to draw an index, and Compose feeds the drawn words to Join,
 * column by column. The drawing methods are const and leave WordList unchanged.
 */
#include "services/nickname/NicknameLibrary.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/resources/Resources.h"
#include "services/ServicesSeams.h"

namespace Vantor {

namespace {

// The parts are views into text, so the text must outlive them. The result has at least one part:
// "" gives {""} and "a,,b" gives {"a", "", "b"}.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

std::string ResourceText() {
    try {
        Engine::Object* o = GameClient::ServicesSeams::LoadTextAsset(NicknameLibrary::ResourceName,
                                                                     Engine::TextAsset::StaticType());
        if (auto* asset = dynamic_cast<Engine::TextAsset*>(o)) return asset->text();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("NicknameLibrary: the word list could not be read: ") + e.what());
        return {};
    }
    Engine::Debug::LogError(std::string("NicknameLibrary: no word list \"") + NicknameLibrary::ResourceName +
                            "\"; names are empty");
    return {};
}

}  // namespace

// The temporary text may die after this call, because Read copies the words into strings of its
// own.
NicknameLibrary::NicknameLibrary() : WordList(Read(ResourceText())) {}

NicknameLibrary::NicknameLibrary(std::string_view text) : WordList(Read(text)) {}

std::vector<std::vector<std::string>> NicknameLibrary::Read(std::string_view text) {
    const std::vector<std::string_view> lines = Split(text, '\n');
    // Safe on empty text too, since Split then returns one empty line; that gives one empty
    // column, which Compose skips.
    std::vector<std::vector<std::string>> columns(Split(lines.front(), ',').size());
    for (size_t n = 0; n < lines.size(); ++n) {
        if (lines[n].empty()) continue;
        const std::vector<std::string_view> cells = Split(lines[n], ',');
        bool dropped = false;
        for (size_t i = 0; i < cells.size(); ++i) {
            if (cells[i].empty()) continue;
            if (i < columns.size())
                columns[i].emplace_back(cells[i]);
            else
                dropped = true;
        }
        if (dropped)
            Engine::Debug::LogError("NicknameLibrary: line " + std::to_string(n + 1) + " has " +
                                    std::to_string(cells.size()) + " cells but the list has " +
                                    std::to_string(columns.size()) + " columns; its extra words are ignored");
    }
    return columns;
}

void NicknameLibrary::Join(std::string& name, const std::string& word) {
    if (word.find(Marker) == std::string::npos) {
        name += word;
        return;
    }
    std::string wrapped;
    // Replaces each marker with the name so far: "Red" and the word "the $$ One" give "the Red
    // One". In the first column the name is still empty, so the marker just vanishes.
    for (size_t start = 0;;) {
        const size_t at = word.find(Marker, start);
        if (at == std::string::npos) {
            wrapped.append(word, start);
            break;
        }
        wrapped.append(word, start, at - start);
        wrapped += name;
        start = at + Marker.size();
    }
    name = std::move(wrapped);
}

std::string NicknameLibrary::Random() const {
    return Compose([](int count) { return Engine::Random::Range(0, count); });
}

std::string NicknameLibrary::Random(Engine::RandomGenerator& random) const {
    return Compose([&random](int count) { return random.Range(0, count); });
}

}  // namespace Vantor

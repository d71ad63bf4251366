/*
 * Replaces listed words in a text by walking it through a character tree. InitData loads the word
 * list and hands it to Init, which grows the tree; FilterWords then follows the tree one input
 * character at a time and shrinks a completed word in its output to one symbol. Tree and ready
 * flag are static, so every ModWords shares them, and a second Init adds to the words already
 * there.
 */
#include "client/ModWords.h"

#include <cctype>
#include <stdexcept>

namespace GameClient {

// Compares exactly; Init and FilterWords lower-case the character before they ask.
DFAUtil::Node* DFAUtil::Node::Child(char ch) {
    for (Node& n : nodes)
        if (n.c == ch) return &n;
    return nullptr;
}

void DFAUtil::Init(const std::string& text) {
    size_t start = 0;
    // A text that ends in a separator brings start to text.size(), where substr still gives an
    // empty piece that is skipped below.
    while (start <= text.size()) {
        size_t end = text.find_first_of(",\n\r", start);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(start, end - start);
        start = end + 1;
        size_t first = 0, last = word.size();
        while (first < last && std::isspace(static_cast<unsigned char>(word[first]))) ++first;
        while (last > first && std::isspace(static_cast<unsigned char>(word[last - 1]))) --last;
        word = word.substr(first, last - first);
        if (word.empty()) continue;
        Node* node = &rootNode;
        for (size_t i = 0; i < word.size(); ++i) {
            const char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(word[i])));
            Node* child = node->Child(ch);
            if (!child) {
                node->nodes.emplace_back(ch, 0);
                // Taken only after the insertion, because emplace_back may move the siblings to
                // new storage.
                child = &node->nodes.back();
            }
            if (i + 1 == word.size()) child->flag = 1;
            node = child;
        }
    }
    isInit = true;
}

std::string DFAUtil::FilterWords(const std::string& input, bool& isLimit) {
    isLimit = false;
    if (!isInit) return input;
    // The scan state is local, so two filters never disturb each other.
    size_t matched = 0;
    Node* node = &rootNode;
    std::string output;
    output.reserve(input.size());
    for (const char ch : input) {
        const char key = std::isupper(static_cast<unsigned char>(ch))
                             ? static_cast<char>(std::tolower(static_cast<unsigned char>(ch)))
                             : ch;
        Node* child = node->Child(key);
        if (!child) {
            matched = 0;
            child = rootNode.Child(key);
            output.push_back(ch);
            if (child) {
                matched = 1;
                node = child;
            } else {
                node = &rootNode;
            }
        } else if (child->flag == 1) {
            ++matched;
            output.push_back(ch);
            // The matched characters are the tail of the output: with "bad" listed, "xBad" is cut
            // back to "x" and then becomes "x*".
            output.erase(output.size() - matched);
            output.push_back(replaySymbol);
            matched = 0;
            // Restarting at the root lets the shorter word win: with "ab" and "abc" listed, "abc"
            // becomes "*c".
            node = &rootNode;
            isLimit = true;
        } else {
            ++matched;
            output.push_back(ch);
            node = child;
        }
    }
    return output;
}

void DFAUtil::Clear() {
    rootNode = Node('R');
    isInit = false;
}

void ModWords::InitData(Vantor::Data::SQLite::DbAccess& db) {
    ClientModule::InitData(db);
    const std::optional<std::string> text = ClientSeams::LoadText(DFAFileName);
    if (!text) throw std::runtime_error("the word list \"" + DFAFileName + "\" is missing");
    DFAUtil::Init(*text);
}

}  // namespace GameClient

#pragma once
// The nickname word filter: a character tree of the listed words; every listed word found in a text
// is replaced by one replacement symbol.
#include <string>
#include <vector>

#include "client/ClientModule.h"

namespace GameClient {

class DFAUtil {
public:
    struct Node {
        char c = 0;
        int flag = 0;  // 1 when a word ends here
        std::vector<Node> nodes;
        explicit Node(char ch) : c(ch) {}
        Node(char ch, int f) : c(ch), flag(f) {}
        Node* Child(char ch);
    };

    static inline Node rootNode{'R'};
    static inline bool isInit = false;
    static inline char replaySymbol = '*';

    // Adds the words of the text (split at ",", line feeds and carriage returns; trimmed,
    // lower-cased) to the tree. Words are never removed.
    static void Init(const std::string& text);
    // The input with every matched word replaced; isLimit tells whether anything was replaced. The
    // input comes back unchanged before Init.
    static std::string FilterWords(const std::string& input, bool& isLimit);
    // Forgets every word (tests).
    static void Clear();
};

class ModWords : public ClientModule {
    VANTOR_COMPONENT(ModWords, ClientModule, "GameClient.ModWords")
public:
    std::string DFAFileName = "DFA";

    // Builds the word tree from the text asset named DFAFileName; a missing asset fails.
    void InitData(Vantor::Data::SQLite::DbAccess& db) override;
    std::string Filter(const std::string& input, bool& isFilter) const { return DFAUtil::FilterWords(input, isFilter); }

    static void Reflect(Engine::TypeBuilder<ModWords>& t) { t.Field("DFAFileName", &ModWords::DFAFileName); }
};

}  // namespace GameClient

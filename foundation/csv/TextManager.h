#pragma once
// One id -> text map per language, listed by a control table of language names and table files.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/csv/CSVFile.h"

class TextManager {
public:
    static TextManager* Instance() { return instance_.get(); }
    // The existing instance whatever the path; else the control table at that resource path
    // (columns "type" and "FileName"), or null with an error log when it cannot be read.
    static TextManager* Create(std::string_view PublicControllerFilePath);
    // Drops the instance (shut-down and tests).
    static void DestroyInstance() { instance_.reset(); }

    void Init(const CSVFile& configFile);
    // Ignored unless 0 <= Index < number of languages.
    void SetCurLanguage(int Index);
    // The text of the id in the current language, the empty text when absent.
    const std::string& GetContext(int id) const;

    int CurLanguageIndex = 0;
    std::vector<std::string> LanguageName;
    std::vector<std::map<int, std::string>> m_TextConfigTable;

private:
    static inline std::unique_ptr<TextManager> instance_;
};

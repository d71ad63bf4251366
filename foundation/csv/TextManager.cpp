/*
 * Loads the texts of all languages at once and looks them up by id in the current one. Create
 * reads the control table and Init then opens one table per row of it. LanguageName and
 * m_TextConfigTable run in parallel, and CurLanguageIndex selects from both, so changing the
 * language loads nothing.
 */
#include "foundation/csv/TextManager.h"

#include "engine/core/Log.h"
#include "foundation/util/NumberFormat.h"

TextManager* TextManager::Create(std::string_view PublicControllerFilePath) {
    if (instance_) return instance_.get();
    // Read before the instance is made, so a control table that can't be opened leaves no instance
    // and a later Create can try again.
    auto config = CSVFile::CreateCSVFile(PublicControllerFilePath);
    if (!config) {
        Engine::Debug::LogError("CreateCSVFile Failed, can't open " + std::string(PublicControllerFilePath));
        return nullptr;
    }
    instance_ = std::make_unique<TextManager>();
    instance_->Init(*config);
    return instance_.get();
}

void TextManager::Init(const CSVFile& configFile) {
    if (configFile.RowNum() <= 0) return;
    int typeCol = configFile.GetColNumByName("type");
    int fileCol = configFile.GetColNumByName("FileName");
    if (typeCol < 0 || fileCol < 0) {
        Engine::Debug::LogError(configFile.GetPath() + "is not a public controller file.");
        return;
    }
    for (int row = 0; row < configFile.RowNum(); ++row) {
        LanguageName.push_back(configFile.GetData(row, typeCol));
        // Name and map are added together before the table is opened. A language whose table can't
        // be used still keeps its place, and the indices of those after it do not shift.
        auto& texts = m_TextConfigTable.emplace_back();
        const std::string& fileName = configFile.GetData(row, fileCol);
        // A missing or malformed language table leaves that language without texts, not a crash.
        auto table = CSVFile::CreateCSVFile(fileName);
        if (!table) {
            Engine::Debug::LogError("CreateCSVFile Failed, can't open " + fileName);
            continue;
        }
        int idCol = table->GetColNumByName("id");
        int contextCol = table->GetColNumByName("context");
        if (idCol < 0 || contextCol < 0) {
            Engine::Debug::LogError(table->GetPath() + " has no \"id\" and \"context\" columns.");
            continue;
        }
        for (int textRow = 0; textRow < table->RowNum(); ++textRow) {
            auto id = Vantor::Foundation::NumberText::TryParseInt(table->GetData(textRow, idCol));
            if (!id) {
                Engine::Debug::LogError(table->GetPath() + " has a bad id :" + table->GetData(textRow, idCol));
                continue;
            }
            // emplace does not overwrite, so the first text of a repeated id stays and later ones
            // are dropped with a warning.
            if (!texts.emplace(*id, table->GetData(textRow, contextCol)).second) {
                Engine::Debug::LogWarning(table->GetPath() + "Has the same id :" + std::to_string(*id));
            }
        }
    }
}

void TextManager::SetCurLanguage(int Index) {
    if (Index >= 0 && Index < static_cast<int>(m_TextConfigTable.size())) CurLanguageIndex = Index;
}

const std::string& TextManager::GetContext(int id) const {
    static const std::string empty;
    // Checked here as well as in SetCurLanguage, because the index is a public field and its
    // default of 0 is out of range while no language is loaded.
    if (CurLanguageIndex < 0 || CurLanguageIndex >= static_cast<int>(m_TextConfigTable.size())) return empty;
    const auto& texts = m_TextConfigTable[static_cast<size_t>(CurLanguageIndex)];
    auto it = texts.find(id);
    // The reference points into the language's map or to the static empty text; DestroyInstance
    // ends the life of the former.
    return it == texts.end() ? empty : it->second;
}

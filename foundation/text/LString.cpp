/*
 * Hands three fixed table names, one per method, to the text dictionary that FoundationSeams
 * supplies; when it supplies none, the request ends as an error log naming the table.
 */
#include "foundation/text/LString.h"

#include "engine/core/Log.h"
#include "foundation/FoundationSeams.h"

using Vantor::Foundation::FoundationSeams;

namespace {
void Load(std::string_view table) {
    if (Vantor::Foundation::ITextDictionary* dictionary = FoundationSeams::TextDictionary())
        dictionary->Load(table);
    else
        Engine::Debug::LogError("没有找到当前语言对应的资源" + std::string(table));
}
}  // namespace

void LString::Load_UI_Prefab_Text() { Load("UI_Prefab_Text"); }
void LString::Load_Client_Script_Text() { Load("Client_Script_Text"); }
void LString::Load_UI_Script_Text() { Load("UI_Script_Text"); }

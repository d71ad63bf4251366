#include "foundation/text/LString.h"

#include "foundation/FoundationSeams.h"

using Vantor::Foundation::FoundationSeams;

void LString::Load_UI_Prefab_Text() { FoundationSeams::LoadDictionary("UI_Prefab_Text"); }
void LString::Load_Client_Script_Text() { FoundationSeams::LoadDictionary("Client_Script_Text"); }
void LString::Load_UI_Script_Text() { FoundationSeams::LoadDictionary("UI_Script_Text"); }

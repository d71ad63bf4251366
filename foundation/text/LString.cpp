#include "foundation/text/LString.h"

#include "foundation/text/LocalizationHooks.h"

using Vantor::Foundation::LocalizationHooks;

void LString::Load_UI_Prefab_Text() { LocalizationHooks::LoadDictionary("UI_Prefab_Text"); }
void LString::Load_Client_Script_Text() { LocalizationHooks::LoadDictionary("Client_Script_Text"); }
void LString::Load_UI_Script_Text() { LocalizationHooks::LoadDictionary("UI_Script_Text"); }

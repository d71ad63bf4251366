/*
 * Raises Localizing before it loads the text tables, so its listeners have run by then.
 */
#include "client/ModLocalization.h"

#include "client/ClientEvents.h"

#include "foundation/text/LString.h"
#include "foundation/FoundationSeams.h"

namespace GameClient {

void ModLocalization::InitLocalization() {
    ClientEvents::Localizing();
    LString::Load_UI_Prefab_Text();
    LString::Load_Client_Script_Text();
    LString::Load_UI_Script_Text();
}

std::string ModLocalization::ConvertAssetPath(const std::string& path) const {
    // No separator is inserted; the folder or the path must bring it.
    return Vantor::Foundation::FoundationSeams::CurrentLanguageFolder() + path;
}

}  // namespace GameClient

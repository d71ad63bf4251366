#pragma once
// Opens a board of the menus by its resource paths through the menu layer, so that the boards of
// other issues (the garage, the hero board, the shop) are reached without linking them; a board not
// there yet opens nothing and says so in the log.
#include <string>
#include <vector>

#include "ui/stack/UIStack.h"

namespace GameUI::MenuOpen {

VantorUI::UIGroupPtr ByName(const std::vector<std::string>& paths, const std::string& uiName, bool overlay,
                            bool destroyBefore = false);

}  // namespace GameUI::MenuOpen

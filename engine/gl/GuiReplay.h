#pragma once
// The engine's immediate-mode GUI pass (engine/gui) shown with Dear ImGui: called between ImGui's
// NewFrame and Render; clicks and window drags go back to the GUI for its next pass.
namespace Engine {

// Loads the overlay's fonts into ImGui's atlas (Latin and the CJK the debug texts use); before the
// first frame.
void LoadGuiFonts();
void DrawEngineGui();

}  // namespace Engine

#pragma once
// What progression asks the boards built above it (see engine/core/Seam.h): the tutorial overlay
// that the guides drive through IGuideOverlay.
#include "engine/core/Seam.h"

namespace GameClient {

class IGuideOverlay;

struct ProgressionSeams {
    // The overlay while it is shown (StoryGuideBoard.Ins); with `open`, opened on the help layer
    // first when it is not (StoryGuideBoard.Show). Stand-in: none, never shown, so a guide step that
    // needs it fails and the step queue resets itself.
    static inline Engine::Seam<IGuideOverlay*(bool open)> GuideOverlay{
        "ProgressionSeams.GuideOverlay", "screens_race", [](bool) -> IGuideOverlay* { return nullptr; }};
};

}  // namespace GameClient

#pragma once
// Where progression calls the boards built above it (see engine/core/Seam.h): the tutorial overlay
// that the guides drive through IGuideOverlay.
#include "engine/core/Seam.h"

namespace GameClient {

class IGuideOverlay;

struct ProgressionSeams {
    // The overlay while it is shown (StoryGuideBoard.Ins). Stand-in: none, never shown.
    static inline Engine::Seam<IGuideOverlay*()> GuideOverlay{"ProgressionSeams.GuideOverlay", "screens_race",
                                                              []() -> IGuideOverlay* { return nullptr; }};
    // Opens the overlay on the help layer and answers it (StoryGuideBoard.Show). Stand-in: none, so
    // a guide step that needs it fails and the step queue resets itself.
    static inline Engine::Seam<IGuideOverlay*()> ShowGuideOverlay{
        "ProgressionSeams.ShowGuideOverlay", "screens_race", []() -> IGuideOverlay* { return nullptr; }};
};

}  // namespace GameClient

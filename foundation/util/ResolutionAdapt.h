#pragma once
// Places a UI rectangle by fractions of the screen: PosPercent from the bottom-left corner,
// SizePercent of the screen's size. The component applies Compute to its rectangle at creation once
// the engine has UI rectangles.
#include <array>

class ResolutionAdapt {
public:
    using Vector2 = std::array<float, 2>;

    Vector2 SizePercent{0, 0};
    Vector2 PosPercent{0, 0};

    struct Placement {
        Vector2 anchorMin{0.5f, 0.5f};
        Vector2 anchorMax{0.5f, 0.5f};
        Vector2 anchoredPosition;
        Vector2 sizeDelta;
    };

    Placement Compute(float screenWidth, float screenHeight) const {
        Placement p;
        p.anchoredPosition = {PosPercent[0] * screenWidth - screenWidth / 2, PosPercent[1] * screenHeight - screenHeight / 2};
        p.sizeDelta = {SizePercent[0] * screenWidth, SizePercent[1] * screenHeight};
        return p;
    }
};

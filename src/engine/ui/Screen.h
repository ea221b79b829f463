#pragma once

#include "engine/Math.h"

namespace engine {

// The screen in pixels, and the part of it not covered by notches or rounded corners (on a desktop
// window, all of it).
class Screen {
public:
    static int GetWidth();
    static int GetHeight();
    // Pixels from the lower-left corner, as phones report it.
    static Rect GetSafeArea();
    static void SetSafeArea(const Rect& area);
    static void Reset();
};

}  // namespace engine

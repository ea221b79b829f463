#pragma once

#include "engine/GameObject.h"

// The game's logo: a cream tile with あ over a vermilion stroke, and the name below. The splash fades it in;
// the loading screen shows it in the same place, so one follows the other without a jump.
class Logo {
public:
    static constexpr float WIDTH = 600.0f;
    static constexpr float HEIGHT = 640.0f;
    // From the top of the canvas to the logo's top.
    static constexpr float TOP = 580.0f;

    // "Logo", centred across the full-width parent, TOP from its top.
    static engine::GameObject& Build(engine::GameObject& parent);
};

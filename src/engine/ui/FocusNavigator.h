#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

class Selectable;

// Keyboard use of every screen without knowing any of them: the arrow keys move the focus to the nearest
// widget in that direction, Tab and Shift+Tab walk them in reading order, Enter presses the focused one, and
// a ring drawn above everything shows where the focus is. Only widgets a tap at their centre would reach
// take part, so whatever a popup covers or a scroll view clips is skipped. The ring appears once a key has
// been used and goes away with the next pointer press.
class FocusNavigator {
public:
    // Canvas units between a widget's edge and the ring, and the ring's thickness.
    static constexpr float RING_MARGIN = 8.0f;
    static constexpr float RING_THICKNESS = 8.0f;
    // A slider moves by this share of its range per arrow key.
    static constexpr float SLIDER_STEP = 0.1f;

    // Once per frame after the updates, before layout: reads this frame's keys.
    static void HandleKeys();
    // After layout: keeps the ring on the focused widget.
    static void PlaceRing();

    static Selectable* GetFocused();
    // Focuses this widget and shows the ring (nullptr clears the focus).
    static void SetFocused(Selectable* selectable);
    // A screen was shown: the focus goes to this widget (nullptr: the first one), once it can be reached,
    // and the ring shows there only if the keyboard is in use.
    static void FocusOnShow(Selectable* selectable);
    static bool IsRingVisible();
    // The ring's root object, made on first use in the persistent scene.
    static GameObject* GetRing();

    // Whether a tap at the widget's centre reaches it.
    static bool IsReachable(const Selectable& selectable);

    static void Reset();
};

}  // namespace engine

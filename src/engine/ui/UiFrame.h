#pragma once

namespace engine {

// The UI's share of a frame, common to every backend: before the updates, forget last frame's key presses;
// after them, move the keyboard focus, lay out the layout groups and put the focus ring in place.
class UiFrame {
public:
    static void BeginInput();
    static void Layout();
    // Back to no input, no pointer, the default screen (between tests, when a backend closes).
    static void Reset();
};

}  // namespace engine

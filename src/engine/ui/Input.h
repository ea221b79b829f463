#pragma once

namespace engine {

// Key codes the game asks about. Escape doubles as the device back key.
enum class KeyCode : int { Backspace = 8, Return = 13, Escape = 27, Space = 32 };

// Keys pressed in the current frame, fed by the backend before the frame's updates.
class Input {
public:
    static bool GetKeyDown(KeyCode key) { return GetKeyDown(static_cast<int>(key)); }
    static bool GetKeyDown(int keyCode);

    // Backend side: a new frame forgets the last one's presses; a press is seen by this frame.
    static void BeginFrame();
    static void PressKey(int keyCode);

    static void Reset() { BeginFrame(); }
};

}  // namespace engine

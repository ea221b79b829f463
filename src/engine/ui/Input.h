#pragma once

#include <string_view>

namespace engine {

// Key codes the game asks about. Escape doubles as the device back key. Printable keys are their ASCII
// code; the keys without one take codes above 255.
enum class KeyCode : int {
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    F11 = 292,
};

// Keys pressed in the current frame, fed by the backend before the frame's updates.
class Input {
public:
    static bool GetKeyDown(KeyCode key) { return GetKeyDown(static_cast<int>(key)); }
    static bool GetKeyDown(int keyCode);

    // Backend side: a new frame forgets the last one's presses; a press is seen by this frame.
    static void BeginFrame();
    static void PressKey(int keyCode);
    static void PressKey(KeyCode key) { PressKey(static_cast<int>(key)); }
    // The text typed in the current frame (UTF-8, as the keyboard layout and input method made it).
    static std::string_view GetTypedText();
    // Backend side: text typed in this frame; what does not fit the frame's room is dropped whole.
    static void TypeText(std::string_view text);
    // Whether a shift key is held, for Shift+Tab; the backend keeps it current.
    static bool IsShiftHeld();
    static void SetShiftHeld(bool held);

    static void Reset() {
        BeginFrame();
        SetShiftHeld(false);
    }
};

}  // namespace engine

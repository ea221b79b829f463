/*
 * Holds one frame's key presses and typed text in fixed buffers: BeginFrame empties them, PressKey
 * and TypeText fill them, and the getters read them until the next BeginFrame.
 */
#include "engine/ui/Input.h"

#include <array>

namespace engine {

namespace {

// Few keys go down in one frame; a fixed list keeps frames free of allocations.
struct KeyState {
    std::array<int, 16> down{};
    int count = 0;
    std::array<char, 128> typed{};
    std::size_t typedLength = 0;
    bool shift = false;
};

KeyState& State() {
    static KeyState state;
    return state;
}

}  // namespace

bool Input::GetKeyDown(int keyCode) {
    const KeyState& s = State();
    for (int i = 0; i < s.count; ++i) {
        if (s.down[static_cast<std::size_t>(i)] == keyCode)
            return true;
    }
    return false;
}

bool Input::IsShiftHeld() {
    return State().shift;
}

void Input::SetShiftHeld(bool held) {
    State().shift = held;
}

void Input::BeginFrame() {
    // Resetting the lengths is enough, since readers stop there. Shift is a held state and carries
    // over.
    State().count = 0;
    State().typedLength = 0;
}

std::string_view Input::GetTypedText() {
    const KeyState& s = State();
    return {s.typed.data(), s.typedLength};
}

void Input::TypeText(std::string_view text) {
    KeyState& s = State();
    // Compares with the room left: after 120 of 128 bytes, 8 more fit and 9 are refused.
    if (text.size() > s.typed.size() - s.typedLength)
        return;
    text.copy(s.typed.data() + s.typedLength, text.size());
    s.typedLength += text.size();
}

void Input::PressKey(int keyCode) {
    KeyState& s = State();
    // Repeats are ignored, as is a seventeenth different key.
    if (s.count < static_cast<int>(s.down.size()) && !GetKeyDown(keyCode))
        s.down[static_cast<std::size_t>(s.count++)] = keyCode;
}

}  // namespace engine

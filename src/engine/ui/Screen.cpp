/*
 * Takes the screen size from the Canvas and stores an optional safe area; until one is set, and
 * again after Reset, the safe area is the whole screen at its current size.
 */
#include "engine/ui/Screen.h"

#include <optional>

#include "engine/ui/Canvas.h"

namespace engine {

namespace {

std::optional<Rect>& SafeArea() {
    static std::optional<Rect> area;
    return area;
}

}  // namespace

int Screen::GetWidth() {
    return Canvas::GetScreenWidth();
}

int Screen::GetHeight() {
    return Canvas::GetScreenHeight();
}

Rect Screen::GetSafeArea() {
    if (SafeArea())
        return *SafeArea();
    return {0.0f, 0.0f, static_cast<float>(GetWidth()), static_cast<float>(GetHeight())};
}

void Screen::SetSafeArea(const Rect& area) {
    SafeArea() = area;
}

void Screen::Reset() {
    SafeArea().reset();
}

}  // namespace engine

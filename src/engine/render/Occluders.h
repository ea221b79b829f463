#pragma once

#include <SDL.h>

#include <array>

namespace engine {

class GameObject;

// The screen background's direct children that are opaque rectangles drawn as they are: the background
// need not be painted under them. Found once per redraw, in target pixels.
class Occluders {
public:
    static constexpr int CAPACITY = 24;

    void Clear() { count = 0; }
    void Find(GameObject& background);
    const SDL_Rect* Data() const { return rects.data(); }
    int Count() const { return count; }

private:
    void Add(const SDL_Rect& rect) { rects[static_cast<std::size_t>(count++)] = rect; }

    std::array<SDL_Rect, CAPACITY> rects{};
    int count = 0;
};

}  // namespace engine

/*
 * Narrows, restores and tests the pixel clip. Push intersects with the clip in force, and Pop puts
 * back the copy its caller took with Save beforehand, so the nesting is held by the callers.
 */
#include "engine/render/ClipStack.h"

#include <cmath>

namespace engine {

bool ClipStack::Push(const SDL_FRect& rect) {
    // Edges round outward: a span from 10.4 to 20.2 becomes pixels 10 to 21, width 11.
    SDL_Rect wanted{static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)), 0, 0};
    wanted.w = static_cast<int>(std::ceil(rect.x + rect.w)) - wanted.x;
    wanted.h = static_cast<int>(std::ceil(rect.y + rect.h)) - wanted.y;
    SDL_Rect result = wanted;
    if (on && !SDL_IntersectRect(&clip, &wanted, &result))
        result = {0, 0, 0, 0};
    clip = result;
    on = true;
    if (!recording)
        SDL_RenderSetClipRect(renderer, &clip);
    return clip.w > 0 && clip.h > 0;
}

void ClipStack::Pop(const Saved& saved) {
    clip = saved.rect;
    on = saved.on;
    if (!recording)
        SDL_RenderSetClipRect(renderer, on ? &clip : nullptr);
}

bool ClipStack::Visible(const SDL_FRect& rect) const {
    if (rect.w <= 0.0f || rect.h <= 0.0f)
        return false;
    if (!on)
        return true;
    // The comparisons are strict, so a rectangle that merely touches the clip's edge is not
    // visible.
    return rect.x < static_cast<float>(clip.x + clip.w) && rect.x + rect.w > static_cast<float>(clip.x) &&
           rect.y < static_cast<float>(clip.y + clip.h) && rect.y + rect.h > static_cast<float>(clip.y);
}

}  // namespace engine

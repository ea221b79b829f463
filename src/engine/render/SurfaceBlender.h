#pragma once

#include <SDL.h>

namespace engine {

// Direct drawing into an ARGB8888 surface, for the software renderer: SDL's own fills use streaming
// stores that are many times slower than plain ones for the small rectangles a UI is made of. Callers flush
// the renderer's queue first so the order of drawing is kept.
class SurfaceBlender {
public:
    // Fills the rect (clipped) with the colour, blending when it is not opaque.
    static void Fill(SDL_Surface* target, const SDL_Rect& rect, const SDL_Rect& clip, SDL_Color color);
    // The same, leaving alone the parts of each row that the given rectangles cover (opaque pieces drawn
    // later on top, so painting under them would be wasted).
    static void FillAround(SDL_Surface* target, const SDL_Rect& rect, const SDL_Rect& clip, SDL_Color color,
                           const SDL_Rect* covered, int coveredCount);
    // Draws the colour through the alpha of an ARGB8888 mask (a white text or corner), the mask's top-left at
    // (x, y).
    static void Mask(SDL_Surface* target, const SDL_Surface* mask, int x, int y, const SDL_Rect& clip,
                     SDL_Color color);
    // The same with the mask stretched over `to` and filtered linearly, as a scaled text is drawn: straight
    // from its raster, with no scaled copy made.
    static void MaskScaled(SDL_Surface* target, const SDL_Surface* mask, const SDL_FRect& to,
                           const SDL_Rect& clip, SDL_Color color);
};

}  // namespace engine

#pragma once

#include <SDL.h>

namespace engine {

// The rectangle drawing is held to, in target pixels, as clipping viewports nest inside each other. While
// the renderer only records what it would draw, the SDL renderer is left alone.
class ClipStack {
public:
    struct Saved {
        SDL_Rect rect;
        bool on;
    };

    explicit ClipStack(SDL_Renderer* renderer) : renderer(renderer) {}

    const SDL_Rect& Rect() const { return clip; }
    bool IsOn() const { return on; }
    // The outermost clip of a walk (the canvas, or the part of it redrawn), and the end of the walk.
    void Start(const SDL_Rect& rect) {
        clip = rect;
        on = true;
    }
    void Stop() { on = false; }
    void SetRecording(bool value) { recording = value; }
    bool IsRecording() const { return recording; }

    Saved Save() const { return {clip, on}; }
    // Narrows the clip to the rectangle's whole pixels; false when nothing is left to draw in.
    bool Push(const SDL_FRect& rect);
    void Pop(const Saved& saved);
    // Whether any of the rectangle lies inside the clip.
    bool Visible(const SDL_FRect& rect) const;

    // How many clipping viewports the walk is inside.
    void EnterViewport() { ++viewports; }
    void LeaveViewport() { --viewports; }
    bool InViewport() const { return viewports > 0; }

private:
    SDL_Renderer* renderer;
    SDL_Rect clip{};
    bool on = false;
    bool recording = false;
    int viewports = 0;
};

}  // namespace engine

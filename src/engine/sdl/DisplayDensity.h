#pragma once

struct SDL_Window;

namespace engine {

// Kept apart from the backend: the X11 headers it needs define names (None, Status) that clash with ours.
class DisplayDensity {
public:
    // The dots per inch of the window's display: what SDL reads from the monitor, else (an X server that
    // gives no monitor sizes, a virtual one for instance) the X screen's own size in millimetres; 0 when
    // neither is known.
    static float DotsPerInch(SDL_Window* window);
};

}  // namespace engine

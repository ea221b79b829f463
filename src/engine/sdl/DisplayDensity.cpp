/*
 * Takes SDL's horizontal density first, then, where SDL has its X11 driver, works it out from the
 * X screen's width.
 */
#include "engine/sdl/DisplayDensity.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace engine {

float DisplayDensity::DotsPerInch(SDL_Window* window) {
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), nullptr, &dpi, nullptr) == 0 && dpi > 0.0f)
        return dpi;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo fails unless the caller's SDL version is filled in first.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        Display* display = info.info.x11.display;
        int screen = DefaultScreen(display);
        // A zero width would divide by zero; 1920 pixels over 508 mm give 96.
        if (DisplayWidthMM(display, screen) > 0)
            return static_cast<float>(DisplayWidth(display, screen)) * 25.4f /
                   static_cast<float>(DisplayWidthMM(display, screen));
    }
#endif
    return 0.0f;
}

}  // namespace engine

#pragma once

#include <memory>

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

// A small software frame sent to the X server inside the request. SDL's own present hands the server the
// window's shared memory and then waits for its answer, a round trip that costs the loop a second wake-up
// in every frame; a few small rectangles cost no more in the request itself, and nothing waits, as the
// pixels are copied out before the call returns. Kept apart from the backend: the X11 headers define names
// (None, Status) that clash with ours.
class X11Present {
public:
    // Most pixels sent this way in one present: 48 KB, under the quarter of a socket's buffer past which
    // the write itself would wait for the server; more go through SDL's shared memory.
    static constexpr long long MAX_PIXELS = 12 * 1024;

    // Unusable (Put refuses) unless the window is on X11 and SDL has loaded libX11.
    explicit X11Present(SDL_Window* window);
    ~X11Present();
    X11Present(const X11Present&) = delete;
    X11Present& operator=(const X11Present&) = delete;

    // When the connection to the display breaks (the server ended, the session closed), what is set is
    // saved and the game ends with a failure status. Xlib's own handler exits with the game's threads still
    // running, which aborts and leaves a crash report for what was no crash.
    static void SaveAndEndWhenTheDisplayGoesAway(SDL_Window* window);

    bool IsUsable() const { return state != nullptr; }
    // Puts these rectangles of the window's surface on the window; false, having sent nothing, when it
    // cannot (not on X11, a surface the window's visual does not match, too many pixels): the caller
    // presents through SDL then.
    bool Put(SDL_Surface* surface, const SDL_Rect* rects, int count);

    // The connection to the display, for waiting on it: its file descriptor (-1 when unusable), and whether
    // events already read from it wait in the library's queue (a look that reads nothing from the socket).
    int GetConnectionFd() const;
    bool HasQueuedEvents() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace engine

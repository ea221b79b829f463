/*
 * Sends small rectangles of a software-drawn surface to an X11 window with XPutImage, through
 * functions looked up at run time in the libX11 the process has already loaded. The constructor
 * gathers those functions, a graphics context and the window's visual, and keeps them as state
 * only when all of it succeeded; without state the present refuses and there is no connection to
 * wait on. A separate static call installs a handler for a broken display connection. Where SDL
 * has no X11 driver, the same members compile to stubs that refuse.
 */
#include "engine/sdl/X11Present.h"

// Before SDL_syswm.h and the X11 headers, whose macros (None, Status) would rename what these declare.
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/SharedLibrary.h"
#endif

namespace engine {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// Xlib ends the process as soon as this returns, and nothing may talk to the display any more.
int DisplayWentAway(Display*) {
    Debug::LogWarning("[Window]: the connection to the display broke; saving and ending.");
    PlayerPrefs::Save();
    // _exit neither flushes stdio nor runs atexit handlers and static destructors, so buffered
    // output has to be written out first.
    std::fflush(nullptr);
    _exit(EXIT_FAILURE);
}

// The library SDL already talks to the window's server with, or nullptr (not on X11): never loaded for
// this alone. Each opening is closed by its taker; SDL keeps the library loaded.
void* SdlsLibX11(SDL_Window* window, SDL_SysWMinfo& info) {
    // SDL_GetWindowWMInfo reads the version from the struct and fails when it is not filled in.
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    return dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
}

}  // namespace

void X11Present::SaveAndEndWhenTheDisplayGoesAway(SDL_Window* window) {
    SDL_SysWMinfo info;
    void* library = SdlsLibX11(window, info);
    if (library == nullptr)
        return;
    XIOErrorHandler (*setHandler)(XIOErrorHandler) = nullptr;
    std::string missing;
    if (SharedLibrary::Resolve(library, "XSetIOErrorHandler", setHandler, missing))
        setHandler(&DisplayWentAway);
    // Drops only the reference taken above; the handler is this program's own function and stays
    // installed.
    dlclose(library);
}

struct X11Present::State {
    void* library = nullptr;
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    Visual* visual = nullptr;
    int depth = 0;
    Status (*initImage)(XImage*) = nullptr;
    int (*putImage)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned) = nullptr;
    int (*flush)(Display*) = nullptr;
    int (*freeGc)(Display*, GC) = nullptr;
    int (*eventsQueued)(Display*, int) = nullptr;
    int connection = -1;
};

X11Present::X11Present(SDL_Window* window) {
    SDL_SysWMinfo info;
    void* library = SdlsLibX11(window, info);
    if (library == nullptr)
        return;
    auto made = std::make_unique<State>();
    made->library = library;
    made->display = info.info.x11.display;
    made->window = info.info.x11.window;
    Status (*getAttributes)(Display*, Window, XWindowAttributes*) = nullptr;
    int (*connectionNumber)(Display*) = nullptr;
    GC (*createGc)(Display*, Drawable, unsigned long, XGCValues*) = nullptr;
    XWindowAttributes attributes{};
    // Any function missing leaves SDL's present in place; which one does not matter here.
    std::string missing;
    // The single & looks up every name without stopping early. One failure makes the result false,
    // and the && below then keeps unresolved pointers from being called.
    bool all = SharedLibrary::Resolve(library, "XInitImage", made->initImage, missing) &
               SharedLibrary::Resolve(library, "XPutImage", made->putImage, missing) &
               SharedLibrary::Resolve(library, "XFlush", made->flush, missing) &
               SharedLibrary::Resolve(library, "XFreeGC", made->freeGc, missing) &
               SharedLibrary::Resolve(library, "XGetWindowAttributes", getAttributes, missing) &
               SharedLibrary::Resolve(library, "XCreateGC", createGc, missing) &
               SharedLibrary::Resolve(library, "XEventsQueued", made->eventsQueued, missing) &
               SharedLibrary::Resolve(library, "XConnectionNumber", connectionNumber, missing);
    if (all && getAttributes(made->display, made->window, &attributes) != 0 && attributes.visual != nullptr)
        made->gc = createGc(made->display, made->window, 0, nullptr);
    // One exit for a missing function, failed attributes and a failed context: state stays null,
    // so the destructor will not close the library and it is closed here.
    if (made->gc == nullptr) {
        dlclose(library);
        return;
    }
    made->connection = connectionNumber(made->display);
    made->visual = attributes.visual;
    made->depth = attributes.depth;
    state = std::move(made);
}

X11Present::~X11Present() {
    if (!state)
        return;
    // The context goes first, while the library holding freeGc is still referenced. The display
    // belongs to SDL and must still be open at this point.
    state->freeGc(state->display, state->gc);
    dlclose(state->library);
}

bool X11Present::Put(SDL_Surface* surface, const SDL_Rect* rects, int count) {
    if (!state || surface == nullptr || surface->pixels == nullptr || count <= 0)
        return false;
    const SDL_PixelFormat& format = *surface->format;
    const Visual& visual = *state->visual;
    // The pixels go as they lie in memory: only a surface laid out as the window's visual.
    if (format.BytesPerPixel != 4 || format.Rmask != visual.red_mask || format.Gmask != visual.green_mask ||
        format.Bmask != visual.blue_mask)
        return false;
    // Areas are summed before clipping, and overlaps count twice. One 128 x 96 rectangle is 12288
    // pixels and just passes; 128 x 97 is 12416 and is refused.
    long long pixels = 0;
    for (int i = 0; i < count; ++i)
        pixels += static_cast<long long>(rects[i].w) * rects[i].h;
    if (pixels > MAX_PIXELS)
        return false;
    // A header on the stack over the surface's own pixels, with no copy made. XDestroyImage must
    // not be used on it, since that would free the surface's memory.
    XImage image{};
    image.width = surface->w;
    image.height = surface->h;
    image.format = ZPixmap;
    image.data = static_cast<char*>(surface->pixels);
    // The pixels are in the host's byte order; Xlib swaps them when the server's differs.
    image.byte_order = SDL_BYTEORDER == SDL_BIG_ENDIAN ? MSBFirst : LSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = 32;
    image.depth = state->depth;
    image.bytes_per_line = surface->pitch;
    image.bits_per_pixel = 32;
    image.red_mask = visual.red_mask;
    image.green_mask = visual.green_mask;
    image.blue_mask = visual.blue_mask;
    // XInitImage checks the fields and fills in the image's function pointers from them, so it
    // comes after all of them are set.
    if (state->initImage(&image) == 0)
        return false;
    // Clipping keeps reads inside the surface: with a width of 540, a rectangle at x 530 and 20
    // wide sends 10 columns. One wholly outside is skipped and the result is still true.
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    for (int i = 0; i < count; ++i) {
        SDL_Rect part;
        if (SDL_IntersectRect(&rects[i], &whole, &part) == SDL_TRUE)
            state->putImage(state->display, state->window, state->gc, &image, part.x, part.y, part.x, part.y,
                            static_cast<unsigned>(part.w), static_cast<unsigned>(part.h));
    }
    // Requests would otherwise sit in Xlib's buffer; XFlush writes them out without waiting for a
    // reply, as XSync would.
    state->flush(state->display);
    return true;
}

int X11Present::GetConnectionFd() const {
    return state ? state->connection : -1;
}

// Events already in the queue no longer make the descriptor readable, so a wait on the descriptor
// alone would sleep past them.
bool X11Present::HasQueuedEvents() const {
    return state && state->eventsQueued(state->display, QueuedAlready) > 0;
}

#else

// Empty but complete, as the unique_ptr's destructor needs.
struct X11Present::State {};

void X11Present::SaveAndEndWhenTheDisplayGoesAway(SDL_Window*) {}
X11Present::X11Present(SDL_Window*) {}
X11Present::~X11Present() = default;
bool X11Present::Put(SDL_Surface*, const SDL_Rect*, int) {
    return false;
}
int X11Present::GetConnectionFd() const {
    return -1;
}
bool X11Present::HasQueuedEvents() const {
    return false;
}

#endif

}  // namespace engine

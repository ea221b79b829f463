#include "engine/sdl/SdlBackend.h"

#include <SDL.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/Application.h"
#include "engine/DataFile.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/audio/AudioMixer.h"
#include "engine/render/RenderResources.h"
#include "engine/render/UiRenderer.h"
#include "engine/sdl/DisplayDensity.h"
#include "engine/sdl/DisplayWait.h"
#include "engine/sdl/RendererChoice.h"
#include "engine/sdl/X11Present.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiResources.h"

namespace engine {

SdlBackend::SdlBackend() = default;

namespace {

// Frames while the window is hidden or in the background, when something still moves.
constexpr double PAUSED_FRAME_SECONDS = 0.05;
// Something moves, but by no more than a pixel per display period (a slow bob, a gentle pulse): the next
// frame comes this many periods later. Such a motion still shows each step of a pixel or two, and costs
// half the frames.
constexpr int SLOW_MOTION_PERIODS = 2;

// The window's size in points, kept in the data directory so the next start opens it as it was left.
std::filesystem::path WindowFile() {
    return Application::DataPath() / "window.txt";
}

}  // namespace

bool SdlBackend::ReadWindowSize(const std::filesystem::path& file, int& width, int& height) {
    // Two numbers on a line; a FIFO or a device in its place is not waited on or read without end.
    std::istringstream in(DataFile::Read(file, 64).text);
    int w = 0;
    int h = 0;
    if (!(in >> w >> h) || w < MIN_WIDTH || h < MIN_HEIGHT || w > MAX_SIDE || h > MAX_SIDE)
        return false;
    width = w;
    height = h;
    return true;
}

void SdlBackend::ScaleForDensity(float dpi, int usableWidth, int usableHeight, int& width, int& height) {
    constexpr float PLAIN_DPI = 96.0f;
    // Rounded down to quarter steps, a hair of tolerance for a display that reports 191.9.
    float scale = std::floor(dpi / PLAIN_DPI * 4.0f + 0.05f) / 4.0f;
    // A window a little smaller than the usable area leaves its frame and title bar room.
    constexpr float ROOM = 0.95f;
    scale = std::min({scale, ROOM * static_cast<float>(usableWidth) / DEFAULT_WIDTH,
                      ROOM * static_cast<float>(usableHeight) / DEFAULT_HEIGHT});
    if (!(scale > 1.0f))
        scale = 1.0f;
    width = static_cast<int>(std::lround(DEFAULT_WIDTH * scale));
    height = static_cast<int>(std::lround(DEFAULT_HEIGHT * scale));
}

void SdlBackend::WriteWindowSize(const std::filesystem::path& file, int width, int height) {
    std::string problem;
    if (!DataFile::Replace(file, std::to_string(width) + ' ' + std::to_string(height) + '\n', problem))
        Debug::LogWarning("[SdlBackend]: {WriteWindowSize} cannot keep the window size in " + file.string() +
                          ": " + problem);
}

SdlBackend::~SdlBackend() {
    Time::SetGameClockHeld(false);
    tween::SetStepTolerance(0.0);
    if (window != nullptr && !Application::DataPath().empty() &&
        (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        WriteWindowSize(WindowFile(), width, height);
    }
    Engine::SetPhase(FramePhase::Input, nullptr);
    Engine::SetPhase(FramePhase::Layout, nullptr);
    Engine::SetPhase(FramePhase::Draw, nullptr);
    uiRenderer.reset();
    displayWait.reset();
    x11.reset();
    AudioMixer::CloseDevice();
    if (renderer != nullptr)
        SDL_DestroyRenderer(renderer);
    if (window != nullptr)
        SDL_DestroyWindow(window);
    if (videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    UiFrame::Reset();
}

bool SdlBackend::Open(std::string& error) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // No thread may start before this, not even one to work beside it: once a process has had a second
    // thread, ended or not, every stdio read takes a lock, and X11's input method reads its whole compose
    // table a character at a time (measured: connecting took 4 ms more CPU, the first picture came 3 ms
    // later).
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a display: ") + SDL_GetError();
        return false;
    }
    videoStarted = true;
    if (!MakeRenderer(error))
        return false;
    uiRenderer->SetLetterboxColor(letterbox);
    UpdateScreenSize();
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate >= 30)
        framePeriod = 1.0 / mode.refresh_rate;
    // A pixel step shown up to a display period late is one the eye cannot tell: motions that step within
    // a period of each other share a frame.
    tween::SetStepTolerance(framePeriod);
    Engine::SetPhase(FramePhase::Input, [this] { PollEvents(); });
    Engine::SetPhase(FramePhase::Layout, [] { UiFrame::Layout(); });
    Engine::SetPhase(FramePhase::Draw, [this] {
        if (!uiRenderer->DrawChanges())
            return;
        drewThisFrame = true;
        Present();
    });
    return true;
}

namespace {

constexpr Uint32 WINDOW_FLAGS = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
constexpr unsigned GL_RENDERER_STRING = 0x1F01;

SDL_Window* MakeWindow(Uint32 flags) {
    int width = SdlBackend::DEFAULT_WIDTH;
    int height = SdlBackend::DEFAULT_HEIGHT;
    bool remembered =
        !Application::DataPath().empty() && SdlBackend::ReadWindowSize(WindowFile(), width, height);
    SDL_Window* window =
        SDL_CreateWindow("Sorabi", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window == nullptr)
        return nullptr;
    // The default size is in points of a plain screen. Where the system scales windows itself (more pixels
    // than points) that is already right; where it does not (X11), a dense screen gets more pixels.
    int pixelsWide = 0;
    SDL_GetWindowSizeInPixels(window, &pixelsWide, nullptr);
    if (remembered || pixelsWide > width)
        return window;
    // A plain screen keeps the default size: the display is asked for its usable area only when the
    // window would grow.
    float dpi = DisplayDensity::DotsPerInch(window);
    SdlBackend::ScaleForDensity(dpi, SdlBackend::MAX_SIDE, SdlBackend::MAX_SIDE, width, height);
    SDL_Rect usable{};
    if (width == SdlBackend::DEFAULT_WIDTH ||
        SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable) != 0)
        return window;
    SdlBackend::ScaleForDensity(dpi, usable.w, usable.h, width, height);
    if (width != SdlBackend::DEFAULT_WIDTH) {
        SDL_SetWindowSize(window, width, height);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    return window;
}

// What the GL driver says it is, when the renderer draws through GL.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).find("opengl") != 0)
        return "";
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(GL_RENDERER_STRING) : nullptr;
    return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

// Surfaces the engine can draw into directly: 32 bits, red in the third byte.
bool DirectlyDrawable(const SDL_Surface* surface) {
    return surface != nullptr && (surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                                  surface->format->format == SDL_PIXELFORMAT_RGB888);
}

}  // namespace

// The window is made once, for the path it will be drawn by: making a GL renderer for a window without
// the GL flag would destroy and make it again.
bool SdlBackend::MakeRenderer(std::string& error) {
    if (std::string problem = RendererChoice::ProblemWith(SDL_getenv(RendererChoice::ENVIRONMENT_VARIABLE));
        !problem.empty())
        Debug::LogWarning("[Window]: " + problem + ".");
    const char* driver = SDL_GetCurrentVideoDriver();
    RendererChoice::Decision choice = RendererChoice::DecideForThisMachine(driver != nullptr ? driver : "");
    if (choice.path == RendererChoice::Path::Accelerated) {
        window = MakeWindow(WINDOW_FLAGS | SDL_WINDOW_OPENGL);
        if (window == nullptr) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        std::string glName = renderer != nullptr ? GlRendererName(renderer) : "";
        if (renderer == nullptr) {
            choice = {RendererChoice::Path::Software,
                      std::string("no accelerated renderer (") + SDL_GetError() + ")", false};
        } else if (choice.checkRenderer && RendererChoice::IsSoftwareRasteriser(glName)) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
            choice = {RendererChoice::Path::Software, "GL is " + glName + ", a software rasteriser", false};
        } else {
            accelerated = true;
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(renderer, &info);
            Debug::Log(std::string("[Window]: drawing with the accelerated renderer ") + info.name +
                       (glName.empty() ? "" : " (" + glName + ")") + ": " + choice.reason + ".");
            uiRenderer = std::make_unique<UiRenderer>(renderer);
            // A GPU back buffer keeps nothing between presents.
            uiRenderer->SetPartialRedraw(false);
            return true;
        }
    }
    Debug::Log("[Window]: drawing in software into the window: " + choice.reason + ".");
    return MakeSoftwareRenderer(error);
}

bool SdlBackend::MakeSoftwareRenderer(std::string& error) {
    // The window's surface in plain memory: SDL would otherwise back it with a GPU texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (window == nullptr)
        window = MakeWindow(WINDOW_FLAGS);
    if (window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        return false;
    }
    windowSurface = SDL_GetWindowSurface(window);
    FaultInPixels(windowSurface);
    uiRenderer =
        std::make_unique<UiRenderer>(renderer, DirectlyDrawable(windowSurface) ? windowSurface : nullptr);
    x11 = std::make_unique<X11Present>(window);
    displayWait = std::make_unique<DisplayWait>(*x11);
    if (!displayWait->IsUsable())
        displayWait.reset();
    return true;
}

// The first frame writes every pixel of a surface that holds no memory yet (SDL's shared memory with the
// X server): a page fault each 4 KB, 512 of them for the default window. Asked for at once the pages cost
// less than fault by fault (measured: the first picture went out 0.3 ms sooner).
void SdlBackend::FaultInPixels(SDL_Surface* surface) {
#ifdef MADV_POPULATE_WRITE
    if (surface == nullptr || surface->pixels == nullptr)
        return;
    auto first = reinterpret_cast<std::uintptr_t>(surface->pixels);
    std::uintptr_t end =
        first + static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h);
    auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    first &= ~(page - 1);
    // An older kernel does not know the advice and the first frame faults the pages in as before.
    (void)madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)surface;
#endif
}

void SdlBackend::Present() {
    if (accelerated) {
        SDL_RenderPresent(renderer);
    } else {
        const std::vector<SDL_Rect>& damage = uiRenderer->GetDamage();
        auto count = static_cast<int>(damage.size());
        if (!x11->Put(windowSurface, damage.data(), count))
            SDL_UpdateWindowSurfaceRects(window, damage.data(), count);
    }
    // Opening the sound device takes a while and the first frame plays nothing: the window shows first,
    // and the device opens beside the frames that follow.
    if (++presents == 1) {
        AudioMixer::OpenDeviceSoon();
        // What only the window manager uses waits for the first picture too: setting the smallest size
        // reads the window's hints back from the display.
        SDL_SetWindowMinimumSize(window, MIN_WIDTH, MIN_HEIGHT);
        ApplyIcon();
        X11Present::SaveAndEndWhenTheDisplayGoesAway(window);
        if (!accelerated && windowSurface != nullptr && windowSurface->w > 1) {
            // libX11 copies a small present's rows into a buffer of its own, grown to the largest yet: the
            // first answer's larger present faulted in its pages mid-stage. Sending again a strip of what
            // is on screen grows it now, and changes nothing the player sees.
            int width = windowSurface->w - 1;
            int rows = std::clamp(static_cast<int>(X11Present::MAX_PIXELS / width), 1, windowSurface->h);
            const SDL_Rect strip{1, 0, width, rows};
            x11->Put(windowSurface, &strip, 1);
        }
    } else {
        AudioMixer::ReportOpening();
    }
}

const std::vector<SDL_Rect>& SdlBackend::GetLastDamage() const {
    return uiRenderer->GetDamage();
}

void SdlBackend::SetLetterboxColor(const Color& color) {
    letterbox = color;
    if (uiRenderer)
        uiRenderer->SetLetterboxColor(color);
}

void SdlBackend::SetIcon(const std::filesystem::path& file) {
    iconFile = file;
    if (presents > 0)
        ApplyIcon();
}

void SdlBackend::ApplyIcon() {
    IUiResources* resources = IUiResources::Get();
    if (iconFile.empty() || window == nullptr || resources == nullptr)
        return;
    std::filesystem::path file = std::exchange(iconFile, {});
    DecodedPicture picture = resources->DecodePicture(file);
    if (!picture.image || picture.image->surface == nullptr) {
        Debug::LogWarning("[Window]: the window keeps the system's icon: " + file.string() +
                          " did not load (" + picture.error + ").");
        return;
    }
    SDL_SetWindowIcon(window, picture.image->surface);
}

void SdlBackend::Run(std::optional<int> frames) {
    using Clock = std::chrono::steady_clock;
    for (int frame = 0; !frames || frame < *frames; ++frame) {
        if (Application::IsQuitRequested())
            break;
        auto began = Clock::now();
        eventsLastFrame = std::exchange(eventsThisFrame, 0);
        drewThisFrame = false;
        Engine::RunFrame();
        if (Application::IsQuitRequested())
            break;
        // The waited time has been counted; the input that ended the wait goes in the very next frame.
        if (hasWokenBy)
            continue;
        // Input may set more in motion: look again in the next frame. A changed picture alone does not:
        // what moves on asks for its frames (a tween, a routine, a wake-up), so a clock that redraws ten
        // times a second wakes the loop ten times, not twice as often.
        double wait = eventsThisFrame > 0 ? 0.0 : Engine::SecondsUntilWork();
        if (wait > 0.0) {
            // A motion that crosses its next pixel sooner still gets no more than the display shows.
            double spent = std::chrono::duration<double>(Clock::now() - began).count();
            WaitForWork(std::max(wait, framePeriod - spent), frames.has_value());
            continue;
        }
        // Moving frames at the display's rate (slower in the background): a software present does not
        // wait for the display, and nothing is gained by drawing faster.
        bool slow = eventsThisFrame == 0 &&
                    (!drewThisFrame || uiRenderer->GetLargestStep() <= static_cast<float>(periodsWaited));
        periodsWaited = slow ? SLOW_MOTION_PERIODS : 1;
        double period = Engine::IsApplicationPaused() ? PAUSED_FRAME_SECONDS : framePeriod * periodsWaited;
        std::this_thread::sleep_until(
            began + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period)));
    }
}

void SdlBackend::WaitForWork(double seconds, bool counted) {
    Engine::BeginIdle();
    // A counted run (tests, screenshots) never sleeps longer than a frame.
    if (displayWait) {
        hasWokenBy = displayWait->Wait(counted ? std::min(seconds, framePeriod) : seconds);
        wokenByHoldsEvent = false;
        holdInput = hasWokenBy;
        return;
    }
    int ms = -1;
    // SDL counts the wait from the whole millisecond it began in, so it may end up to one early: with one
    // more, the frame it wakes finds what it waited for, instead of one frame just before and one after.
    if (std::isfinite(seconds))
        ms = static_cast<int>(std::min(std::ceil(seconds * 1000.0) + 1.0, 24.0 * 3600.0 * 1000.0));
    if (counted)
        ms = ms < 0 ? static_cast<int>(std::ceil(framePeriod * 1000.0))
                    : std::min(ms, static_cast<int>(std::ceil(framePeriod * 1000.0)));
    // The event that ends the wait is taken here and handled first in the next frame: peeking alone would
    // leave SDL's end-of-poll marker in front of events that arrive meanwhile.
    if (!wokenBy)
        wokenBy = std::make_unique<SDL_Event>();
    hasWokenBy = SDL_WaitEventTimeout(wokenBy.get(), ms) == 1;
    wokenByHoldsEvent = hasWokenBy;
    holdInput = hasWokenBy;
}

float SdlBackend::PixelsPerPoint() const {
    int points = 0;
    int pixels = 0;
    SDL_GetWindowSize(window, &points, nullptr);
    SDL_GetRendererOutputSize(renderer, &pixels, nullptr);
    return points > 0 ? static_cast<float>(pixels) / static_cast<float>(points) : 1.0f;
}

void SdlBackend::UpdateScreenSize() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    Canvas::SetScreenSize(width, height);
}

void SdlBackend::ToggleFullScreen() {
    bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Debug::LogWarning(std::string("[Window]: cannot switch full screen: ") + SDL_GetError());
    UpdateScreenSize();
}

bool SdlBackend::IsFullScreen() const {
    return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlBackend::PollEvents() {
    UiFrame::BeginInput();
    if (holdInput) {
        holdInput = false;
        return;
    }
    if (std::exchange(hasWokenBy, false) && wokenByHoldsEvent) {
        ++eventsThisFrame;
        Handle(*wokenBy);
    }
    // After input SDL is pumped once more: what the input set going (an input method's answer, which comes
    // on a channel of its own) is read in the frame after it.
    if (displayWait && eventsLastFrame == 0 && !displayWait->MayHaveEvents())
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        ++eventsThisFrame;
        Handle(event);
    }
}

namespace {

// SDL keys that stand for one of the game's own key codes; other ASCII keys are passed as they are.
constexpr std::array<std::pair<int, KeyCode>, 8> KEY_CODES{{
    {SDLK_ESCAPE, KeyCode::Escape},
    {SDLK_AC_BACK, KeyCode::Escape},
    {SDLK_F11, KeyCode::F11},
    {SDLK_KP_ENTER, KeyCode::Return},
    {SDLK_UP, KeyCode::UpArrow},
    {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},
}};

}  // namespace

void SdlBackend::PressKey(int sym) {
    if (sym == SDLK_F11)
        ToggleFullScreen();
    auto found =
        std::find_if(KEY_CODES.begin(), KEY_CODES.end(), [sym](const auto& key) { return key.first == sym; });
    if (found != KEY_CODES.end())
        Input::PressKey(found->second);
    else if (sym > 0 && sym < 128)
        Input::PressKey(sym);
}

void SdlBackend::Handle(const SDL_Event& event) {
    auto mouse = [this](int x, int y) {
        float k = PixelsPerPoint();
        return Canvas::ScreenToCanvas({static_cast<float>(x) * k, static_cast<float>(y) * k});
    };
    auto finger = [](float x, float y) {
        return Canvas::ScreenToCanvas({x * static_cast<float>(Canvas::GetScreenWidth()),
                                       y * static_cast<float>(Canvas::GetScreenHeight())});
    };
    switch (event.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The software path's surface is made anew at the new size.
                    if (!accelerated) {
                        windowSurface = SDL_GetWindowSurface(window);
                        FaultInPixels(windowSurface);
                        uiRenderer->SetDirectTarget(DirectlyDrawable(windowSurface) ? windowSurface
                                                                                    : nullptr);
                    }
                    uiRenderer->Invalidate();
                    UpdateScreenSize();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    uiRenderer->Invalidate();
                    break;
                // Out of sight the game is in the background, as on a phone: no game time passes, so a
                // stage clock or a round change goes on where it stopped. A window that only lost the
                // focus is still watched and runs on. The pause the game hears is the same either way.
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                    Time::SetGameClockHeld(true);
                    Engine::SetApplicationPause(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Engine::SetApplicationPause(true);
                    break;
                // Focus comes only to a window in sight, so it ends the hold too.
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Time::SetGameClockHeld(false);
                    Engine::SetApplicationPause(false);
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                EventSystem::PointerDown(mouse(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                EventSystem::PointerMove(mouse(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                EventSystem::PointerUp(mouse(event.button.x, event.button.y));
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0;
            int y = 0;
            SDL_GetMouseState(&x, &y);
            EventSystem::Scroll(mouse(x, y), {event.wheel.preciseX, event.wheel.preciseY});
            break;
        }
        // One finger drives the pointer; others are ignored, as the game has no multi-touch gestures.
        case SDL_FINGERDOWN:
            if (activeFinger < 0) {
                activeFinger = static_cast<long long>(event.tfinger.fingerId);
                EventSystem::PointerDown(finger(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_FINGERMOTION:
            if (static_cast<long long>(event.tfinger.fingerId) == activeFinger)
                EventSystem::PointerMove(finger(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (static_cast<long long>(event.tfinger.fingerId) == activeFinger) {
                activeFinger = -1;
                EventSystem::PointerUp(finger(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_KEYDOWN:
            Input::SetShiftHeld((event.key.keysym.mod & KMOD_SHIFT) != 0);
            // Holding an arrow keeps moving the focus; every other key counts once.
            if (event.key.repeat != 0 &&
                (event.key.keysym.sym < SDLK_RIGHT || event.key.keysym.sym > SDLK_UP))
                break;
            PressKey(event.key.keysym.sym);
            break;
        case SDL_TEXTINPUT:
            Input::TypeText(event.text.text);
            break;
        case SDL_KEYUP:
            Input::SetShiftHeld((event.key.keysym.mod & KMOD_SHIFT) != 0 &&
                                event.key.keysym.sym != SDLK_LSHIFT && event.key.keysym.sym != SDLK_RSHIFT);
            break;
        default:
            break;
    }
}

}  // namespace engine

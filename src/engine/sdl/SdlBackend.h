#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Color.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Rect;
struct SDL_Surface;
union SDL_Event;

namespace engine {

class UiRenderer;
class X11Present;
class DisplayWait;

// The window: "Sorabi", 540 x 960 at first and then the size it was left at, resizable (the 9:16 canvas
// stays letterboxed), F11 for full screen, high-DPI aware (drawn at the display's real pixel size), drawn by
// a GPU where there is one and by the engine's software path into the window's surface where there is
// not (see RendererChoice). While nothing moves the loop neither draws nor presents: it sleeps until input
// or the engine's next deadline, and a moving frame redraws and presents only what changed. Mouse and touch
// reach the event router, Escape and the Android back key are key 27, a hidden, minimized or unfocused window
// pauses the application and coming back resumes it, and closing the window quits.
class SdlBackend {
public:
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;
    static constexpr int MIN_WIDTH = 270;
    static constexpr int MIN_HEIGHT = 480;
    static constexpr int MAX_SIDE = 16384;

    // The remembered size in points; false (leaving the arguments alone) when the file is missing or not a
    // sensible size.
    static bool ReadWindowSize(const std::filesystem::path& file, int& width, int& height);
    static void WriteWindowSize(const std::filesystem::path& file, int width, int height);
    // The first window's size on a display of this density (dots per inch, 96 a plain screen) whose usable
    // area is usableWidth x usableHeight pixels: the default size times the display's scale, rounded down
    // to quarter steps, never larger than fits the usable area and never smaller than the default.
    static void ScaleForDensity(float dpi, int usableWidth, int usableHeight, int& width, int& height);

    SdlBackend();
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // False with the reason in `error` when there is no display or no renderer.
    bool Open(std::string& error);
    // Frames until the game quits or the window closes (or `frames` have run; a counted run waits at
    // most a frame's time when idle, so the count goes on).
    void Run(std::optional<int> frames = std::nullopt);
    void SetLetterboxColor(const Color& color);
    // The next frame takes no input; what arrives waits for the frame after. Before the first picture: what
    // the window hears then (shown, exposed, focused, the pointer entering) changes nothing that picture
    // shows, and SDL answers some of it with a round trip to the display.
    void HoldInputForOneFrame() { holdInput = true; }
    // The window manager's picture of the window (title bar, task bar); a warning when it does not load.
    // Read once the first frame is on screen, which it would otherwise wait for.
    void SetIcon(const std::filesystem::path& file);
    bool IsAccelerated() const { return accelerated; }
    // Frames put on screen since the window opened.
    int GetPresentCount() const { return presents; }
    // What the last present updated, in window pixels.
    const std::vector<SDL_Rect>& GetLastDamage() const;
    void ToggleFullScreen();
    bool IsFullScreen() const;
    SDL_Window* GetWindow() const { return window; }
    // Gives the surface's pixels their memory now, all at once, where the system can.
    static void FaultInPixels(SDL_Surface* surface);

private:
    bool MakeRenderer(std::string& error);
    bool MakeSoftwareRenderer(std::string& error);
    void Present();
    void ApplyIcon();
    void WaitForWork(double seconds, bool counted);
    void PollEvents();
    void Handle(const SDL_Event& event);
    void PressKey(int sym);
    void UpdateScreenSize();
    float PixelsPerPoint() const;

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<UiRenderer> uiRenderer;
    // The software path's surface, and the present that sends small damage without a round trip.
    SDL_Surface* windowSurface = nullptr;
    std::unique_ptr<X11Present> x11;
    // Sleeps on the display's connection where the present knows it; else SDL waits.
    std::unique_ptr<DisplayWait> displayWait;
    bool videoStarted = false;
    bool accelerated = false;
    int presents = 0;
    std::filesystem::path iconFile;
    int eventsThisFrame = 0;
    int eventsLastFrame = 0;
    bool drewThisFrame = false;
    double framePeriod = 1.0 / 60.0;
    // Display periods between the last two frames.
    int periodsWaited = 1;
    // The event that ended an idle wait. The frame after the wait carries the waited time and takes no
    // input; the event is handled in the frame after that, so what it starts (a stage clock, a notice) is
    // not charged the time spent waiting for it.
    std::unique_ptr<SDL_Event> wokenBy;
    bool hasWokenBy = false;
    // Waiting on the display ends without taking the event: the wait was ended, there is none to hand.
    bool wokenByHoldsEvent = false;
    bool holdInput = false;
    long long activeFinger = -1;
    Color letterbox = Color::Black();
};

}  // namespace engine

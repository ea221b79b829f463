#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Color.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class InputField;
class UiRenderer;

// The browser's page: the software renderer draws into memory at the canvas's CSS size times the device's
// pixel ratio (at most 2, where a phone's third pixel is not worth the copy), and each frame copies only
// the changed rectangles into the <canvas>. The size is followed live (resize, rotation, zoom). Mouse,
// touch (one finger drives the pointer), wheel and keys reach the event router and Input as the window
// backend sends them (what an input method or a phone's keyboard types comes through a hidden text box of
// the page, focused while a field takes typing); a hidden tab pauses the application and stops the clock.
// While nothing moves no frame runs at all: the page waits for input or the engine's next deadline.
class WebBackend {
public:
    static constexpr float MAX_PIXEL_RATIO = 2.0f;

    // The canvas element, by CSS selector.
    explicit WebBackend(std::string canvas = "#canvas");
    ~WebBackend();
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // False with the reason when no renderer could be made.
    bool Open(std::string& error);
    // Hands the frames to the browser's animation frames; returns at once.
    void Run();
    void SetLetterboxColor(const Color& color);

    // Frames run and frames that put pixels on the canvas, since Open; read by the page's tests.
    int GetFrameCount() const { return frames; }
    int GetPresentCount() const { return presents; }
    // Milliseconds each frame took (the engine's frame and the copy to the canvas) since the last call.
    std::vector<float> TakeFrameTimes();
    // Canvas pixels per CSS pixel.
    float GetPixelRatio() const { return cssToPixels; }
    static WebBackend* GetInstance();

    // The page's events, queued for the next frame's input phase. Positions are CSS pixels from the
    // canvas's top-left corner.
    enum class EventKind { Down, Move, Up, Wheel, Key, KeyUp, Text };
    struct Event {
        EventKind kind;
        Vector2 position;
        Vector2 notches;
        int key = 0;
        bool shift = false;
        // The character a key typed (UTF-8), for text fields.
        std::string text;
    };
    void Queue(const Event& event);
    void SetHidden(bool hidden);
    // The next frame runs soon: work started from outside a frame (a probe's request).
    void Wake();
    void Resized();
    // A tap or click ends here: on a text field, the page's text box takes typing at once.
    void OpenTextEntryAt(Vector2 css);
    // One animation frame: runs the engine's frame when there is work, else sleeps.
    void Tick(double nowMs);

private:
    bool MakeTarget(int width, int height);
    void DeliverInput();
    void Present();
    Vector2 ToCanvas(Vector2 css) const;
    // The page's text box follows the field that takes typing.
    void FollowTextEntry();
    void ShowTextEntry(InputField& field);

    std::string canvas;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<UiRenderer> uiRenderer;
    std::vector<unsigned char> rgba;
    std::vector<float> frameTimes;
    std::deque<Event> events;
    Color letterbox = Color::Black();
    float cssToPixels = 1.0f;
    int frames = 0;
    int presents = 0;
    bool hidden = false;
    bool looping = false;
    bool drewLastFrame = false;
    bool holdInput = false;
    // The timer set for a wait is the one now pending.
    bool waitRanOut = false;
    bool textEntryShown = false;
    Rect textEntryRect;
    int wakeTimer = 0;
    long animationFrame = 0;
    double lastFrameMs = 0.0;
    double idleSinceMs = 0.0;
};

}  // namespace engine

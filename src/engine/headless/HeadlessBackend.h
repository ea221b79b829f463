#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Math.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class UiRenderer;

// Runs the engine without a window: the software renderer draws into a surface exactly what a player
// would see, frames advance by a fixed 1/60 s, and taps, drags, wheel turns and keys are scripted at
// canvas coordinates (1080 x 1920, y up) and delivered in the input phase of the coming frames.
class HeadlessBackend {
public:
    static constexpr float FRAME_SECONDS = 1.0f / 60.0f;

    // The surface's pixel size; the canvas is scaled into it like into a window.
    explicit HeadlessBackend(int width = 1080, int height = 1920);
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    bool IsReady() const { return surface != nullptr && renderer != nullptr; }

    // Press in the next frame, release in the one after.
    void Tap(Vector2 at);
    // Press, move in `steps` frames to the end, release.
    void Drag(Vector2 from, Vector2 to, int steps = 6);
    void PointerDown(Vector2 at);
    void PointerMove(Vector2 to);
    void PointerUp(Vector2 at);
    void Scroll(Vector2 at, Vector2 notches);
    void PressKey(int keyCode);
    // Text typed in one frame, as a keyboard's text input delivers it.
    void TypeText(std::string text);
    // Later actions wait for the next frame.
    void NextFrame();

    void RunFrames(int count);
    // Until every scripted action was delivered.
    void RunUntilIdle();
    bool HasPendingInput() const { return !actions.empty(); }

    // The last drawn frame as a PNG; false (with an error) when it cannot be written.
    bool SaveScreenshot(const std::filesystem::path& file) const;
    SDL_Surface* GetSurface() const { return surface; }
    UiRenderer& GetRenderer() const { return *uiRenderer; }

private:
    struct Action {
        enum class Kind { Down, Move, Up, Scroll, Key, Text, FrameBreak } kind;
        Vector2 position;
        Vector2 notches;
        int key = 0;
        std::string text;
    };
    void DeliverInput();

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<UiRenderer> uiRenderer;
    std::deque<Action> actions;
};

}  // namespace engine

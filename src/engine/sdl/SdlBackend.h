#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Color.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class UiRenderer;

// The window: "Sorabi", 540 x 960, resizable and high-DPI aware, drawn by an accelerated renderer (the
// software one where there is none). Mouse and touch reach the event router, Escape and the Android back
// key are key 27, a hidden, minimized or unfocused window pauses the application and coming back resumes
// it, and closing the window quits.
class SdlBackend {
public:
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;

    SdlBackend();
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // False with the reason in `error` when there is no display or no renderer.
    bool Open(std::string& error);
    // Frames until the game quits or the window closes (or `frames` have run).
    void Run(std::optional<int> frames = std::nullopt);
    void SetLetterboxColor(const Color& color);
    bool IsAccelerated() const { return accelerated; }

private:
    void PollEvents();
    void Handle(const SDL_Event& event);
    void UpdateScreenSize();
    float PixelsPerPoint() const;

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<UiRenderer> uiRenderer;
    bool videoStarted = false;
    bool accelerated = false;
    long long activeFinger = -1;
    Color letterbox = Color::Black();
};

}  // namespace engine

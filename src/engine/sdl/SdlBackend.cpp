#include "engine/sdl/SdlBackend.h"

#include <SDL.h>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/UiFrame.h"

namespace engine {

SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend() {
    Engine::SetPhase(FramePhase::Input, nullptr);
    Engine::SetPhase(FramePhase::Layout, nullptr);
    Engine::SetPhase(FramePhase::Draw, nullptr);
    uiRenderer.reset();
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
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a display: ") + SDL_GetError();
        return false;
    }
    videoStarted = true;
    window = SDL_CreateWindow("Sorabi", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, DEFAULT_WIDTH,
                              DEFAULT_HEIGHT, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    accelerated = renderer != nullptr;
    if (renderer == nullptr) {
        Debug::LogWarning(std::string("[Window]: no accelerated renderer, drawing in software: ") +
                          SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        return false;
    }
    uiRenderer = std::make_unique<UiRenderer>(renderer);
    uiRenderer->SetLetterboxColor(letterbox);
    UpdateScreenSize();
    AudioMixer::OpenDevice();
    Engine::SetPhase(FramePhase::Input, [this] { PollEvents(); });
    Engine::SetPhase(FramePhase::Layout, [] { UiFrame::Layout(); });
    Engine::SetPhase(FramePhase::Draw, [this] {
        uiRenderer->Draw();
        SDL_RenderPresent(renderer);
    });
    return true;
}

void SdlBackend::SetLetterboxColor(const Color& color) {
    letterbox = color;
    if (uiRenderer)
        uiRenderer->SetLetterboxColor(color);
}

void SdlBackend::Run(std::optional<int> frames) {
    for (int frame = 0; !frames || frame < *frames; ++frame) {
        if (Application::IsQuitRequested())
            break;
        Engine::RunFrame();
        // Paused (hidden or in the background): no need to draw at full speed.
        if (Engine::IsApplicationPaused())
            SDL_Delay(50);
        else if (!accelerated)
            SDL_Delay(1);
    }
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

void SdlBackend::PollEvents() {
    UiFrame::BeginInput();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        Handle(event);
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
                    UpdateScreenSize();
                    break;
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Engine::SetApplicationPause(true);
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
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
            if (event.key.repeat != 0)
                break;
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
                Input::PressKey(27);
            else if (event.key.keysym.sym > 0 && event.key.keysym.sym < 128)
                Input::PressKey(event.key.keysym.sym);
            break;
        default:
            break;
    }
}

}  // namespace engine

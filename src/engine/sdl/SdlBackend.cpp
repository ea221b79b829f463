#include "engine/sdl/SdlBackend.h"

#include <SDL.h>

#include <fstream>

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

namespace {

// The window's size in points, kept in the data directory so the next start opens it as it was left.
std::filesystem::path WindowFile() {
    return Application::DataPath() / "window.txt";
}

}  // namespace

bool SdlBackend::ReadWindowSize(const std::filesystem::path& file, int& width, int& height) {
    std::ifstream in(file);
    int w = 0;
    int h = 0;
    if (!(in >> w >> h) || w < MIN_WIDTH || h < MIN_HEIGHT || w > MAX_SIDE || h > MAX_SIDE)
        return false;
    width = w;
    height = h;
    return true;
}

void SdlBackend::WriteWindowSize(const std::filesystem::path& file, int width, int height) {
    std::ofstream out(file, std::ios::trunc);
    out << width << ' ' << height << '\n';
}

SdlBackend::~SdlBackend() {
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
    int width = DEFAULT_WIDTH;
    int height = DEFAULT_HEIGHT;
    if (!Application::DataPath().empty())
        ReadWindowSize(WindowFile(), width, height);
    window = SDL_CreateWindow("Sorabi", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window, MIN_WIDTH, MIN_HEIGHT);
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
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        Handle(event);
}

void SdlBackend::PressKey(int sym) {
    switch (sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            Input::PressKey(KeyCode::Escape);
            return;
        case SDLK_F11:
            ToggleFullScreen();
            Input::PressKey(KeyCode::F11);
            return;
        case SDLK_KP_ENTER:
            Input::PressKey(KeyCode::Return);
            return;
        case SDLK_UP:
            Input::PressKey(KeyCode::UpArrow);
            return;
        case SDLK_DOWN:
            Input::PressKey(KeyCode::DownArrow);
            return;
        case SDLK_LEFT:
            Input::PressKey(KeyCode::LeftArrow);
            return;
        case SDLK_RIGHT:
            Input::PressKey(KeyCode::RightArrow);
            return;
        default:
            if (sym > 0 && sym < 128)
                Input::PressKey(sym);
            return;
    }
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
            Input::SetShiftHeld((event.key.keysym.mod & KMOD_SHIFT) != 0);
            // Holding an arrow keeps moving the focus; every other key counts once.
            if (event.key.repeat != 0 &&
                (event.key.keysym.sym < SDLK_RIGHT || event.key.keysym.sym > SDLK_UP))
                break;
            PressKey(event.key.keysym.sym);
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

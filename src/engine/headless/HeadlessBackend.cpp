/*
 * Plays scripted input through the engine's frames and draws into a surface in memory. The
 * pointer, key and text methods only queue actions; the frames started by RunFrames and
 * RunUntilIdle call DeliverInput in the input phase, which passes on the queue up to the next
 * FrameBreak. The constructor hooks input, layout and drawing into the engine's phases, and the
 * destructor takes them out again.
 */
#include "engine/headless/HeadlessBackend.h"

#include <SDL.h>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/render/PngWriter.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/UiFrame.h"

namespace engine {

HeadlessBackend::HeadlessBackend(int width, int height) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface != nullptr)
        renderer = SDL_CreateSoftwareRenderer(surface);
    // Covers a missing surface too. No phase is set then and uiRenderer stays null, so GetRenderer
    // may only be used when IsReady is true.
    if (renderer == nullptr) {
        Debug::LogError(std::string("[Headless]: cannot make a software renderer: ") + SDL_GetError());
        return;
    }
    uiRenderer = std::make_unique<UiRenderer>(renderer, surface);
    Canvas::SetScreenSize(width, height);
    Engine::SetFixedDeltaTime(FRAME_SECONDS);
    Engine::SetPhase(FramePhase::Input, [this] { DeliverInput(); });
    Engine::SetPhase(FramePhase::Layout, [] { UiFrame::Layout(); });
    Engine::SetPhase(FramePhase::Draw, [this] {
        if (uiRenderer->DrawChanges())
            SDL_RenderPresent(renderer);
    });
}

HeadlessBackend::~HeadlessBackend() {
    // The phases go first, since two of them hold `this`; then each object goes before the one it
    // draws into: UiRenderer, renderer, surface.
    Engine::SetPhase(FramePhase::Input, nullptr);
    Engine::SetPhase(FramePhase::Layout, nullptr);
    Engine::SetPhase(FramePhase::Draw, nullptr);
    uiRenderer.reset();
    if (renderer != nullptr)
        SDL_DestroyRenderer(renderer);
    if (surface != nullptr)
        SDL_FreeSurface(surface);
    UiFrame::Reset();
}

void HeadlessBackend::Tap(Vector2 at) {
    PointerDown(at);
    NextFrame();
    PointerUp(at);
    NextFrame();
}

void HeadlessBackend::Drag(Vector2 from, Vector2 to, int steps) {
    PointerDown(from);
    NextFrame();
    // At least one move is made, and the last lands on `to`: 6 steps from y 0 to 600 stop at 100,
    // 200 and so on up to 600, and the whole drag takes 8 frames.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        PointerMove(Mathf::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        NextFrame();
    }
    PointerUp(to);
    NextFrame();
}

// Ends no frame, so a release queued straight after it arrives in the same frame; Tap puts a
// NextFrame between them.
void HeadlessBackend::PointerDown(Vector2 at) {
    actions.push_back({Action::Kind::Down, at, {}, 0, {}});
}

void HeadlessBackend::PointerMove(Vector2 to) {
    actions.push_back({Action::Kind::Move, to, {}, 0, {}});
}

void HeadlessBackend::PointerUp(Vector2 at) {
    actions.push_back({Action::Kind::Up, at, {}, 0, {}});
}

void HeadlessBackend::Scroll(Vector2 at, Vector2 notches) {
    actions.push_back({Action::Kind::Scroll, at, notches, 0, {}});
    NextFrame();
}

void HeadlessBackend::PressKey(int keyCode) {
    actions.push_back({Action::Kind::Key, {}, {}, keyCode, {}});
    NextFrame();
}

void HeadlessBackend::TypeText(std::string text) {
    actions.push_back({Action::Kind::Text, {}, {}, 0, std::move(text)});
    NextFrame();
}

// Runs nothing, only queues a marker; two in a row give a frame without scripted input.
void HeadlessBackend::NextFrame() {
    actions.push_back({Action::Kind::FrameBreak, {}, {}, 0, {}});
}

void HeadlessBackend::RunFrames(int count) {
    for (int i = 0; i < count; ++i)
        Engine::RunFrame();
}

// A Tap on an empty queue takes 3 frames: press, release, and the one after the loop, which runs
// even when nothing was queued. The loop ends only because DeliverInput drains the queue, so the
// backend must be ready.
void HeadlessBackend::RunUntilIdle() {
    while (!actions.empty())
        Engine::RunFrame();
    Engine::RunFrame();
}

void HeadlessBackend::DeliverInput() {
    UiFrame::BeginInput();
    while (!actions.empty()) {
        // Copied, as pop_front destroys the queued action before it is used.
        Action action = actions.front();
        actions.pop_front();
        switch (action.kind) {
            case Action::Kind::FrameBreak:
                return;
            case Action::Kind::Down:
                EventSystem::PointerDown(action.position);
                break;
            case Action::Kind::Move:
                EventSystem::PointerMove(action.position);
                break;
            case Action::Kind::Up:
                EventSystem::PointerUp(action.position);
                break;
            case Action::Kind::Scroll:
                EventSystem::Scroll(action.position, action.notches);
                break;
            case Action::Kind::Key:
                Input::PressKey(action.key);
                break;
            case Action::Kind::Text:
                Input::TypeText(action.text);
                break;
        }
    }
}

// Writes the surface as it stands, so the frames whose result is wanted must have run first.
bool HeadlessBackend::SaveScreenshot(const std::filesystem::path& file) const {
    std::string error;
    if (!PngWriter::Write(surface, file, error)) {
        Debug::LogError("[Headless]: cannot write the screenshot " + file.string() + ": " + error);
        return false;
    }
    return true;
}

}  // namespace engine

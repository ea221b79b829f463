// The play screen of a time-attack stage (katakana 12: twenty waves, a running clock), drawn by the software
// renderer at 1080 x 1920 the way tests and screenshots draw it.
//
// BM_PlayedStage plays 30 s of the stage as a player would (an answer 0.7 s after each question is ready,
// every fourth one wrong) and reports the median and worst frame. BM_AnimatingBox times frames with the
// clock running and a box pulsing, and what it costs in heap allocations and text rasters (nothing once
// the box's letter was drawn: a scaled text is drawn from its raster). BM_WaitingForAnswer holds one question
// on show with the clock running and reports heap allocations on frames where no text changed (C++ and SDL
// both counted). The first and last check that a tap's colours are drawn in the very frame that handles it.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <vector>

#include "alphabet/Katakana.h"
#include "common/GameMode.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "harness/AllocationCounter.h"
#include "harness/Measure.h"
#include "harness/WatchedFrames.h"
#include "ingame/InGameScreen.h"
#include "ingame/LetterBox.h"
#include "ingame/LetterBoxLine.h"
#include "scene/Scenes.h"
#include "uikit/UIManager.h"

namespace {

using Com::BriskoGameStudio::UI::UIManager;

bool OnPlayScreen() {
    UIManager* manager = UIManager::GetInstance();
    return manager != nullptr && manager->GetCurrentScreen() != nullptr &&
           manager->GetCurrentScreen()->GetGameObject().GetName() == "InGame";
}

bool QuestionReady() {
    InGameScreen* screen = InGameScreen::GetInstance();
    if (screen == nullptr || !OnPlayScreen())
        return false;
    auto boxes = screen->GetVisibleLetterBoxesInReadingOrder();
    if (boxes.empty() || !boxes.front()->IsClickEnabled())
        return false;
    for (LetterBox* box : boxes) {
        if (engine::tween::IsTweening(box->GetLine()->GetGameObject()))
            return false;
    }
    return true;
}

std::string BoxText(LetterBox* box) {
    return box->GetGameObject().Find("Symbol")->GetComponent<engine::Text>()->GetText();
}

LetterBox* FindBox(bool right) {
    auto* field = engine::GameObject::FindByPath("UIManager/InGame/Question/CurrentLetter")
                      ->GetComponentInChildren<engine::Text>(true);
    std::string answer = Katakana::GetKana(field->GetText())->GetSymbol();
    for (LetterBox* box : InGameScreen::GetInstance()->GetVisibleLetterBoxesInReadingOrder()) {
        if ((BoxText(box) == answer) == right)
            return box;
    }
    return nullptr;
}

// The colour under a box's top-left corner area, away from its glyph, as last drawn.
engine::Color DrawnColor(const engine::HeadlessBackend& backend, LetterBox* box) {
    engine::Rect rect = box->GetRectTransform().GetWorldRect();
    int x = static_cast<int>(rect.x + rect.width * 0.5f);
    int y = 1920 - static_cast<int>(rect.y + 20.0f);
    SDL_Surface* surface = backend.GetSurface();
    auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
    std::uint32_t pixel = reinterpret_cast<std::uint32_t*>(row)[x];
    std::uint8_t r = 0, g = 0, b = 0;
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

bool Near(const engine::Color& a, const engine::Color& b) {
    return std::abs(a.r - b.r) < 0.1f && std::abs(a.g - b.g) < 0.1f && std::abs(a.b - b.b) < 0.1f;
}

// A data directory of its own, removed afterwards.
struct ScratchDir {
    std::filesystem::path path;
    ScratchDir() {
        char pattern[] = "/tmp/sorabi-bench-XXXXXX";
        path = ::mkdtemp(pattern);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    const std::filesystem::path& Path() const { return path; }
};

struct Session {
    ScratchDir data;
    std::unique_ptr<engine::HeadlessBackend> backend;

    Session() {
        engine::Engine::Reset();
        engine::Resources::SetAssetsPath(engine::Resources::ResolveAssetsPath());
        engine::Application::SetDataPath(data.Path());
        engine::PlayerPrefs::Open(data.Path());
        engine::Random::InitState(7);
        backend = std::make_unique<engine::HeadlessBackend>();
        GameManager::SetDirectStart(GameManager::DirectStart{GameMode::Katakana, StageMode::TimeAttack, 12});
        Scenes::Register();
        Scenes::StartGame();
        for (int i = 0; i < 600 && !QuestionReady(); ++i)
            engine::Engine::RunFrame();
        // Warm the text caches with one answer.
        backend->Tap(FindBox(true)->GetRectTransform().GetWorldRect().Center());
        backend->RunUntilIdle();
        for (int i = 0; i < 120 && !QuestionReady(); ++i)
            engine::Engine::RunFrame();
    }
    ~Session() {
        backend.reset();
        engine::Engine::Reset();
        engine::PlayerPrefs::Close();
        GameManager::SetDirectStart(std::nullopt);
    }

    // Presses, then runs the release frame and tells whether it drew the answer's colours.
    bool TapAndCheck(LetterBox* box, bool right) {
        engine::Vector2 centre = box->GetRectTransform().GetWorldRect().Center();
        backend->PointerDown(centre);
        backend->NextFrame();
        backend->PointerUp(centre);
        engine::Engine::RunFrame();
        engine::Engine::RunFrame();
        return Near(DrawnColor(*backend, box),
                    right ? LetterBox::CORRECT_ANSWER_COLOR : LetterBox::WRONG_ANSWER_COLOR);
    }
};

void BM_PlayedStage(benchmark::State& state) {
    Session session;
    std::vector<double> frames;
    int taps = 0;
    int tapsDrawnAtOnce = 0;
    for (auto _ : state) {
        frames.clear();
        int readyFor = 0;
        int answers = 0;
        // 30 s of game time.
        for (int frame = 0; frame < 1800 && OnPlayScreen(); ++frame) {
            if (QuestionReady() && ++readyFor >= 42) {
                readyFor = 0;
                bool right = ++answers % 4 != 0;
                LetterBox* box = FindBox(right);
                if (box != nullptr) {
                    engine::Vector2 centre = box->GetRectTransform().GetWorldRect().Center();
                    session.backend->PointerDown(centre);
                    session.backend->NextFrame();
                    session.backend->PointerUp(centre);
                    auto start = sorabi::bench::Clock::now();
                    engine::Engine::RunFrame();
                    frames.push_back(sorabi::bench::MillisSince(start));
                    start = sorabi::bench::Clock::now();
                    engine::Engine::RunFrame();
                    frames.push_back(sorabi::bench::MillisSince(start));
                    ++taps;
                    tapsDrawnAtOnce +=
                        Near(DrawnColor(*session.backend, box),
                             right ? LetterBox::CORRECT_ANSWER_COLOR : LetterBox::WRONG_ANSWER_COLOR);
                    frame += 1;
                    continue;
                }
            }
            auto start = sorabi::bench::Clock::now();
            engine::Engine::RunFrame();
            frames.push_back(sorabi::bench::MillisSince(start));
        }
        if (!OnPlayScreen()) {
            state.SkipWithError("the stage ended before 30 s");
            break;
        }
        // The next iteration plays the same stage again from its start.
        state.PauseTiming();
        GameManager::GetInstance()->GoToGame(12);
        for (int i = 0; i < 120 && !QuestionReady(); ++i)
            engine::Engine::RunFrame();
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["median_ms"] = sorabi::bench::Median(frames);
    // The worst frame on a shared machine is often someone else's; the 99th percentile is ours.
    state.counters["p99_ms"] = sorabi::bench::Percentile(frames, 99.0);
    state.counters["worst_ms"] = frames.empty() ? 0.0 : frames.back();
    state.counters["taps_drawn_in_their_frame"] =
        taps > 0 ? static_cast<double>(tapsDrawnAtOnce) / taps : 0.0;
}

// A box pulsing the whole time over a running clock: the frame time of the busiest steady play screen.
void BM_AnimatingBox(benchmark::State& state) {
    Session session;
    LetterBox* pulsing = InGameScreen::GetInstance()->GetVisibleLetterBoxesInReadingOrder().front();
    engine::tween::Scale(pulsing->GetGameObject(), 1.05f, 0.3f).SetPingPong(engine::tween::PingPong::Forever);
    auto* timer = engine::GameObject::FindByPath("UIManager/InGame/TimeAttack/TimerNumber")
                      ->GetComponentInChildren<engine::Text>(true);
    int rastersBefore = session.backend->GetRenderer().GetTextRasterCount();
    sorabi::bench::WatchedFrames frames(*timer, static_cast<std::size_t>(state.max_iterations));
    // The clock's text changes once a second and may allocate; the box scaling must not.
    for (auto _ : state)
        frames.RunFrame();
    state.counters["median_ms"] = sorabi::bench::Median(frames.GetMillis());
    state.counters["worst_ms"] = frames.GetMillis().empty() ? 0.0 : frames.GetMillis().back();
    state.counters["allocs_per_frame"] = frames.QuietAllocationsPerFrame();
    state.counters["text_rasters"] = session.backend->GetRenderer().GetTextRasterCount() - rastersBefore;
}

void BM_WaitingForAnswer(benchmark::State& state) {
    Session session;
    auto* timer = engine::GameObject::FindByPath("UIManager/InGame/TimeAttack/TimerNumber")
                      ->GetComponentInChildren<engine::Text>(true);
    for (int i = 0; i < 30; ++i)
        engine::Engine::RunFrame();

    sorabi::bench::WatchedFrames frames(*timer, static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        frames.RunFrame();
        if (!QuestionReady()) {
            state.SkipWithError("the question went away");
            break;
        }
    }
    state.counters["median_ms"] = sorabi::bench::Median(frames.GetMillis());
    state.counters["allocs_per_quiet_frame"] = frames.QuietAllocationsPerFrame();
    state.counters["text_change_frames"] = static_cast<double>(frames.GetChangedFrames());
    state.counters["tap_drawn_in_its_frame"] = session.TapAndCheck(FindBox(false), false) ? 1.0 : 0.0;
}

// One played stage per iteration; a second one would only repeat the figures.
BENCHMARK(BM_PlayedStage)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AnimatingBox)->Unit(benchmark::kMillisecond)->Iterations(1200);
// 20 s of waiting: the clock of stage 12 (65 s) keeps running throughout.
BENCHMARK(BM_WaitingForAnswer)->Unit(benchmark::kMillisecond)->Iterations(1200);

}  // namespace

int main(int argc, char** argv) {
    return sorabi::bench::RunBenchmarks(argc, argv);
}

#include "support/TestEnvironment.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>

#include "engine/Application.h"
#include "engine/Config.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/LaunchOptions.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/UiFrame.h"

namespace sorabi::test {
namespace fs = std::filesystem;

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device device;
    path = fs::temp_directory_path() / ("sorabi-test-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(counter++) + "-" + std::to_string(device() % 100000));
    fs::create_directories(path);
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
}

void ResetEngineState() {
    engine::Engine::Reset();
    engine::UiFrame::Reset();
    engine::AudioMixer::Reset();
    engine::LaunchOptions::Reset();
    engine::Config::Reset();
    engine::PlayerPrefs::Close();
    engine::Application::Reset();
    engine::Debug::OpenLogFile({});
    engine::Resources::SetAssetsPath(engine::Resources::ResolveAssetsPath());
}

void EngineTest::SetUp() {
    engine::Debug::SetStderrEnabled(std::getenv("SORABI_TEST_VERBOSE") != nullptr);
    // No test reaches the desktop session of whoever runs it: without a runtime directory the reminders
    // stay in the test's own data directory instead of becoming the user's systemd timers.
    ::unsetenv("XDG_RUNTIME_DIR");
    ResetEngineState();
    dataDir = std::make_unique<TempDir>();
    engine::Application::SetDataPath(dataDir->Path());
    engine::PlayerPrefs::Open(dataDir->Path());
    engine::Random::InitState(12345);
}

void EngineTest::TearDown() {
    ResetEngineState();
    dataDir.reset();
}

void StepFrames(int count, float deltaSeconds) {
    for (int i = 0; i < count; ++i)
        engine::Engine::Step(deltaSeconds);
}

int StepSeconds(float seconds, float deltaSeconds) {
    // The same tolerance the engine's timers allow, so the frame that reaches the time is the last one.
    float advance = std::min(deltaSeconds, engine::Time::MAX_DELTA_TIME);
    int frames = advance > 0.0f ? static_cast<int>(std::ceil(seconds / advance - 1e-4)) : 0;
    StepFrames(frames, deltaSeconds);
    return frames;
}

bool StepUntil(const std::function<bool()>& condition, int maxFrames, float deltaSeconds) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition())
            return true;
        engine::Engine::Step(deltaSeconds);
    }
    return condition();
}

}  // namespace sorabi::test

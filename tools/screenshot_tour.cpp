// Writes a PNG of every screen of the game in some languages, as a player at 1080 x 1920 sees it.
// Usage: screenshot_tour [output-directory] [language ...]   (default: ./tour, English Japanese Thai)
// Files are named <Screen>-<Language>.png.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/LaunchOptions.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/UiFrame.h"
#include "scene/ScreenTour.h"
#include "scene/kit/Palette.h"

namespace {

constexpr std::uint64_t TourSeed = 1;

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const fs::path output = argc > 1 ? fs::path(argv[1]) : fs::path("tour");
    std::vector<std::string> languages;
    for (int i = 2; i < argc; ++i)
        languages.emplace_back(argv[i]);
    if (languages.empty())
        languages = {"English", "Japanese", "Thai"};
    std::error_code ec;
    fs::create_directories(output, ec);
    if (ec) {
        std::cerr << "screenshot_tour: cannot create " << output << ": " << ec.message() << '\n';
        return 1;
    }
    // A store of its own, so the tour shows a first run and touches nobody's progress.
    fs::path data = fs::temp_directory_path() / ("sorabi-tour-" + std::to_string(::getpid()));
    fs::create_directories(data, ec);
    engine::Application::SetDataPath(data);
    engine::Resources::SetAssetsPath(engine::Resources::ResolveAssetsPath({}));
    engine::Debug::SetStderrEnabled(false);
    int written = 0;
    for (const std::string& language : languages) {
        engine::Engine::Reset();
        engine::UiFrame::Reset();
        engine::LaunchOptions::SetLanguage(language);
        // The same draws on every run, so two builds' tours compare pixel for pixel.
        engine::Random::InitState(TourSeed);
        engine::HeadlessBackend backend;
        backend.GetRenderer().SetLetterboxColor(Palette::BACKGROUND);
        if (!ScreenTour::StartMainScene()) {
            std::cerr << "screenshot_tour: the game did not reach its menu in " << language << '\n';
            return 1;
        }
        for (Com::BriskoGameStudio::UI::ScreenName name : ScreenTour::ScreenNames()) {
            const std::string screen = name.ToString();
            if (!ScreenTour::Open(name)) {
                std::cerr << "screenshot_tour: " << screen << " did not open in " << language << '\n';
                continue;
            }
            fs::path file = output / (screen + "-" + language + ".png");
            if (!backend.SaveScreenshot(file))
                return 1;
            std::cout << file.string() << '\n';
            ++written;
        }
        engine::Engine::Reset();
    }
    engine::PlayerPrefs::Close();
    fs::remove_all(data, ec);
    return written > 0 ? 0 : 1;
}

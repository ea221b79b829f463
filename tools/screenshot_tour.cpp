// Writes a PNG of every screen of the game in some languages, as a player at 1080 x 1920 sees it.
// Usage: screenshot_tour [output-directory] [language ...]   (default: ./tour, English Japanese Thai)
// Files are named <Screen>-<Language>.png.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "scene/ScreenTour.h"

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
    int written = ScreenTour::WriteTour(output, languages, std::cout, std::cerr);
    engine::PlayerPrefs::Close();
    fs::remove_all(data, ec);
    return written > 0 ? 0 : 1;
}

// The browser page's program: the page hands its address's options over as arguments (?language=Thai
// becomes --language Thai), the store's folder is read in from IndexedDB, and then the game starts as
// the desktop's does, drawn into the page's canvas.
#include <emscripten.h>
#include <unicode/udata.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameStart.h"
#include "engine/Application.h"
#include "engine/Config.h"
#include "engine/Debug.h"
#include "engine/LaunchOptions.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/render/FontLibrary.h"
#include "engine/web/WebBackend.h"
#include "engine/web/WebStore.h"
#include "localization/LanguageExtension.h"
#include "platform/CrashReporter.h"
#include "platform/DesktopLinks.h"
#include "scene/ScreenTour.h"
#include "scene/kit/Palette.h"

namespace {

constexpr const char* DATA_DIR = "/data";
constexpr const char* CONFIG_DIR = "/config";
constexpr const char* ASSETS_DIR = "/assets";
constexpr const char* ICU_DATA = "/icu/icudt72l.dat";

CommandLineOptions options;
std::unique_ptr<engine::WebBackend> backend;

// clang-format off
EM_JS(void, sorabi_page_message, (const char* text), {
    const box = document.getElementById('message');
    if (!box) return;
    box.textContent = UTF8ToString(text);
    box.hidden = !box.textContent;
});
// clang-format on

// Links and the store pages open in a new tab that cannot reach back into the game's page (which is also
// why the browser does not say whether the tab opened).
// clang-format off
EM_JS(void, sorabi_open_link, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});
// clang-format on

// ICU's data comes with the page, cut down to what the game uses; ICU reads it from memory.
bool LoadIcuData() {
    static std::vector<char> bytes;
    std::ifstream in(ICU_DATA, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    UErrorCode status = U_ZERO_ERROR;
    if (!bytes.empty())
        udata_setCommonData(bytes.data(), &status);
    if (bytes.empty() || U_FAILURE(status)) {
        engine::Debug::LogError(std::string("[Web]: ICU's data could not be read from ") + ICU_DATA + ": " +
                                u_errorName(status));
        return false;
    }
    return true;
}

void StartGame() {
    sorabi_page_message("");
    engine::Application::SetDataPath(DATA_DIR);
    platform::CrashReporter::Install(engine::Application::DataPath(), engine::Application::Version());
    engine::Application::SetUrlOpener([](const std::string& url) {
        return platform::DesktopLinks::Open(url, [](const std::string& page) {
            sorabi_open_link(page.c_str());
            return true;
        });
    });
    engine::LaunchOptions::SetLanguage(options.language);
    if (!engine::FontLibrary::Init()) {
        sorabi_page_message("The game's fonts did not come with the page; reload it to try again.");
        return;
    }
    backend = std::make_unique<engine::WebBackend>();
    std::string error;
    if (!backend->Open(error)) {
        sorabi_page_message(("The game cannot draw in this browser: " + error).c_str());
        return;
    }
    backend->SetLetterboxColor(Palette::BACKGROUND);
    GameStart::Start(options);
    backend->Run();
}

// ?tour=English,Thai: the screenshot tour of the desktop's tools, drawn by this build into /tour of the
// page's memory, for the tests that hold it against the desktop's; the game does not start.
bool TakeTourOption(int& argc, char** argv, std::vector<std::string>& languages) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) != "--tour")
            continue;
        std::string list = argv[i + 1];
        for (std::size_t at = 0; at <= list.size();) {
            std::size_t comma = std::min(list.find(',', at), list.size());
            if (comma > at)
                languages.push_back(list.substr(at, comma - at));
            at = comma + 1;
        }
        for (int j = i; j + 2 < argc; ++j)
            argv[j] = argv[j + 2];
        argc -= 2;
        return true;
    }
    return false;
}

// clang-format off
EM_JS(void, sorabi_tour_done, (int written), {
    Module.sorabiTour = written;
});
// clang-format on

void RunTour(const std::vector<std::string>& languages) {
    engine::Application::SetDataPath("/tour-data");
    std::filesystem::create_directories("/tour-data");
    std::filesystem::create_directories("/tour");
    engine::FontLibrary::Init();
    std::ostringstream log;
    int written = ScreenTour::WriteTour("/tour", languages, log, std::cerr);
    engine::PlayerPrefs::Close();
    sorabi_tour_done(written);
}

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE int sorabi_frame_count() {
    return backend ? backend->GetFrameCount() : 0;
}
EMSCRIPTEN_KEEPALIVE int sorabi_present_count() {
    return backend ? backend->GetPresentCount() : 0;
}
}

int main(int argc, char** argv) {
    std::vector<std::string> tour;
    bool touring = TakeTourOption(argc, argv, tour);
    auto parsed = CommandLine::Parse(argc, argv);
    std::string error;
    if (!parsed.options) {
        sorabi_page_message(("Sorabi: " + parsed.error).c_str());
        return 2;
    }
    options = *parsed.options;
    if (options.language && !LanguageExtension::FromUserName(*options.language)) {
        sorabi_page_message(("Sorabi: unknown language \"" + *options.language + "\"").c_str());
        return 2;
    }
    engine::Application::SetConfigPath(CONFIG_DIR);
    engine::Resources::SetAssetsPath(ASSETS_DIR);
    if (!engine::Config::Load(engine::Config::DefaultFile(), false, error)) {
        sorabi_page_message(("Sorabi: " + error).c_str());
        return 2;
    }
    if (!LoadIcuData()) {
        sorabi_page_message("The game's text data did not come with the page; reload it to try again.");
        return 1;
    }
    if (touring) {
        RunTour(tour);
        return 0;
    }
    engine::WebStore::Open(
        DATA_DIR,
        [] { sorabi_page_message("Sorabi is open in another tab. It starts here once that tab closes."); },
        StartGame);
    return 0;
}

#include <malloc.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/CommandLine.h"
#include "app/GameStart.h"
#include "core/AnswerHistory.h"
#include "engine/Application.h"
#include "engine/Config.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/InstanceLock.h"
#include "engine/LaunchOptions.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/UiRenderer.h"
#include "engine/sdl/SdlBackend.h"
#include "game/GameManager.h"
#include "localization/LanguageExtension.h"
#include "platform/CrashReporter.h"
#include "platform/DesktopLinks.h"
#include "platform/Services.h"
#include "scene/kit/Palette.h"

namespace {

constexpr float HEADLESS_FRAME_SECONDS = 1.0f / 60.0f;

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return true;
    }
    return false;
}

void SetUp(const CommandLineOptions& options) {
    engine::Application::SetConfigPath(engine::Application::ResolveConfigPath());
    engine::Resources::SetAssetsPath(engine::Resources::ResolveAssetsPath(options.assets));
    engine::Debug::OpenLogFile(engine::Application::DataPath() / "sorabi.log");
    platform::CrashReporter::Install(engine::Application::DataPath(), engine::Application::Version());
    platform::DesktopLinks::Install();
    engine::LaunchOptions::SetHeadless(options.headless);
    engine::LaunchOptions::SetConfigFile(options.config);
    engine::LaunchOptions::SetLanguage(options.language);
    engine::LaunchOptions::SetScreenshot(options.screenshot);
}

// Makes the data directory; why it cannot be used, or empty.
std::string DataDirProblem(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::error_code probe;
    if (std::filesystem::is_directory(dir, probe))
        return "";
    if (std::filesystem::exists(dir, probe))
        return "the data directory " + dir.string() + " is not a directory";
    return "cannot create the data directory " + dir.string() + (ec ? ": " + ec.message() : "");
}

// Why the game cannot draw its text, naming the packages to install; empty when it can. Without the CJK
// face there is no kana to learn; the other two only cost Thai and some Latin letters, which the log names.
std::string MissingFonts() {
    engine::Debug::SetStderrEnabled(false);  // the one line below says it all; the details go to the log
    bool any = engine::FontLibrary::Init();
    engine::Debug::SetStderrEnabled(true);
    bool cjk = !engine::FontLibrary::GetFacePath(0, false).empty();
    if (any && cjk)
        return "";
    bool core = !engine::FontLibrary::GetFacePath(1, false).empty() &&
                !engine::FontLibrary::GetFacePath(2, false).empty();
    std::string packages = core ? "fonts-noto-cjk" : "fonts-noto-cjk fonts-noto-core";
    return "the fonts the game draws its text with are missing; install them with: apt install " + packages;
}

// A language the game does not know, or a configuration file that is not there or not readable: one line,
// before anything opens. The default config.json may be missing; a broken one is reported all the same.
bool CheckLaunchChoices(const CommandLineOptions& options, std::string& error) {
    if (options.language && !LanguageExtension::FromUserName(*options.language)) {
        error = "unknown language \"" + *options.language + "\" for --language (one of " +
                LanguageExtension::GetNameList() + ")";
        return false;
    }
    // A folder named on purpose that holds no game would only start a game without text or sound.
    if (options.assets || std::getenv("SORABI_ASSETS") != nullptr) {
        std::filesystem::path assets = engine::Resources::ResolveAssetsPath(options.assets);
        std::error_code ec;
        const char* what = !std::filesystem::exists(assets, ec)         ? "does not exist"
                           : !std::filesystem::is_directory(assets, ec) ? "is not a folder"
                           : !std::filesystem::is_directory(assets / "Localization", ec)
                               ? "holds none of the game's data (no Localization folder)"
                               : nullptr;
        if (what != nullptr) {
            error = "the assets folder " + assets.string() + " " + what;
            return false;
        }
    }
    if (options.config)
        return engine::Config::Load(*options.config, true, error);
    return engine::Config::Load(engine::Config::DefaultFile(), false, error);
}

// Without --frames the loop runs until the game asks to quit.
int RunHeadless(const CommandLineOptions& options) {
    engine::HeadlessBackend backend;
    engine::Engine::SetFixedDeltaTime(HEADLESS_FRAME_SECONDS);
    backend.GetRenderer().SetLetterboxColor(Palette::BACKGROUND);
    GameStart::Start(options);
    for (int frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (engine::Application::IsQuitRequested())
            break;
        engine::Engine::RunFrame();
    }
    if (options.screenshot && !backend.SaveScreenshot(*options.screenshot))
        return 1;
    return 0;
}

// The icon installed beside the program, else the source tree's (a build run where it was made).
std::filesystem::path WindowIcon() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path installed = (self.parent_path() / SORABI_ICON_FROM_BINDIR).lexically_normal();
        if (std::filesystem::is_regular_file(installed, ec))
            return installed;
    }
    return SORABI_ICON_SOURCE_FILE;
}

int RunWindow(const CommandLineOptions& options) {
    engine::SdlBackend backend;
    std::string error;
    if (!backend.Open(error)) {
        std::cerr << "sorabi: " << error << "; use --headless to run without a window.\n";
        return 1;
    }
    backend.SetLetterboxColor(Palette::BACKGROUND);
    backend.SetIcon(WindowIcon());
    GameStart::Start(options);
    backend.HoldInputForOneFrame();
    backend.Run(options.frames);
    return 0;
}

// Frames take and give back the same few megabytes (draw batches, text rasters, the software
// rasteriser's spans). Left at its defaults, glibc returns them to the system after every frame and the
// next frame faults them back in; keep them, and keep the big ones out of fresh mappings.
void KeepFrameMemory() {
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
}

// Reads the history beside the running game's, if one runs: the file takes a reader at any time.
int ExportHistory(const std::filesystem::path& file) {
    engine::Debug::SetStderrEnabled(false);
    std::string error;
    std::int64_t written = 0;
    bool ok = AnswerHistory::ExportCsv(file, error, &written);
    engine::PlayerPrefs::Close();
    engine::Debug::SetStderrEnabled(true);
    if (!ok) {
        std::cerr << "sorabi: " << error << "\n";
        return 1;
    }
    std::cout << "sorabi: wrote " << written << (written == 1 ? " answer" : " answers") << " to "
              << file.string() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    KeepFrameMemory();
    // Everything the game writes is the player's alone: ids, the store, the log, the caches.
    umask(077);
    // A file size limit reached while saving is a full disk to the store, which says so and keeps the
    // saves pending; the default action would end the game on the spot with nothing said.
    std::signal(SIGXFSZ, SIG_IGN);
    auto parsed = CommandLine::Parse(argc, argv);
    if (!parsed.options) {
        std::cerr << "sorabi: " << parsed.error << "\n" << CommandLine::Usage();
        return 2;
    }
    const CommandLineOptions& options = *parsed.options;
    if (options.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (options.version) {
        std::cout << "Sorabi " << engine::Application::Version() << "\n"
                  << "assets: " << engine::Resources::ResolveAssetsPath(options.assets).string() << "\n";
        return 0;
    }
    if (std::string error; !CheckLaunchChoices(options, error)) {
        std::cerr << "sorabi: " << error << "\n";
        return 2;
    }
    if (!options.headless && !options.exportHistory && !HasDisplay()) {
        std::cerr
            << "sorabi: no display found (DISPLAY and WAYLAND_DISPLAY are unset); use --headless to run "
               "without a window.\n";
        return 1;
    }

    std::filesystem::path dataDir = engine::Application::ResolveDataPath(options.dataDir);
    if (std::string problem = DataDirProblem(dataDir); !problem.empty()) {
        std::cerr << "sorabi: " << problem << "\n";
        return 2;
    }
    engine::Application::SetDataPath(dataDir);
    if (options.exportHistory)
        return ExportHistory(*options.exportHistory);
    std::string lockMessage;
    auto lock = engine::InstanceLock::Acquire(engine::Application::DataPath(), lockMessage);
    if (lock == engine::InstanceLock::Result::Unlockable) {
        std::cerr << "sorabi: " << lockMessage << "\n";
    } else if (lock != engine::InstanceLock::Result::Acquired) {
        std::cerr << "sorabi: " << lockMessage << "\n";
        return 1;
    }
    SetUp(options);
    if (std::string missing = MissingFonts(); !missing.empty()) {
        std::cerr << "sorabi: " << missing << "\n";
        return 1;
    }
    int status = options.headless ? RunHeadless(options) : RunWindow(options);
    // Closing the window leaves the game as surely as hiding it does: the reminders go in place now.
    // A headless run is a tool's, not a player's, and leaves none.
    if (GameManager* game = options.headless ? nullptr : GameManager::GetInstance())
        game->GetGame().OnLeaveApplication();
    platform::Services::Shutdown();
    engine::Engine::Reset();
    // The last chance for saves that are still waiting.
    engine::PlayerPrefs::Close();
    engine::Debug::OpenLogFile({});
    return status;
}

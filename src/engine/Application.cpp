/*
 * Keeps the process-wide application state: data and config folders, device id, build flag, URL
 * opener and quit request. Folders and id are worked out on first use and then cached, so a path
 * set beforehand takes the place of the environment's. The device id lives in a file inside the
 * data folder, which ties the two together: changing the folder forgets the cached id.
 */
#include "engine/Application.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>

#include "engine/DataFile.h"
#include "engine/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string DefaultIdentifier() {
    return "com.briskogamestudio.sorabi";
}

struct AppState {
    fs::path dataPath;
    fs::path configPath;
    std::string identifier = DefaultIdentifier();
    std::string deviceId;
#ifdef SORABI_DEVELOPMENT_BUILD
    bool development = true;
#else
    bool development = false;
#endif
    Application::UrlOpener opener;
    bool quitRequested = false;
};

// A function-local static is built on the first call, so it is ready even for code that runs
// during static initialisation.
AppState& State() {
    static AppState state;
    return state;
}

// An empty variable counts as unset, so XDG_DATA_HOME="" falls through to the home folder.
std::optional<fs::path> Env(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return fs::path(value);
}

fs::path Home() {
    return Env("HOME").value_or(fs::temp_directory_path());
}

// The length must stay in step with the check for 32 characters in LoadOrMakeDeviceId, or each
// start would reject the stored id.
std::string NewDeviceId() {
    std::random_device device;
    std::uniform_int_distribution<int> hex(0, 15);
    std::string id;
    for (int i = 0; i < 32; ++i)
        id += "0123456789abcdef"[hex(device)];
    return id;
}

}  // namespace

// The first source that is set wins. SORABI_DATA_DIR is used as it is, while XDG_DATA_HOME=/x
// gives /x/sorabi.
fs::path Application::ResolveDataPath(const std::optional<fs::path>& explicitDir) {
    if (explicitDir && !explicitDir->empty())
        return *explicitDir;
    if (auto dir = Env("SORABI_DATA_DIR"))
        return *dir;
    if (auto xdg = Env("XDG_DATA_HOME"))
        return *xdg / "sorabi";
    return Home() / ".local" / "share" / "sorabi";
}

fs::path Application::ResolveConfigPath() {
    if (auto xdg = Env("XDG_CONFIG_HOME"))
        return *xdg / "sorabi";
    return Home() / ".config" / "sorabi";
}

void Application::SetDataPath(const fs::path& dir) {
    auto& state = State();
    state.dataPath = dir;
    // The cached id came from the old folder; clearing it makes the next request read the new one.
    state.deviceId.clear();
    std::error_code ec;
    // The error_code overload reports failure without throwing; the path stays set even if the
    // folder cannot be made.
    fs::create_directories(dir, ec);
    if (ec)
        Debug::LogError("[Application]: {SetDataPath} cannot create " + dir.string() + ": " + ec.message());
}

const fs::path& Application::DataPath() {
    auto& state = State();
    if (state.dataPath.empty())
        SetDataPath(ResolveDataPath());
    return state.dataPath;
}

void Application::SetConfigPath(const fs::path& dir) {
    State().configPath = dir;
}

const fs::path& Application::ConfigPath() {
    auto& state = State();
    // Only resolves the path; unlike DataPath, it creates no folder.
    if (state.configPath.empty())
        state.configPath = ResolveConfigPath();
    return state.configPath;
}

const std::string& Application::Identifier() {
    return State().identifier;
}
void Application::SetIdentifier(std::string identifier) {
    State().identifier = std::move(identifier);
}
std::string Application::Version() {
    return SORABI_VERSION;
}

namespace {

// The stored id, or a new one stored for the next start. Returned by value: GCC 12 at -O3 took the
// reference this used to return for one to a local.
std::string LoadOrMakeDeviceId() {
    fs::path file = Application::DataPath() / "device-id";
    // 32 characters and a line end; a little room for a hand-edited file.
    DataFile::Reading stored = DataFile::Read(file, 64);
    std::string text = stored.text;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    // Rejects spaces, control characters and DEL. Bytes from 0x80 up fail as well, whether char is
    // signed (negative) or unsigned (above 0x7F).
    auto printable = [](char c) { return c > ' ' && c < 0x7F; };
    if (stored.status == DataFile::Status::Read && text.size() == 32 &&
        std::all_of(text.begin(), text.end(), printable)) {
        return text;
    }
    // A missing file is the normal first start and needs no warning. Anything else unusable is
    // moved aside before Replace writes to the same name, so its content is kept.
    if (stored.status != DataFile::Status::Missing) {
        auto aside = DataFile::MoveAside(file);
        Debug::LogWarning("[Application]: {DeviceUniqueIdentifier} " + file.string() + " " +
                          (stored.problem.empty() ? "holds no device id" : stored.problem) + "; " +
                          (aside ? "moved to " + aside->filename().string() : "it could not be moved aside") +
                          " and a new id made.");
    }
    std::string made = NewDeviceId();
    // A failed write is only logged: the new id still serves this run, but the next start will not
    // find it.
    if (std::string problem; !DataFile::Replace(file, made + "\n", problem))
        Debug::LogWarning("[Application]: {DeviceUniqueIdentifier} cannot store " + file.string() + ": " +
                          problem);
    return made;
}

}  // namespace

const std::string& Application::DeviceUniqueIdentifier() {
    auto& state = State();
    // Loading may call SetDataPath through DataPath, which clears deviceId; the assignment happens
    // after that, so the id survives.
    if (state.deviceId.empty())
        state.deviceId = LoadOrMakeDeviceId();
    return state.deviceId;
}

bool Application::IsDevelopmentBuild() {
    return State().development;
}
void Application::SetDevelopmentBuild(bool development) {
    State().development = development;
}

bool Application::OpenURL(const std::string& url) {
    auto& opener = State().opener;
    if (!opener) {
        Debug::LogWarning("[Application]: {OpenURL} no way to open " + url);
        return false;
    }
    return opener(url);
}

void Application::SetUrlOpener(UrlOpener opener) {
    State().opener = std::move(opener);
}

void Application::Quit() {
    State().quitRequested = true;
}
bool Application::IsQuitRequested() {
    return State().quitRequested;
}

void Application::Reset() {
    // Returns everything to its defaults in memory only. The device-id file stays, so the same
    // folder gives the same id again.
    State() = AppState{};
}

}  // namespace engine

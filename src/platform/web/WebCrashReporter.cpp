// Crash reports in the browser page: an uncaught script error, a rejected promise or the runtime's abort
// (a failed assertion, running out of memory) becomes a text file in crashes/ of the store's folder, as a
// fatal signal does on the desktop, and the folder is copied out at once.
#include <emscripten.h>

#include <chrono>
#include <fstream>
#include <system_error>

#include "engine/Debug.h"
#include "engine/web/WebStore.h"
#include "platform/CrashReporter.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Outlives Uninstall: only the flag is cleared, and the count goes on, so file names keep
// differing.
struct ReporterState {
    bool installed = false;
    fs::path directory;
    std::string version;
    std::string userId;
    int count = 0;
};

ReporterState& State() {
    static ReporterState state;
    return state;
}

// Writes one report and returns whether it reached the file. The kind starts the file name and
// also picks the label of the first line: "nonfatal" gives "exception: ", another kind gives
// "error: ".
bool Write(const std::string& kind, std::string_view what) {
    auto& state = State();
    // The page's listeners stay in place after Uninstall and still call in, so this test is what
    // stops their reports.
    if (!state.installed)
        return false;
    auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    // The count separates reports made within the same millisecond: stamp 5000 gives
    // crash-5000-1.txt, then crash-5000-2.txt.
    fs::path file =
        state.directory / (kind + "-" + std::to_string(stamp) + "-" + std::to_string(++state.count) + ".txt");
    std::ofstream out(file, std::ios::trunc);
    out << (kind == "nonfatal" ? "exception: " : "error: ") << what << "\n"
        << "version: " << state.version << "\n"
        << "user: " << state.userId << "\n";
    // Closing writes out the buffer, so the test below also catches a failure that shows only
    // then.
    out.close();
    if (!out) {
        engine::Debug::LogWarning("[CrashReporter]: {Write} cannot write a report into " +
                                  state.directory.string());
        return false;
    }
    // Comes after the close, so the copy has the complete report.
    engine::WebStore::CopyOut();
    return true;
}

// clang-format off
EM_JS(void, sorabi_crash_hooks, (), {
    const report = (text) => {
        try { Module.ccall('sorabi_crash_report', null, ['string'], [String(text)]); } catch (e) {}
    };
    addEventListener('error', (e) => report((e.message || 'error') + ' at ' + (e.filename || '?') + ':' + (e.lineno || 0)));
    addEventListener('unhandledrejection', (e) => report('unhandled rejection: ' + (e.reason && e.reason.stack || e.reason)));
    const previous = Module.onAbort;
    Module.onAbort = (what) => { report('abort: ' + what); if (previous) previous(what); };
});
// clang-format on

}  // namespace

bool CrashReporter::Install(const fs::path& dataDirectory, std::string_view version) {
    auto& state = State();
    state.directory = dataDirectory / DIRECTORY_NAME;
    state.version = std::string(version);
    std::error_code ec;
    // With the error code a failure comes back as false and a warning instead of an exception.
    fs::create_directories(state.directory, ec);
    if (ec) {
        engine::Debug::LogWarning("[CrashReporter]: {Install} cannot make " + state.directory.string() +
                                  ": " + ec.message());
        return false;
    }
    // While installed, another Install only changes the directory and version; a second set of
    // listeners would report each error twice.
    if (!state.installed)
        sorabi_crash_hooks();
    state.installed = true;
    return true;
}

void CrashReporter::Uninstall() {
    State().installed = false;
}

bool CrashReporter::IsInstalled() {
    return State().installed;
}

void CrashReporter::SetUserId(std::string_view userId) {
    // Copied, so the caller's text need not outlive the call; reports written from now on carry
    // it.
    State().userId = std::string(userId);
}

bool CrashReporter::WriteNonFatal(std::string_view what) {
    return Write("nonfatal", what);
}

fs::path CrashReporter::Directory() {
    return State().directory;
}

}  // namespace platform

// Called by name from the page's hooks through ccall, hence the C linkage and the keep-alive mark,
// without which the linker could drop it. The text is valid only during the call, and Write uses
// it up before returning.
extern "C" EMSCRIPTEN_KEEPALIVE void sorabi_crash_report(const char* text) {
    platform::Write("crash", text);
}

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "platform/CrashReporter.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using platform::CrashReporter;

volatile int* volatile nowhere = nullptr;

// A real fault, not one the undefined-behaviour checker of a sanitized build would catch first.
__attribute__((no_sanitize("undefined"))) void WriteThroughNull() {
    *nowhere = 1;
}

// Deep enough to exhaust any stack; the bound only keeps the compiler from calling it endless.
volatile int depthLimit = 1 << 30;

int Recurse(int depth) {
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    if (depth >= depthLimit)
        return frame[0];
    return Recurse(depth + 1) + frame[0];
}

void OverflowTheStack() {
    (void)Recurse(0);
}

void Abort() {
    std::abort();
}

// Runs the crash in a child process, which must die of the signal; returns the reports it left.
std::vector<std::string> CrashChild(const fs::path& dataDir, const std::function<void()>& crash,
                                    int& signal) {
    pid_t child = fork();
    if (child == 0) {
        if (!CrashReporter::Install(dataDir, "1.2.3"))
            _exit(90);
        CrashReporter::SetUserId("player-42");
        crash();
        _exit(91);
    }
    int status = 0;
    waitpid(child, &status, 0);
    signal = WIFSIGNALED(status) ? WTERMSIG(status) : -WEXITSTATUS(status);
    std::vector<std::string> reports;
    if (!fs::exists(dataDir / CrashReporter::DIRECTORY_NAME))
        return reports;
    for (const auto& entry : fs::directory_iterator(dataDir / CrashReporter::DIRECTORY_NAME)) {
        std::ifstream in(entry.path());
        reports.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return reports;
}

class CrashReporterTest : public sorabi::test::EngineTest {};

TEST_F(CrashReporterTest, AChildThatCrashesLeavesAReportAndStillDiesOfItsSignal) {
    struct Case {
        const char* what;
        std::function<void()> crash;
        int signal;
        const char* header;
    };
    const std::vector<Case> cases = {
        {"null write", WriteThroughNull, SIGSEGV, "signal: 11 (SIGSEGV)\n"},
        {"stack overflow", OverflowTheStack, SIGSEGV, "signal: 11 (SIGSEGV)\n"},
        {"abort", Abort, SIGABRT, "signal: 6 (SIGABRT)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sorabi::test::TempDir dir;
        int signal = 0;
        const auto reports = CrashChild(dir.Path(), c.crash, signal);
#ifdef __SANITIZE_ADDRESS__
        // The sanitizer's own handler runs after ours and ends the process with its report.
        EXPECT_NE(signal, 0);
#else
        EXPECT_EQ(signal, c.signal);
#endif
        ASSERT_EQ(reports.size(), 1u);
        const std::string& report = reports[0];
        EXPECT_EQ(report.rfind(c.header, 0), 0u) << report;
        EXPECT_NE(report.find("\nversion: 1.2.3\n"), std::string::npos);
        EXPECT_NE(report.find("\nuser: player-42\n"), std::string::npos);
        const auto frames = report.find("backtrace:\n");
        ASSERT_NE(frames, std::string::npos);
        std::istringstream rest(report.substr(frames));
        int lines = 0;
        for (std::string line; std::getline(rest, line);)
            ++lines;
        EXPECT_GE(lines, 3) << report;
    }
}

void RaiseSegv() {
    raise(SIGSEGV);
}

// A fault while the program ends, after the static objects are gone: registered before the reporter
// exists, the exit hook runs after anything the reporter made at its first use has been destroyed. The
// sanitized build is the one that sees a handler running on freed memory.
TEST_F(CrashReporterTest, AFaultAfterStaticDestructionIsStillReported) {
    sorabi::test::TempDir dir;
    pid_t child = fork();
    if (child == 0) {
        std::atexit(RaiseSegv);
        if (!CrashReporter::Install(dir.Path(), "1.2.3"))
            _exit(90);
        std::exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    std::vector<std::string> reports;
    for (const auto& entry : fs::directory_iterator(dir.Path() / CrashReporter::DIRECTORY_NAME)) {
        std::ifstream in(entry.path());
        reports.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].rfind("signal: 11 (SIGSEGV)\n", 0), 0u) << reports[0];
    EXPECT_NE(reports[0].find("\nversion: 1.2.3\n"), std::string::npos) << reports[0];
}

// A start makes no folder: the first report does, and the next ones go beside it.
TEST_F(CrashReporterTest, TheFirstReportMakesItsFolder) {
    ASSERT_TRUE(CrashReporter::Install(DataDir(), "1.2.3"));
    const fs::path folder = DataDir() / CrashReporter::DIRECTORY_NAME;
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(CrashReporter::WriteNonFatal("first"));
    EXPECT_TRUE(CrashReporter::WriteNonFatal("second"));
    ASSERT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
    CrashReporter::Uninstall();
}

// Where the folder cannot be: no handler, and a warning that says so.
TEST_F(CrashReporterTest, AFolderThatCannotBeMeansNoHandlerAndAWarning) {
    const fs::path taken = DataDir() / "taken";
    fs::create_directories(taken);
    std::ofstream(taken / CrashReporter::DIRECTORY_NAME) << "a file where the folder would go";
    std::vector<std::string> warnings;
    int sink = engine::Debug::AddSink([&warnings](engine::LogType type, std::string_view message) {
        if (type == engine::LogType::Warning)
            warnings.emplace_back(message);
    });
    EXPECT_FALSE(CrashReporter::Install(taken, "1.2.3"));
    engine::Debug::RemoveSink(sink);
    EXPECT_FALSE(CrashReporter::IsInstalled());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("crashes will not be reported"), std::string::npos) << warnings[0];
    // A data folder not made yet is made, as the game's own start makes it.
    const fs::path fresh = DataDir() / "not" / "yet";
    EXPECT_TRUE(CrashReporter::Install(fresh, "1.2.3"));
    EXPECT_TRUE(fs::is_directory(fresh));
    CrashReporter::Uninstall();
}

TEST_F(CrashReporterTest, NoDirectoryMeansNoHandlerAndAWarning) {
    const fs::path blocked = DataDir() / "blocked";
    std::ofstream(blocked) << "a file, not a directory";
    EXPECT_FALSE(CrashReporter::Install(blocked, "1.2.3"));
    EXPECT_FALSE(CrashReporter::IsInstalled());
    EXPECT_FALSE(CrashReporter::WriteNonFatal("nowhere to go"));
}

}  // namespace

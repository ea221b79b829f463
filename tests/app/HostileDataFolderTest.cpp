// The real program on a data folder that someone else has arranged: devices and FIFOs where its files
// belong, links to files it must not touch, a file size limit, a read-only mount. It starts, runs and
// ends on time each way, writes through nothing, and says what it could not use.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

// At most 4 KiB, and nothing from what is not a regular file: the test must not hang where the game
// must not.
std::string ReadText(const fs::path& file) {
    if (!fs::is_regular_file(file))
        return "(not a regular file)";
    std::ifstream in(file, std::ios::binary);
    std::string text(4096, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

#ifdef __SANITIZE_ADDRESS__
// The sanitizer maps terabytes of shadow up front, so an address-space limit stops it at once; it bounds
// the heap itself instead.
const std::string MEMORY_BOUND =
    "export ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}hard_rss_limit_mb=2048\"";
#else
const std::string MEMORY_BOUND = "ulimit -v 2097152";
#endif

class HostileDataFolderTest : public sorabi::test::EngineTest {
protected:
    // The program for `frames` headless frames on `data`, ended after a minute whatever it does, and
    // never given more than 2 GiB of address space (a read of /dev/zero would want far more).
    // 400 frames reach past the splash into the start-up chain and the menu.
    sorabi::test::ProgramRun Run(const fs::path& data, int frames = 400, const std::string& prefix = "",
                                 const std::string& args = "") {
        return sorabi::test::RunShell(prefix + " env -u DISPLAY -u WAYLAND_DISPLAY sh -c '" + MEMORY_BOUND +
                                          "; exec timeout -s KILL 60 \"" +
                                          sorabi::test::SorabiProgram().string() + "\" --headless --frames " +
                                          std::to_string(frames) + " --data-dir \"" + data.string() + "\" " +
                                          args + "'",
                                      scratch.Path());
    }
    sorabi::test::TempDir scratch;
};

TEST_F(HostileDataFolderTest, DevicesAndFifosInPlaceOfItsFilesAreSetAsideAndTheRunEndsOnTime) {
    for (bool analytics : {true, false}) {
        SCOPED_TRACE(analytics ? "analytics writable" : "analytics a FIFO");
        fs::path data = scratch.Path() / (analytics ? "with-analytics" : "fifo-analytics");
        fs::create_directories(data);
        fs::create_symlink("/dev/zero", data / "device-id");
        fs::create_symlink("/dev/zero", data / "player-id");
        std::vector<std::string> fifos{"sorabi.log", "notifications.json", "window.txt",
                                       "remote-config.json"};
        if (!analytics)
            fifos.push_back("analytics.jsonl");
        for (const auto& name : fifos)
            ASSERT_EQ(::mkfifo((data / name).c_str(), 0600), 0) << name;
        auto run = Run(data);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("sorabi.log: is a FIFO, not a file"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("player-id is a device, not a file"), std::string::npos) << run.output;
        EXPECT_TRUE(fs::is_symlink(data / "player-id.damaged"));
        EXPECT_EQ(ReadText(data / "player-id").size(), 41u);
        for (const char* name : {"notifications.json", "remote-config.json"})
            EXPECT_TRUE(fs::is_fifo(data / (std::string(name) + ".damaged"))) << name;
        if (analytics) {
            // The crash reporter's user id is the device id: read once the cloud services are up.
            EXPECT_NE(run.output.find("device-id is a device, not a file"), std::string::npos) << run.output;
            EXPECT_EQ(ReadText(data / "device-id").size(), 33u);
        } else {
            EXPECT_NE(run.output.find("analytics.jsonl (is a FIFO, not a file)"), std::string::npos)
                << run.output;
        }
    }
}

// Links at every name the game writes, the guessable temporaries included, each to a file of someone
// else: after the run each of those files is as it was.
TEST_F(HostileDataFolderTest, LinksWhereItWritesAreNeverWrittenThrough) {
    fs::path data = scratch.Path() / "data";
    fs::path victims = scratch.Path() / "victims";
    fs::create_directories(data);
    fs::create_directories(victims);
    const std::vector<std::string> names{"sorabi.log",    "analytics.jsonl",        "device-id",
                                         "window.txt",    "remote-config.json.tmp", "notifications.json.tmp",
                                         "player-id.tmp", "device-id.tmp",          "sorabi.log.1"};
    for (const auto& name : names) {
        std::ofstream(victims / name) << "someone else's " << name << "\n";
        fs::create_symlink(victims / name, data / name);
    }
    auto run = Run(data);
    EXPECT_EQ(run.status, 0) << run.output;
    for (const auto& name : names)
        EXPECT_EQ(ReadText(victims / name), "someone else's " + name + "\n") << name;
    EXPECT_NE(run.output.find("sorabi.log: is a symbolic link, not a file"), std::string::npos) << run.output;

    // The lock is never taken through a link: the game says so and leaves, and the target keeps its text.
    fs::path lockData = scratch.Path() / "lock-data";
    fs::create_directories(lockData);
    std::ofstream(victims / "lock") << "keep\n";
    fs::create_symlink(victims / "lock", lockData / "sorabi.lock");
    auto locked = Run(lockData, 2);
    EXPECT_EQ(locked.status, 1) << locked.output;
    EXPECT_NE(locked.output.find("sorabi.lock is a symbolic link; remove it and start again"),
              std::string::npos)
        << locked.output;
    EXPECT_EQ(ReadText(victims / "lock"), "keep\n");
}

// Everything the game leaves in its folder is the player's alone.
TEST_F(HostileDataFolderTest, EveryFileItMakesIsThePlayersAlone) {
    fs::path data = scratch.Path() / "data";
    auto run = Run(data, 400, "umask 022;");
    ASSERT_EQ(run.status, 0) << run.output;
    int seen = 0;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        ++seen;
        const auto shared = fs::perms::group_all | fs::perms::others_all;
        EXPECT_EQ(entry.symlink_status().permissions() & shared, fs::perms::none) << entry.path();
    }
    EXPECT_GE(seen, 4);
}

// At the file size limit the store answers "disk full" and keeps the saves; the game is not killed.
TEST_F(HostileDataFolderTest, AFileSizeLimitIsAFullDiskNotTheEndOfTheGame) {
    fs::path data = scratch.Path() / "data";
    auto run = Run(data, 60, "prlimit --fsize=16384");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("the disk is full"), std::string::npos) << run.output;
}

// A folder mounted read-only: the store says it cannot be written to, not that it cannot be opened.
TEST_F(HostileDataFolderTest, AReadOnlyMountSaysItCannotBeWrittenTo) {
    fs::path data = scratch.Path() / "data";
    auto first = Run(data, 2);
    ASSERT_EQ(first.status, 0) << first.output;
    const std::string mount = "mount --bind '" + data.string() + "' '" + data.string() +
                              "' && mount -o remount,bind,ro '" + data.string() + "' '" + data.string() + "'";
    const std::string unshare = geteuid() == 0 ? "unshare -m" : "unshare -rm";
    auto probe = sorabi::test::RunShell(unshare + " sh -c \"" + mount + "\"", scratch.Path());
    if (probe.status != 0)
        GTEST_SKIP() << "no mount namespace here: " << probe.output;
    auto run = sorabi::test::RunShell(unshare + " sh -c \"" + mount +
                                          " && env -u DISPLAY -u WAYLAND_DISPLAY timeout -s KILL 60 '" +
                                          sorabi::test::SorabiProgram().string() +
                                          "' --headless --frames 30 --data-dir '" + data.string() + "'\"",
                                      scratch.Path());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("the data folder cannot be written to"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("cannot be opened"), std::string::npos) << run.output;
}

// --assets naming no game: one line that names the folder, exit 2, before anything starts.
TEST_F(HostileDataFolderTest, AnAssetsFolderThatHoldsNoGameIsOneLineAndExit2) {
    fs::path file = scratch.Path() / "a-file";
    std::ofstream(file) << "x";
    fs::path empty = scratch.Path() / "empty";
    fs::create_directories(empty);
    struct Case {
        fs::path assets;
        const char* says;
    };
    const Case cases[] = {{scratch.Path() / "missing", "does not exist"},
                          {file, "is not a folder"},
                          {empty, "holds none of the game's data"}};
    for (const Case& c : cases) {
        auto run = Run(scratch.Path() / "data", 2, "", "--assets " + c.assets.string());
        EXPECT_EQ(run.status, 2) << c.assets << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_NE(run.output.find("the assets folder " + c.assets.string() + " " + c.says), std::string::npos)
            << run.output;
    }
}

}  // namespace

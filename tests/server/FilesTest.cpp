/*
 * Checks permission bits on disk. A database must end up with mode 0600 together with the side
 * files SQLite keeps next to it, whether it was just created or was already there with wider
 * rights. A config that others can read draws a warning but does not stop the service from
 * starting.
 */
#include <signal.h>
#include <sys/stat.h>

#include <fstream>

#include "ServiceFixture.h"
#include "support/ServiceProcess.h"

namespace sorabi::test {
namespace {

// A failed stat gives 01000, which no masked mode can equal since 0777 is the largest, so a
// missing file fails the comparison with 0600.
unsigned Mode(const std::filesystem::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 0777 : 01000;
}

TEST(ServiceFilesTest, DatabaseAndItsLogAreTheServicesAlone) {
    TempDir dir;
    // A fresh file, and one left world-readable by an older version or a careless copy.
    auto fresh = dir.Path() / "fresh.sqlite3";
    auto old = dir.Path() / "old.sqlite3";
    std::ofstream(old).close();
    ::chmod(old.c_str(), 0644);
    for (const auto& file : {fresh, old}) {
        RunningService service("sqlite:" + file.string());
        httplib::Client client("127.0.0.1", service.Port());
        auto posted =
            client.Post("/leaderboard", {{"Authorization", GoodAuthorization()}},
                        protocol::JsonForms::WritePost(MakePost("u", "n", 1, 1, 1.0)), "application/json");
        ASSERT_TRUE(posted && posted->status == 200) << file;
        // In WAL mode SQLite normally removes both side files when the last connection closes, so
        // the modes are read while the service still runs.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            auto path = file;
            path += suffix;
            EXPECT_EQ(Mode(path), 0600u) << path;
        }
    }
}

TEST(ServiceFilesTest, AConfigOthersCanReadDrawsOneWarning) {
    struct Case {
        unsigned mode;
        int warnings;
    };
    // Only the read bit for others counts: 0604 warns, 0640 does not.
    for (Case c : {Case{0644, 1}, Case{0604, 1}, Case{0640, 0}, Case{0600, 0}}) {
        TempDir dir;
        auto config = WriteServiceConfig(dir.Path());
        ::chmod(config.c_str(), c.mode);
        EXPECT_EQ(server::ServiceSettings::Load(config).warnings.size(), static_cast<std::size_t>(c.warnings))
            << std::oct << c.mode;
        if (c.mode != 0644)
            continue;
        // The service says it once, and serves all the same.
        ServiceProcess process(config, "sqlite:" + (dir.Path() / "db.sqlite3").string());
        ASSERT_GT(process.Port(), 0);
        process.Signal(SIGTERM);
        ASSERT_TRUE(process.WaitExit(std::chrono::seconds(3)));
        std::string errors = process.Errors();
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_NE(errors.find("warning: " + config.string()), std::string::npos) << errors;
    }
}

}  // namespace
}  // namespace sorabi::test

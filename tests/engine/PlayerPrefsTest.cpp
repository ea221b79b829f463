#include "engine/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>

#include "engine/Debug.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

class PlayerPrefsTest : public sorabi::test::EngineTest {
protected:
    // The store closed with its log folded in, so the file alone holds it: the file to damage.
    fs::path ClosedFile() {
        PlayerPrefs::Close();
        fs::remove(DataDir() / "preferences.sqlite3-wal");
        fs::remove(DataDir() / "preferences.sqlite3-shm");
        return DataDir() / PlayerPrefs::FILE_NAME;
    }
};

TEST_F(PlayerPrefsTest, KeepsTypedValuesAcrossReopen) {
    PlayerPrefs::SetInt("stars", 3);
    // 0.25 has an exact binary form, so a trip through a wider floating-point column loses
    // nothing.
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetString("language", "Português");
    // An empty string is a stored value: HasKey must tell it from a key that was never set.
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::Open(DataDir());
    EXPECT_EQ(PlayerPrefs::GetInt("stars"), 3);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("language"), "Português");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // Another type than the stored one reads as the default, as on the phone.
    EXPECT_EQ(PlayerPrefs::GetInt("volume", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("missing", "none"), "none");
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
}

// A key holds one value of one type. The string replaces the integer, so GetInt gives its default
// 7, not the old 1.
TEST_F(PlayerPrefsTest, OverwriteChangesTypeAndDeleteRemoves) {
    PlayerPrefs::SetInt("key", 1);
    PlayerPrefs::SetString("key", "text");
    EXPECT_EQ(PlayerPrefs::GetInt("key", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("key"), "text");
    PlayerPrefs::SetInt("other", 2);
    PlayerPrefs::DeleteKey("key");
    EXPECT_FALSE(PlayerPrefs::HasKey("key"));
    EXPECT_TRUE(PlayerPrefs::HasKey("other"));
    PlayerPrefs::DeleteAll();
    // Reopening checks the deletion as a later run would see it.
    PlayerPrefs::Open(DataDir());
    EXPECT_FALSE(PlayerPrefs::HasKey("other"));
}

// A crash in the middle of saving must keep every value the game was told was written.
TEST_F(PlayerPrefsTest, SurvivesSigkillDuringWrites) {
    PlayerPrefs::Close();  // never carry an open connection across fork
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child reports i only after both setters have returned, so every number in the pipe is a
    // promise that key i was written. It ends by SIGKILL or _exit and so never returns into the
    // test runner it inherited from the parent.
    if (child == 0) {
        close(pipeFds[0]);
        PlayerPrefs::Open(DataDir());
        for (int i = 0;; ++i) {
            PlayerPrefs::SetInt("count", i);
            PlayerPrefs::SetString("key" + std::to_string(i), "value" + std::to_string(i));
            // An int is far below PIPE_BUF, so the pipe takes it whole and the reader never meets
            // half a number.
            if (write(pipeFds[1], &i, sizeof i) != sizeof i)
                _exit(1);
        }
    }
    // The parent has to drop its own write end: read reports end of file only when no writer is
    // left, and the draining loop below would otherwise hang.
    close(pipeFds[1]);
    int last = -1;
    int reported = 0;
    // Waiting for 200 reports puts the kill in the midst of steady writing. Counting starts at 0,
    // so the 200th report is 199, the least that last can be afterwards.
    while (reported < 200 && read(pipeFds[0], &last, sizeof last) == sizeof last)
        ++reported;
    kill(child, SIGKILL);
    // Drain what the child reported before it died.
    int value;
    // The child may have run on between the 200th read and the signal. Those reports are promises
    // too, so last moves up to the final one.
    while (read(pipeFds[0], &value, sizeof value) == sizeof value)
        last = value;
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Death by signal shows that the child was still at work, and had not left through _exit after
    // a failed write.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(last, 199);

    engine::LogCapture log;
    PlayerPrefs::Open(DataDir());
    // A killed writer must not be taken for a damaged file, which would log a warning.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
    // The count may be ahead of the last report. If last is 412, the child may have stored 413 and
    // died before reporting it, so both 412 and 413 are right.
    EXPECT_GE(PlayerPrefs::GetInt("count", -1), last);
    for (int i = 0; i <= last; ++i) {
        ASSERT_EQ(PlayerPrefs::GetString("key" + std::to_string(i)), "value" + std::to_string(i)) << i;
    }
}

// A set waits for no disk flush; Save() does, and leaves every value in the database file itself, so
// the file alone (without its log, which a power cut may cut short) holds them.
TEST_F(PlayerPrefsTest, SaveLeavesEveryValueInTheFileItself) {
    for (int i = 0; i < 20; ++i)
        PlayerPrefs::SetInt("key" + std::to_string(i), i);
    // A deletion has to reach the file as well: 20 keys less this one leave the 19 rows expected
    // below.
    PlayerPrefs::DeleteKey("key3");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());

    sqlite3* db = nullptr;
    // With immutable=1 SQLite takes the file as unchanging, uses no locks and passes over the
    // write-ahead log, so the rows read here come from the main file even though the store is
    // still open.
    std::string uri = "file:" + PlayerPrefs::FilePath().string() + "?immutable=1";
    ASSERT_EQ(sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM prefs;", -1, &stmt, nullptr), SQLITE_OK);
    std::map<std::string, int> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] = sqlite3_column_int(stmt, 1);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    EXPECT_EQ(rows.size(), 19u);
    EXPECT_FALSE(rows.contains("key3"));
    EXPECT_EQ(rows["key19"], 19);
}

TEST_F(PlayerPrefsTest, CorruptFileIsMovedAsideAndStoreStartsEmpty) {
    PlayerPrefs::SetInt("stars", 3);
    fs::path file = ClosedFile();
    {
        std::ofstream out(file, std::ios::trunc | std::ios::binary);
        out << "this is not a database, just some text that someone wrote over the file";
    }

    engine::LogCapture log;
    PlayerPrefs::Open(DataDir());
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.Contains("preferences.sqlite3.corrupt-"));
    EXPECT_FALSE(PlayerPrefs::HasKey("stars"));

    // The damaged file is kept for recovery, and the fresh store works.
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(DataDir())) {
        if (entry.path().filename().string().starts_with("preferences.sqlite3.corrupt-"))
            ++kept;
    }
    EXPECT_EQ(kept, 1);
    PlayerPrefs::SetInt("stars", 2);
    PlayerPrefs::Open(DataDir());
    EXPECT_EQ(PlayerPrefs::GetInt("stars"), 2);
}

// A header claiming a schema format past what SQLite knows (found by fuzzing the store): SQLite calls
// it an unsupported format, which is damage to us, not a passing failure that would keep every later
// save waiting in memory until it is lost at exit.
TEST_F(PlayerPrefsTest, AFileOfAnUnknownFormatIsDamageAndSavesGoOn) {
    PlayerPrefs::SetInt("stars", 3);
    fs::path file = ClosedFile();
    {
        std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
        out.seekp(44);  // the schema format number, 4 at most
        out.write("\0\0\0\5", 4);
    }
    engine::LogCapture log;
    PlayerPrefs::Open(DataDir());
    EXPECT_TRUE(log.Contains("preferences.sqlite3.corrupt-"));
    PlayerPrefs::SetInt("level", 2);
    EXPECT_TRUE(PlayerPrefs::Close());
    PlayerPrefs::Open(DataDir());
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);
    EXPECT_TRUE(PlayerPrefs::GetStoreProblem().empty()) << PlayerPrefs::GetStoreProblem();
}

// When the damaged file cannot be kept aside, it is left exactly as it was, never replaced.
TEST_F(PlayerPrefsTest, DamagedFileThatCannotBeMovedAsideIsLeftUntouched) {
    fs::path file = ClosedFile();
    const std::string damaged = "damaged bytes that someone may still want to recover";
    std::ofstream(file, std::ios::trunc | std::ios::binary) << damaged;
    // Occupy every name the move could take in the next minute with a non-empty directory.
    auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    for (auto stamp = now; stamp < now + 60; ++stamp) {
        fs::path blocker = DataDir() / ("preferences.sqlite3.corrupt-" + std::to_string(stamp));
        fs::create_directories(blocker / "occupied");
    }

    engine::LogCapture log;
    PlayerPrefs::Open(DataDir());
    EXPECT_TRUE(log.Contains("left untouched"));
    PlayerPrefs::SetInt("stars", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("stars"), 1);
    PlayerPrefs::Close();
    std::ifstream in(file, std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, damaged);
}

TEST_F(PlayerPrefsTest, UnwritableDirectoryKeepsValuesInMemory) {
    // A regular file stands where a parent directory is needed, so creating the path fails even
    // for root, whom permission bits would not stop.
    fs::path blocker = DataDir() / "not-a-dir";
    std::ofstream(blocker) << "x";
    engine::LogCapture log;
    PlayerPrefs::Open(blocker / "sub");
    EXPECT_GE(log.Count(engine::LogType::Error), 1);
    PlayerPrefs::SetInt("stars", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("stars"), 1);
}

}  // namespace

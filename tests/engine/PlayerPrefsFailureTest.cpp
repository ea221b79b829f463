// The store under the failures a player's machine really has: a full disk, no file descriptors left, a
// read-only folder, another process holding the file, a file cut short. None of them may lose progress.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::StoreProblem;

constexpr int KEY_COUNT = 50;

std::string Key(int i) {
    return "key" + std::to_string(i);
}

// Runs the check in a forked child (limits set there stay there); an empty answer is success.
std::string InChild(const std::function<std::string()>& check) {
    PlayerPrefs::Close();  // never carry an open connection across fork
    int fds[2];
    if (pipe(fds) != 0)
        return "pipe failed";
    pid_t child = fork();
    if (child == 0) {
        // Each side closes the pipe end it does not use.
        close(fds[0]);
        std::string answer = check();
        // A passing check travels as "ok", which the parent turns back into an empty string.
        if (answer.empty())
            answer = "ok";
        ssize_t written = write(fds[1], answer.data(), answer.size());
        // _exit skips the exit handlers and static destructors inherited from the parent, which
        // belong to the test program and must not run twice.
        _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
    }
    // While the parent still held this write end, the read loop below would never see the end of
    // the pipe.
    close(fds[1]);
    std::string answer;
    char buffer[256];
    ssize_t n;
    // The pipe is emptied before waitpid, so a child with a long answer cannot block on a full
    // pipe while the parent waits for it to exit.
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        answer.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal did not finish its check, so whatever it managed to send is
    // reported as a failure.
    if (!WIFEXITED(status))
        return "child died: " + answer;
    return answer == "ok" ? "" : answer;
}

// Gives back the complaint as text, because a gtest failure recorded in a forked child would not
// reach the parent's results. Callers join the strings, so one run can report several failed
// conditions.
std::string Expect(bool condition, const std::string& what) {
    return condition ? "" : what;
}

// Counts files renamed as damaged. The tests here expect zero where the store was merely
// unreachable or contested, since a passing failure must not be taken for damage.
int CountAside(const fs::path& dir) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with("preferences.sqlite3.corrupt-"))
            ++count;
    }
    return count;
}

// The store is filled in the parent, put under failure, often in a child, and then read again in
// the parent. Reading returns text rather than asserting, so the same check works on both sides of
// the fork.
class PlayerPrefsFailureTest : public sorabi::test::EngineTest {
protected:
    void WriteKeys(int count) {
        for (int i = 0; i < count; ++i)
            PlayerPrefs::SetString(Key(i), "value" + std::to_string(i));
        // Closing here ends the parent's connection, so the test proper starts from a closed
        // store.
        PlayerPrefs::Close();
    }
    std::string AllKeysRead(int count) {
        for (int i = 0; i < count; ++i) {
            if (PlayerPrefs::GetString(Key(i)) != "value" + std::to_string(i))
                return "key " + std::to_string(i) + " not read";
        }
        return "";
    }
    // Opens the store anew in the parent, where the child's limits do not apply, so this checks
    // what reached the file and not what the child held in memory.
    void ExpectAllKeysOnDisk(int count) {
        PlayerPrefs::Open(DataDir());
        EXPECT_EQ(AllKeysRead(count), "");
        EXPECT_EQ(CountAside(DataDir()), 0);
    }
};

// The file-size limit stands in for a full disk: writes past it fail as they would on a full one,
// and it works with or without root.
void LimitFileSize(rlim_t bytes) {
    // The default action of SIGXFSZ would kill the process; with it ignored, a write past the
    // limit returns an error that the store can handle.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Just the soft limit is lowered. The hard one stays, so LiftFileSizeLimit can raise the soft
    // limit again without special rights.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

// Plays the disk getting space again, by raising the soft limit back to the hard one.
void LiftFileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
}

// The store is written in full before the limit is set, so the child must still read every key
// from a file it cannot write beside. A value set meanwhile waits in memory and reaches the file
// with the first Save after space returns.
TEST_F(PlayerPrefsFailureTest, FullDiskAtOpenKeepsTheStoreAndReadsIt) {
    WriteKeys(KEY_COUNT);
    std::string answer = InChild([&] {
        LimitFileSize(1024);  // the -shm file cannot even be made
        int events = 0;
        PlayerPrefs::StoreProblemAppeared().Add([&](const std::string&) { ++events; });
        PlayerPrefs::Open(DataDir());
        std::string problem = AllKeysRead(KEY_COUNT);
        problem += Expect(PlayerPrefs::GetStoreProblemKind() == StoreProblem::DiskFull,
                          "problem: " + PlayerPrefs::GetStoreProblem());
        PlayerPrefs::SetInt("stars", 3);
        problem += Expect(PlayerPrefs::HasUnsavedChanges(), "set looked saved");
        problem += Expect(PlayerPrefs::GetInt("stars") == 3, "pending value not readable");
        // Both the open and the set ran into the full disk, yet listeners hear of one lasting
        // problem once.
        problem += Expect(events == 1, "event raised " + std::to_string(events) + " times");
        problem += Expect(!PlayerPrefs::GetStoreProblem().empty(), "no problem text");
        LiftFileSizeLimit();
        problem += Expect(PlayerPrefs::Save(), "save after space came back failed");
        PlayerPrefs::Close();
        return problem;
    });
    EXPECT_EQ(answer, "");
    ExpectAllKeysOnDisk(KEY_COUNT);
    // The parent never set this value, so it can only come from what the child saved.
    EXPECT_EQ(PlayerPrefs::GetInt("stars"), 3);
}

TEST_F(PlayerPrefsFailureTest, NoFileDescriptorsLeftKeepsTheStoreAndRetries) {
    WriteKeys(KEY_COUNT);
    const fs::path dir = DataDir();  // nothing past the limit may need a descriptor, sanitizers included
    std::string answer = InChild([&] {
        // open returns the lowest free descriptor, so every number below the probe is taken.
        // RLIMIT_NOFILE is one above the highest number allowed: if the probe is 5, a limit of 5
        // leaves 0 to 4, all in use, and the next open fails.
        int probe = open("/dev/null", O_RDONLY);
        close(probe);
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        rlimit tight = limit;
        tight.rlim_cur = static_cast<rlim_t>(probe);  // every new open fails with EMFILE
        setrlimit(RLIMIT_NOFILE, &tight);
        PlayerPrefs::Open(dir);
        std::string problem = Expect(PlayerPrefs::GetStoreProblemKind() == StoreProblem::TooManyFiles,
                                     "problem: " + PlayerPrefs::GetStoreProblem());
        PlayerPrefs::SetInt("stars", 2);
        problem += Expect(PlayerPrefs::HasUnsavedChanges(), "set looked saved");
        // The soft limit goes back to its saved value, which is allowed because the hard limit was
        // never lowered.
        setrlimit(RLIMIT_NOFILE, &limit);
        // The next save opens the file, reads what it holds and writes what waited.
        problem += Expect(PlayerPrefs::Save(), "save after descriptors came back failed");
        // The keys could not be read while the file would not open, so this shows that the save
        // also brought in the old contents and did not replace them with the one waiting value.
        problem += AllKeysRead(KEY_COUNT);
        problem += Expect(PlayerPrefs::GetStoreProblem().empty(), "problem stayed after the save");
        PlayerPrefs::Close();
        return problem;
    });
    EXPECT_EQ(answer, "");
    ExpectAllKeysOnDisk(KEY_COUNT);
    EXPECT_EQ(PlayerPrefs::GetInt("stars"), 2);
}

TEST_F(PlayerPrefsFailureTest, ReadOnlyFolderReadsEveryKeyAndKeepsSavesPending) {
    WriteKeys(KEY_COUNT);
    fs::permissions(DataDir() / PlayerPrefs::FILE_NAME,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The folder loses its write permission too, since SQLite creates its log and shared-memory
    // files next to the database.
    fs::permissions(DataDir(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Root is dropped inside the child, so the parent keeps the rights it needs to restore the
    // permissions afterwards.
    std::string answer = InChild([&] {
        // Root writes anywhere; as nobody the folder is as read-only as it is for a player.
        if (geteuid() == 0 && setuid(65534) != 0)
            return std::string("cannot drop root");
        PlayerPrefs::Open(DataDir());
        std::string problem = AllKeysRead(KEY_COUNT);
        problem += Expect(PlayerPrefs::GetStoreProblemKind() == StoreProblem::ReadOnly,
                          "problem: " + PlayerPrefs::GetStoreProblem());
        PlayerPrefs::SetInt("stars", 1);
        problem += Expect(PlayerPrefs::HasUnsavedChanges(), "set looked saved");
        problem += Expect(!PlayerPrefs::Save(), "save claimed to work");
        // The child leaves with "stars" still pending and does not close the store, so the parent
        // checks the original keys and not that value.
        return problem;
    });
    // Write access comes back before the checks, so that the store can be opened normally again
    // even when the child reported a failure.
    fs::permissions(DataDir(), fs::perms::owner_all, fs::perm_options::add);
    fs::permissions(DataDir() / PlayerPrefs::FILE_NAME, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(answer, "");
    ExpectAllKeysOnDisk(KEY_COUNT);
}

TEST_F(PlayerPrefsFailureTest, DiskFillingDuringSavesKeepsEveryOneUntilItCanBeWritten) {
    // 400 values of at least 201 characters make over 80,000 bytes, more than the 65,536 that one
    // file may hold below, so the limit is met partway through.
    constexpr int writes = 400;
    std::string answer = InChild([&] {
        PlayerPrefs::Open(DataDir());
        // Written before the limit is set, so the store already exists when the space runs out.
        PlayerPrefs::SetInt("first", 1);
        int events = 0;
        std::string said;
        PlayerPrefs::StoreProblemAppeared().Add([&](const std::string& text) { ++events, said = text; });
        LimitFileSize(64 * 1024);
        // Holds the index of the first write left pending; -1 at the end would mean the limit was
        // never reached and the test proved nothing.
        int firstUnsaved = -1;
        for (int i = 0; i < writes; ++i) {
            PlayerPrefs::SetString(Key(i), std::string(200, 'x') + std::to_string(i));
            if (firstUnsaved < 0 && PlayerPrefs::HasUnsavedChanges())
                firstUnsaved = i;
        }
        std::string problem = Expect(firstUnsaved >= 0, "the limit never bit");
        // Many sets fail in a row here, but they belong to one problem and raise one event.
        problem += Expect(events == 1, "event raised " + std::to_string(events) + " times");
        problem += Expect(said.find("disk is full") != std::string::npos, "event said: " + said);
        LiftFileSizeLimit();
        problem += Expect(PlayerPrefs::Save(), "save after space came back failed");
        PlayerPrefs::Close();
        return problem;
    });
    EXPECT_EQ(answer, "");
    PlayerPrefs::Open(DataDir());
    // Covers the values written before the limit as well as those that waited in memory for the
    // later Save.
    for (int i = 0; i < writes; ++i)
        ASSERT_EQ(PlayerPrefs::GetString(Key(i)), std::string(200, 'x') + std::to_string(i)) << i;
}

// Another process holds the write lock: the save neither waits for it nor is lost.
TEST_F(PlayerPrefsFailureTest, LockedStoreKeepsSavesPendingAndWritesThemOnceFree) {
    // Puts a first value in the store before the second connection opens the same file.
    PlayerPrefs::SetInt("stars", 1);
    int events = 0;
    int subscription = PlayerPrefs::StoreProblemAppeared().Add([&](const std::string&) { ++events; });
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((DataDir() / PlayerPrefs::FILE_NAME).c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without having to change anything; a plain
    // BEGIN would wait until the first write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);

    PlayerPrefs::SetInt("stars", 2);
    PlayerPrefs::SetInt("level", 5);
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_EQ(PlayerPrefs::GetStoreProblemKind(), StoreProblem::InUse);
    // The pending value wins over the 1 still in the file.
    EXPECT_EQ(PlayerPrefs::GetInt("stars"), 2);
    // Two sets were held up by the same lock, and the event came once.
    EXPECT_EQ(events, 1);

    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_EQ(PlayerPrefs::GetStoreProblem(), "");
    // The listener refers to the local counter, so it must be removed before this function
    // returns.
    PlayerPrefs::StoreProblemAppeared().Remove(subscription);
    // Reopening makes the reads below depend on the file instead of values still in memory.
    PlayerPrefs::Open(DataDir());
    EXPECT_EQ(PlayerPrefs::GetInt("stars"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 5);
}

TEST_F(PlayerPrefsFailureTest, PendingSavesAreWrittenAtClose) {
    PlayerPrefs::SetInt("stars", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((DataDir() / PlayerPrefs::FILE_NAME).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    // This set meets the other connection's lock and stays pending. No Save follows, so Close
    // alone has to write it.
    PlayerPrefs::SetInt("stars", 3);
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    PlayerPrefs::Close();
    PlayerPrefs::Open(DataDir());
    EXPECT_EQ(PlayerPrefs::GetInt("stars"), 3);
}

// The store may not skip a write because it last wrote the same value itself: the child changes 1
// to 2 in the file, and setting 1 again must bring back 1.
TEST_F(PlayerPrefsFailureTest, SameValueSavedAfterAnotherProcessChangedItIsWritten) {
    PlayerPrefs::SetInt("stars", 1);
    fs::path file = DataDir() / PlayerPrefs::FILE_NAME;
    pid_t child = fork();
    if (child == 0) {
        // Its own connection; the parent's is left alone.
        sqlite3* other = nullptr;
        int rc = sqlite3_open(file.c_str(), &other);
        // SQLITE_OK is zero, so the combined code stays zero only when both the open and the
        // update succeeded.
        rc |=
            sqlite3_exec(other, "UPDATE prefs SET value = 2 WHERE key = 'stars';", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        // _exit leaves the connection inherited from the parent untouched, as no destructors run.
        _exit(rc == SQLITE_OK ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    PlayerPrefs::SetInt("stars", 1);
    PlayerPrefs::Open(DataDir());
    EXPECT_EQ(PlayerPrefs::GetInt("stars"), 1);
}

// Copies racing to create the store: none moves it aside, and every save that reported success is there.
TEST_F(PlayerPrefsFailureTest, ProcessesOpeningAFreshStoreTogetherLoseNothingTheyWereToldWasSaved) {
    constexpr int rounds = 8;
    constexpr int writers = 4;
    // Closed before the forks below, so no child inherits an open connection.
    PlayerPrefs::Close();
    for (int round = 0; round < rounds; ++round) {
        // Each round has a new folder, so the race to create the store is run afresh eight times.
        fs::path dir = DataDir() / ("round" + std::to_string(round));
        fs::create_directories(dir);
        // The pipe is a starting gate: nothing is ever written to it, and the children wait in
        // read until its last write end is closed.
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> children;
        for (int w = 0; w < writers; ++w) {
            pid_t child = fork();
            if (child == 0) {
                // A child holding its own copy of the write end would keep the gate shut for
                // itself and the others.
                close(gate[1]);
                char go;
                if (read(gate[0], &go, 1) != 0)
                    _exit(3);
                PlayerPrefs::Open(dir);
                PlayerPrefs::SetInt("writer" + std::to_string(w), w);
                PlayerPrefs::Save();
                // The exit code carries what Close reported: 0 for saved, 1 for not saved. The 3
                // above marks a gate that did not open as planned.
                _exit(PlayerPrefs::Close() ? 0 : 1);
            }
            children.push_back(child);
        }
        close(gate[0]);
        close(gate[1]);  // all start at once
        std::vector<bool> saved;
        for (pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            // Both 0 and 1 are proper answers here; a signal or another code means the child never
            // got through its work.
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1);
            saved.push_back(WEXITSTATUS(status) == 0);
        }
        EXPECT_EQ(CountAside(dir), 0) << "round " << round;
        // The last chance at exit waits out the others' short writes, so every one gets its save in.
        EXPECT_EQ(std::count(saved.begin(), saved.end(), true), writers) << "round " << round;
        PlayerPrefs::Open(dir);
        for (int w = 0; w < writers; ++w) {
            if (saved[static_cast<std::size_t>(w)]) {
                // The default of -1 matches no writer, so a lost entry of writer 0 cannot pass for
                // its value 0.
                EXPECT_EQ(PlayerPrefs::GetInt("writer" + std::to_string(w), -1), w) << round << "/" << w;
            }
        }
        // The next round forks again, and its children must not inherit this connection.
        PlayerPrefs::Close();
    }
}

// One way to harm a closed store file and what must survive it. The count is a lower bound,
// because how many rows a lost page held depends on how SQLite laid them out.
struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
    int minimumKept;
    bool lastKeyKept;
};

void CutTo(const fs::path& file, std::uintmax_t size) {
    fs::resize_file(file, size);
}

void Scribble(const fs::path& file, std::uintmax_t offset, std::size_t length) {
    // Opening for both reading and writing keeps the existing contents; an output stream alone
    // would empty the file first.
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(static_cast<std::streamoff>(offset));
    out << std::string(length, '\xA5');
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each case fills a new store, damages the closed file and opens it again. The rows recovered must
// match the number reported, the damaged file must be kept byte for byte, and a second open must
// find a healthy store with the same rows.
TEST_F(PlayerPrefsFailureTest, DamagedStoreGivesUpEveryRowThatStillReads) {
    constexpr int keys = 500;
    // Dividing and multiplying by this rounds an offset down to a page start: for 9 pages, 36864 /
    // 2 is 18432, which gives 4 whole pages and so 16384.
    constexpr std::uintmax_t page = 4096;
    const std::vector<Damage> cases = {
        {"last page cut off", [](const fs::path& f) { CutTo(f, fs::file_size(f) - page); }, 400, false},
        {"cut in half", [](const fs::path& f) { CutTo(f, fs::file_size(f) / 2 / page * page); }, 150, false},
        {"cut in the middle of a page", [](const fs::path& f) { CutTo(f, fs::file_size(f) - page - 1000); },
         350, false},
        {"one page in the middle scribbled over",
         [](const fs::path& f) { Scribble(f, fs::file_size(f) / 2 / page * page, page); }, 400, true},
        {"only the header left", [](const fs::path& f) { CutTo(f, 60); }, 0, false},
    };
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.name);
        sorabi::test::TempDir dir;
        PlayerPrefs::Open(dir.Path());
        // The 40 dots bring each value to at least 46 characters, so 500 of them fill more than
        // 23,000 bytes and spread over several pages. Damage to one page then leaves other rows to
        // recover.
        for (int i = 0; i < keys; ++i)
            PlayerPrefs::SetString(Key(i), "value" + std::to_string(i) + std::string(40, '.'));
        // The damage is done to the file directly, so the store must be closed first and its rows
        // written there.
        PlayerPrefs::Close();
        fs::path file = dir.Path() / PlayerPrefs::FILE_NAME;
        damage.apply(file);
        // Taken before the store is opened again, to compare with the copy set aside.
        const std::string damagedBytes = ReadBytes(file);

        engine::LogCapture log;
        PlayerPrefs::Open(dir.Path());
        const auto recovery = PlayerPrefs::GetRecovery();
        ASSERT_TRUE(recovery.has_value());
        // Each comparison adds 1 or 0, and a row counts only if its whole value came back; one
        // with altered text is not kept.
        int kept = 0;
        for (int i = 0; i < keys; ++i)
            kept += PlayerPrefs::GetString(Key(i)) == "value" + std::to_string(i) + std::string(40, '.');
        EXPECT_GE(kept, damage.minimumKept);
        EXPECT_EQ(recovery->kept, kept);
        // Rows lying behind the scribbled page must be found too, so recovery may not stop at the
        // first bad page.
        if (damage.lastKeyKept) {
            EXPECT_TRUE(PlayerPrefs::HasKey(Key(keys - 1)));
        }
        EXPECT_TRUE(log.Contains(kept > 0 ? std::to_string(kept) + " entries recovered"
                                          : std::string("nothing in it could be read")));
        EXPECT_TRUE(log.Contains(recovery->keptAs.string()));
        EXPECT_EQ(ReadBytes(recovery->keptAs), damagedBytes);

        // What was recovered is in the fresh file, and the next start still names the damaged one.
        log.Clear();
        PlayerPrefs::Open(dir.Path());
        // The fresh file is sound, so this open recovers nothing.
        EXPECT_FALSE(PlayerPrefs::GetRecovery().has_value());
        int keptAgain = 0;
        for (int i = 0; i < keys; ++i)
            keptAgain += PlayerPrefs::HasKey(Key(i));
        EXPECT_EQ(keptAgain, kept);
        EXPECT_TRUE(log.Contains(recovery->keptAs.string()));
        // Closed before the temporary folder goes out of scope at the end of this round.
        PlayerPrefs::Close();
    }
}

}  // namespace

namespace {

// What a persister was told, in order: 'S' for Soon, 'N' for Now.
struct PersistLog {
    std::string told;
    void Install() {
        // The persister points at this log, so the tests unset it before the log goes out of
        // scope.
        PlayerPrefs::SetPersister([this](PlayerPrefs::PersistWhen when) {
            told += when == PlayerPrefs::PersistWhen::Soon ? 'S' : 'N';
        });
    }
};

}  // namespace

// The first set and the delete each add an S, the repeated set adds nothing, and Save and Close
// each add an N, which makes "SSNN".
TEST_F(PlayerPrefsFailureTest, PersisterHearsOfEveryWriteAndOfSaveAndClose) {
    PersistLog log;
    log.Install();
    PlayerPrefs::SetInt("stars", 3);
    PlayerPrefs::SetInt("stars", 3);  // the same value writes nothing, so there is nothing to copy out
    PlayerPrefs::DeleteKey("stars");
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    // Unset after Close, so that the closing call is still recorded.
    PlayerPrefs::SetPersister(nullptr);
    EXPECT_EQ(log.told, "SSNN");
}

// Writing the file and copying it out can fail separately. A reported copy failure stays the
// current problem through later successful sets, until Persisted reports a copy that went through.
TEST_F(PlayerPrefsFailureTest, FailedCopyOutIsAStoreProblemUntilACopyGoesThrough) {
    PersistLog log;
    log.Install();
    std::vector<std::string> raised;
    int subscription = PlayerPrefs::StoreProblemAppeared().Add(
        [&raised](const std::string& sentence) { raised.push_back(sentence); });
    PlayerPrefs::SetInt("stars", 2);
    PlayerPrefs::PersistFailed(StoreProblem::DiskFull, "QuotaExceededError");
    EXPECT_EQ(PlayerPrefs::GetStoreProblemKind(), StoreProblem::DiskFull);
    // A write that reaches the file in memory does not make the copy out good again.
    PlayerPrefs::SetInt("stars", 3);
    EXPECT_EQ(PlayerPrefs::GetStoreProblemKind(), StoreProblem::DiskFull);
    // The new value is readable at once, even though the copy out is still failing.
    EXPECT_EQ(PlayerPrefs::GetInt("stars"), 3);
    PlayerPrefs::Persisted();
    EXPECT_EQ(PlayerPrefs::GetStoreProblemKind(), StoreProblem::None);
    EXPECT_EQ(PlayerPrefs::GetStoreProblem(), "");
    // The set made during the failure did not raise the problem a second time.
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_NE(raised[0].find("Progress cannot be saved right now"), std::string::npos);
    // The listener and the persister both refer to locals of this test, so both are detached
    // before it ends.
    PlayerPrefs::StoreProblemAppeared().Remove(subscription);
    PlayerPrefs::SetPersister(nullptr);
}

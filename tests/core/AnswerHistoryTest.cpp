/*
 * Exercises the answer history end to end against a real preference file, then checks the
 * spaced-repetition rules on their own. Answers are recorded in memory, flushed to SQLite in
 * batches, and read back after the store is closed and reopened, so what a test sees has survived
 * a run of the game. Other cases open the file directly with SQLite, kill a writing child process,
 * or overwrite a page to see what recovery brings back. A fake clock shared through the fixture
 * decides the day of each answer, so it must be set before recording.
 */
#include "core/AnswerHistory.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "common/GameMode.h"
#include "core/HistorySymbols.h"
#include "core/PlayerProgressManager.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

// 2027-01-02 10:00 UTC; days are counted in the machine's local time, so the tests only compare days
// with days.
constexpr std::int64_t NOON_MS = 1798884000000;
// 24 h x 60 min x 60 s x 1000 ms; the streak test steps back whole days with it.
constexpr std::int64_t DAY_MS = 86400000;

// Gives each test a clock that stands still until the test assigns to now. The lambda given to
// SetClock reads the member through this, so assigning to it moves the time for the next answer
// without another SetClock call.
class AnswerHistoryTest : public sorabi::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        now = NOON_MS;
        AnswerHistory::SetClock([this] { return now; });
    }
    // The store closes while the clock and the data folder of the test are still in place. The
    // clock must be taken out before the fixture is destroyed, because the lambda holds a pointer
    // to it.
    void TearDown() override {
        PlayerPrefs::Close();
        AnswerHistory::SetClock(nullptr);
        EngineTest::TearDown();
    }

    static void Answer(GameMode mode, const char* asked, const char* picked, float seconds = 1.0f,
                       AnswerStageKind kind = AnswerStageKind::Learning, int stage = 3) {
        // The string_view makes this compare characters. Comparing the two const char* directly
        // would compare addresses, and equal romaji could then count as a wrong answer.
        AnswerHistory::Record(mode, kind, stage, AnswerDirection::RomajiToSymbol, asked, picked,
                              std::string_view(asked) == picked, seconds);
    }
    static int Index(GameMode mode, const char* romaji) { return HistorySymbols::IndexOf(mode, romaji); }
    // A final newline adds no empty entry, so the size is the header plus the rows. A file that
    // cannot be opened gives an empty vector, which the size check in the caller catches.
    static std::vector<std::string> Lines(const fs::path& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // Reopens the store the way the next run of the game does.
    void Reopen() {
        PlayerPrefs::Close();
        PlayerPrefs::Open(DataDir());
    }

    std::int64_t now = 0;
};

TEST_F(AnswerHistoryTest, KeepsEveryAnswerTotalsAndConfusionsAcrossRuns) {
    // Three answers for "sa", of which one is right and two pick "chi", so the expected values
    // below are 3 answers, 1 correct and a confusion count of 2.
    Answer(GameMode::Hiragana, "sa", "chi", 1.25f);
    Answer(GameMode::Hiragana, "sa", "sa", 0.5f);
    Answer(GameMode::Hiragana, "sa", "chi");
    Answer(GameMode::Katakana, "shi", "tsu", 2.0f, AnswerStageKind::TimeAttack, 12);
    Answer(GameMode::Kanji, "kyu", "kyu");
    EXPECT_EQ(AnswerHistory::PendingCount(), 5);
    // Nothing reaches the file before the flush; the running game sees its answers all the same.
    EXPECT_EQ(AnswerHistory::GetSymbol(GameMode::Hiragana, Index(GameMode::Hiragana, "sa")).answers, 3);
    ASSERT_TRUE(AnswerHistory::Flush());
    EXPECT_EQ(AnswerHistory::PendingCount(), 0);

    Reopen();
    const SymbolHistory& sa = AnswerHistory::GetSymbol(GameMode::Hiragana, Index(GameMode::Hiragana, "sa"));
    EXPECT_EQ(sa.answers, 3);
    EXPECT_EQ(sa.correct, 1);
    EXPECT_EQ(sa.card.box, 1) << "the last answer was wrong";
    // The pair is ordered: the asked symbol comes first, then the picked one.
    EXPECT_EQ(AnswerHistory::GetConfusionCount(GameMode::Hiragana, Index(GameMode::Hiragana, "sa"),
                                               Index(GameMode::Hiragana, "chi")),
              2);
    // Hiragana and katakana are counted apart although they share their romaji.
    EXPECT_EQ(AnswerHistory::GetSymbol(GameMode::Katakana, Index(GameMode::Katakana, "sa")).answers, 0);
    // The limit of 10 is only an upper bound. Katakana had one wrong answer, so one pair comes
    // back.
    auto top = AnswerHistory::GetTopConfusions(GameMode::Katakana, 10);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(HistorySymbols::SymbolAt(GameMode::Katakana, top[0].asked), "シ");
    EXPECT_EQ(HistorySymbols::SymbolAt(GameMode::Katakana, top[0].picked), "ツ");
    // The list ends with the day passed in and runs oldest first, with an entry for days without
    // answers too: back() is today and front() is 29 days earlier, with zeros.
    auto days = AnswerHistory::GetDays(GameMode::Hiragana, AnswerHistory::Today(), 30);
    ASSERT_EQ(days.size(), 30u);
    EXPECT_EQ(days.back().answers, 3);
    EXPECT_EQ(days.back().correct, 1);
    EXPECT_EQ(days.front().answers, 0);
    EXPECT_EQ(AnswerHistory::CountStoredAnswers(), 5);

    fs::path csv = DataDir() / "answers.csv";
    std::string error;
    std::int64_t written = 0;
    ASSERT_TRUE(AnswerHistory::ExportCsv(csv, error, &written)) << error;
    EXPECT_EQ(written, 5);
    auto lines = Lines(csv);
    // One header line and the five answers, in the order they were given.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(
        lines[0],
        "date,mode,stage_kind,stage,direction,asked_romaji,asked_symbol,picked_romaji,picked_symbol,correct,"
        "seconds");
    // Only the end of the row is compared, because the date in the first column depends on the
    // time zone of the machine.
    EXPECT_TRUE(lines[1].ends_with(",Hiragana,learning,3,romaji-to-symbol,sa,さ,chi,ち,0,1.250")) << lines[1];
    EXPECT_TRUE(lines[4].ends_with(",Katakana,time-attack,12,romaji-to-symbol,shi,シ,tsu,ツ,0,2.000"))
        << lines[4];
    // The same romaji column serves kanji: "kyu" is written out as 九. The seconds are the default
    // of the Answer helper, with three decimals.
    EXPECT_TRUE(lines[5].ends_with(",Kanji,learning,3,romaji-to-symbol,kyu,九,kyu,九,1,1.000")) << lines[5];
}

// The history lives beside the preference keys in the same file, in tables of its own.
TEST_F(AnswerHistoryTest, WritesTablesOfItsOwnAndNoPreferenceKey) {
    PlayerPrefs::SetInt("probe", 1);
    Answer(GameMode::Hiragana, "a", "o");
    ASSERT_TRUE(AnswerHistory::Flush());
    // The game's connection is closed first, so the counts below come from what is in the file and
    // not from the state of the running store.
    PlayerPrefs::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((DataDir() / PlayerPrefs::FILE_NAME).c_str(), &db), SQLITE_OK);
    auto count = [db](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        // Starting from -1 keeps a failed query, such as one on a table that does not exist, apart
        // from a table with 0 rows. Finalizing a null statement does nothing, so the failing path
        // needs no branch of its own.
        int n = -1;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            n = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        return n;
    };
    // The one row is "probe". A history that stored anything as a preference would raise this
    // count.
    EXPECT_EQ(count("SELECT COUNT(*) FROM prefs;"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM history_answers;"), 1);
    // One row for "a", the symbol asked. The picked "o" gets no row here and shows up only in the
    // confusion table.
    EXPECT_EQ(count("SELECT COUNT(*) FROM history_symbols;"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM history_confusions;"), 1);
    sqlite3_close(db);
}

// Per-symbol totals count every answer ever given; the raw table keeps at least the last 100,000.
TEST_F(AnswerHistoryTest, KeepsTheLastHundredThousandAnswersAndEveryTotal) {
    // 8000 more than the limit, so that old rows have to be dropped for the upper bound below to
    // hold.
    const int total = AnswerHistory::KeptAnswers + 8000;
    for (int i = 0; i < total; ++i) {
        // Odd i asks "ka", even i asks "ki". The first ten answers pick "ko", so "ka" is mistaken
        // five times, at i = 1, 3, 5, 7 and 9; all later answers are right.
        Answer(GameMode::Hiragana, i % 2 ? "ka" : "ki", i < 10 ? "ko" : (i % 2 ? "ka" : "ki"));
        // Flushes at i = 999, 1999 and so on, so the answers reach the file in batches of a
        // thousand, as over many stages, and not in one huge write.
        if (i % 1000 == 999) {
            ASSERT_TRUE(AnswerHistory::Flush());
        }
    }
    ASSERT_TRUE(AnswerHistory::Flush());
    Reopen();
    // The exact count is left open: old rows may stay for a while past the limit, but not all of
    // them.
    EXPECT_GE(AnswerHistory::CountStoredAnswers(), AnswerHistory::KeptAnswers);
    EXPECT_LT(AnswerHistory::CountStoredAnswers(), total);
    int ka = AnswerHistory::GetSymbol(GameMode::Hiragana, Index(GameMode::Hiragana, "ka")).answers;
    int ki = AnswerHistory::GetSymbol(GameMode::Hiragana, Index(GameMode::Hiragana, "ki")).answers;
    EXPECT_EQ(ka + ki, total);
    // These five mistakes are among the oldest answers of the run, yet the count still includes
    // them, because it does not depend on the raw rows.
    EXPECT_EQ(AnswerHistory::GetConfusionCount(GameMode::Hiragana, Index(GameMode::Hiragana, "ka"),
                                               Index(GameMode::Hiragana, "ko")),
              5);
    // The newest answers are the ones kept.
    std::string error;
    std::int64_t written = 0;
    ASSERT_TRUE(AnswerHistory::ExportCsv(DataDir() / "all.csv", error, &written)) << error;
    // The export holds the raw rows that are stored, so after trimming it is shorter than the
    // totals.
    EXPECT_EQ(written, AnswerHistory::CountStoredAnswers());
}

TEST_F(AnswerHistoryTest, StreakCountsDaysInARowInAnyMode) {
    int today = AnswerHistory::Today();
    EXPECT_EQ(AnswerHistory::GetStreak(today), 0);
    // Plays 5, 3, 2 and 1 days ago and leaves out day 4. The run back from yesterday is therefore
    // 1, 2, 3 and stops at the gap, which gives 3. Day 2 is played in kanji to show that modes are
    // not counted apart, and the answers are wrong ones, since playing is enough.
    for (int back : {5, 3, 2, 1}) {
        now = NOON_MS - back * DAY_MS;
        Answer(back == 2 ? GameMode::Kanji : GameMode::Hiragana, "ichi", "ni");
    }
    now = NOON_MS;
    // Today not played yet: the run up to yesterday still counts.
    EXPECT_EQ(AnswerHistory::GetStreak(today), 3);
    Answer(GameMode::Katakana, "a", "a");
    EXPECT_EQ(AnswerHistory::GetStreak(today), 4);
    ASSERT_TRUE(AnswerHistory::Flush());
    Reopen();
    EXPECT_EQ(AnswerHistory::GetStreak(today), 4);
    // Seen from two days later, neither that day nor the one before it has an answer, so the run
    // is broken.
    EXPECT_EQ(AnswerHistory::GetStreak(today + 2), 0);
}

// A kill between flushes loses only the answers after the last flush, and the file opens clean.
TEST_F(AnswerHistoryTest, SigkillLosesOnlyTheAnswersSinceTheLastFlush) {
    PlayerPrefs::Close();  // never carry an open connection across fork
    int pipeFds[2];
    // The pipe carries the number of answers the child knows to be flushed; the parent needs it to
    // judge what the file must hold after the kill.
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child never leaves this block: it loops until it is killed or calls _exit, so it runs no
    // test teardown on the folder it shares with the parent.
    if (child == 0) {
        close(pipeFds[0]);
        PlayerPrefs::Open(DataDir());
        // A preference key written by the same process, read back as stage stars at the end of the
        // test.
        PlayerPrefs::SetInt("Hiragana_Learning_1", 3);
        for (int i = 1;; ++i) {
            // Every third answer is wrong, so n answers hold n / 3 mistakes, rounded down.
            Answer(GameMode::Hiragana, "nu", i % 3 ? "nu" : "me");
            if (i % 10 == 0) {
                // The count is sent only after the flush succeeded, which makes each number in the
                // pipe a lower bound for the file. A failure ends the child with _exit, and the
                // parent then sees that no signal ended it.
                if (!AnswerHistory::Flush() || write(pipeFds[1], &i, sizeof i) != sizeof i)
                    _exit(1);
            }
        }
    }
    // The parent must give up its own write end. While it stayed open, the draining loop after the
    // kill would never see the end of the pipe and would block for good.
    close(pipeFds[1]);
    int flushed = 0;
    int reports = 0;
    // Waits for 100 reports of ten answers each, so at least 1000 answers are flushed before the
    // kill.
    while (reports < 100 && read(pipeFds[0], &flushed, sizeof flushed) == sizeof flushed)
        ++reports;
    kill(child, SIGKILL);
    // The child may have sent more reports before it died. The last one is the number to compare
    // with; an older one would make the upper bound too tight.
    for (int value; read(pipeFds[0], &value, sizeof value) == sizeof value;)
        flushed = value;
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(flushed, 1000);

    // Capturing starts before the store opens, since an error about the file would be logged
    // during Open.
    engine::LogCapture log;
    PlayerPrefs::Open(DataDir());
    EXPECT_FALSE(PlayerPrefs::GetRecovery().has_value());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    const SymbolHistory& nu = AnswerHistory::GetSymbol(GameMode::Hiragana, Index(GameMode::Hiragana, "nu"));
    // At most the batch being built (under ten answers) and the one being written when the kill came.
    EXPECT_GE(nu.answers, flushed);
    // The kill can fall between a flush and its report. With 1000 as the last report, the file may
    // already hold 1010.
    EXPECT_LE(nu.answers, flushed + 10);
    EXPECT_EQ(AnswerHistory::CountStoredAnswers(), nu.answers)
        << "totals and raw answers are written together";
    // Holds for whichever batch was the last: 1010 answers contain 336 mistakes, at i = 3, 6, up
    // to 1008.
    EXPECT_EQ(AnswerHistory::GetConfusionCount(GameMode::Hiragana, Index(GameMode::Hiragana, "nu"),
                                               Index(GameMode::Hiragana, "me")),
              nu.answers / 3);
    EXPECT_EQ(PlayerProgressManager::GetStageStars(GameMode::Hiragana, StageMode::Learning, 1), 3);
}

// Garbage over a page of the raw answers: the preference store salvages its keys (the stars), the history
// copies what still reads of its tables, the player is told in the log, and the next run is clean.
TEST_F(AnswerHistoryTest, DamagedHistoryTableIsSalvagedAndNeverCostsTheStars) {
    PlayerProgressManager::SetStageStars(GameMode::Hiragana, StageMode::Learning, 1, 3);
    PlayerProgressManager::SetStageStars(GameMode::Katakana, StageMode::TimeAttack, 7, 2);
    // Enough rows to fill at least ten leaf pages, so that losing one costs a small share. Half of
    // the answers, the odd ones, pick "re".
    const int total = 3000;
    for (int i = 0; i < total; ++i)
        Answer(GameMode::Hiragana, "ne", i % 2 ? "re" : "ne");
    ASSERT_TRUE(AnswerHistory::Flush());
    PlayerPrefs::Close();

    fs::path file = DataDir() / PlayerPrefs::FILE_NAME;
    int page = 0;
    int pageSize = 0;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        // Lists the pages that hold rows of the raw answer table. dbstat exists only in SQLite
        // builds that enable it; elsewhere the prepare fails and the test stops here.
        ASSERT_EQ(
            sqlite3_prepare_v2(db,
                               "SELECT pageno, (SELECT page_size FROM pragma_page_size) FROM dbstat WHERE "
                               "name = 'history_answers' AND pagetype = 'leaf' ORDER BY pageno;",
                               -1, &stmt, nullptr),
            SQLITE_OK);
        std::vector<int> leaves;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            leaves.push_back(sqlite3_column_int(stmt, 0));
            pageSize = sqlite3_column_int(stmt, 1);
        }
        // The statement goes first, as sqlite3_close refuses to close a connection that still has
        // one open.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        ASSERT_GE(leaves.size(), 10u);
        // A leaf from the middle leaves readable rows on both sides of the damage, so the salvage
        // has to get past it.
        page = leaves[leaves.size() / 2];
    }
    {
        // Opening for both reading and writing keeps the contents; out alone would empty the file.
        // The end of the block closes the stream, so the garbage is on disk before the store
        // opens.
        std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
        // SQLite numbers pages from 1, so page 1 starts at offset 0 and page 20 with 4096-byte
        // pages at 19 x 4096 = 77824.
        out.seekp(static_cast<std::streamoff>(page - 1) * pageSize);
        std::string garbage(static_cast<std::size_t>(pageSize), '\xA5');
        out.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }

    engine::LogCapture log;
    PlayerPrefs::Open(DataDir());
    ASSERT_TRUE(PlayerPrefs::GetRecovery().has_value());
    EXPECT_EQ(PlayerProgressManager::GetStageStars(GameMode::Hiragana, StageMode::Learning, 1), 3);
    EXPECT_EQ(PlayerProgressManager::GetStageStars(GameMode::Katakana, StageMode::TimeAttack, 7), 2);
    std::optional<int> salvaged = AnswerHistory::GetSalvagedRows();
    ASSERT_TRUE(salvaged.has_value());
    EXPECT_TRUE(log.Contains("of its rows recovered")) << "the log says what happened to the history";
    std::int64_t kept = AnswerHistory::CountStoredAnswers();
    // One page out of ten or more is gone, so well over half must remain. The exact number depends
    // on how many rows fit on a page.
    EXPECT_GT(kept, total / 2);
    EXPECT_LT(kept, total) << "one page of answers was lost";
    // The totals sit on pages of their own and come back whole.
    const SymbolHistory& ne = AnswerHistory::GetSymbol(GameMode::Hiragana, Index(GameMode::Hiragana, "ne"));
    EXPECT_EQ(ne.answers, total);
    EXPECT_EQ(AnswerHistory::GetConfusionCount(GameMode::Hiragana, Index(GameMode::Hiragana, "ne"),
                                               Index(GameMode::Hiragana, "re")),
              total / 2);

    // The fresh file takes new answers, and the run after it opens without any recovery.
    Answer(GameMode::Hiragana, "ne", "ne");
    ASSERT_TRUE(AnswerHistory::Flush());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::GetRecovery().has_value());
    EXPECT_EQ(AnswerHistory::GetSymbol(GameMode::Hiragana, Index(GameMode::Hiragana, "ne")).answers,
              total + 1);
    EXPECT_EQ(PlayerProgressManager::GetStageStars(GameMode::Hiragana, StageMode::Learning, 1), 3);
}

TEST_F(AnswerHistoryTest, ExportToAnUnwritablePlaceSaysWhyAndKeepsTheHistory) {
    Answer(GameMode::Hiragana, "a", "o");
    std::string error;
    // The parent folder does not exist, and the export is expected to fail and not to create it.
    EXPECT_FALSE(AnswerHistory::ExportCsv(DataDir() / "no-such-folder" / "out.csv", error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    // The failed export still leaves the answer in the store, moved from the waiting list to the
    // table.
    EXPECT_EQ(AnswerHistory::CountStoredAnswers(), 1);
    EXPECT_EQ(AnswerHistory::PendingCount(), 0) << "the export writes the waiting answers first";
}

// One row of the table below: answers fed in order to a new card, and the box and due day expected
// after the last of them. No answers leaves the card as constructed.
struct LeitnerCase {
    const char* name;
    std::vector<std::pair<int, bool>> answers;  // (day, correct)
    int box;
    int dueDay;
};

// Histories of one symbol and where they leave it.
TEST(LeitnerTest, HistoriesGiveTheseNextDueDays) {
    // In box b a card waits 2^(b-1) days, counted from the day of the answer: 1, 2, 4, 8 and up to
    // 64 in box 7. Right on day 100 gives box 1, due 101; right on 101 gives box 2, due 103. A
    // right answer on 101 after a mistake that day gives box 1, due 102, although box and due day
    // were the same before it, so those two alone do not decide the step.
    const std::vector<LeitnerCase> cases{
        {"never answered", {}, 0, 0},
        {"first answer right", {{100, true}}, 1, 101},
        {"first answer wrong", {{100, false}}, 1, 100},
        {"ten right in one stage promote once", {{100, true}, {100, true}, {100, true}, {100, true}}, 1, 101},
        {"right on each due day doubles the wait",
         {{100, true}, {101, true}, {103, true}, {107, true}},
         4,
         115},
        {"right before the due day changes nothing", {{100, true}, {101, true}, {102, true}}, 2, 103},
        {"right late still promotes from the answer's day", {{100, true}, {130, true}}, 2, 132},
        {"a mistake sends it back to box 1, due the same day",
         {{100, true}, {101, true}, {103, true}, {105, false}},
         1,
         105},
        {"right again the day of a mistake: due the next day",
         {{100, true}, {101, false}, {101, true}},
         1,
         102},
        {"right the day after a mistake moves up",
         {{100, true}, {101, false}, {101, true}, {102, true}},
         2,
         104},
        {"a mistake never answered again stays due", {{100, true}, {101, false}}, 1, 101},
        {"the top box waits 64 days",
         {{0, true}, {1, true}, {3, true}, {7, true}, {15, true}, {31, true}, {63, true}, {127, true}},
         7,
         191},
    };
    for (const LeitnerCase& c : cases) {
        LeitnerCard card;
        for (auto [day, correct] : c.answers) {
            // Next returns the new card and takes the old one as input, so the history is replayed
            // by feeding each result back in.
            card = Leitner::Next(card, correct, day);
        }
        EXPECT_EQ(card.box, c.box) << c.name;
        EXPECT_EQ(card.dueDay, c.dueDay) << c.name;
    }
    // Day 0 lies before day 10, so the date alone would make this card due; box 0 is what rules it
    // out.
    EXPECT_FALSE(Leitner::IsDue({0, 0}, 10)) << "a symbol never met is not due";
    // The due day itself counts as due, the day before it does not.
    EXPECT_TRUE(Leitner::IsDue({2, 10}, 10));
    EXPECT_FALSE(Leitner::IsDue({2, 11}, 10));
}

}  // namespace

/*
 * Keeps a player's answers in memory and in four SQLite tables inside the preference file. Record
 * appends a row to a waiting batch and at the same time updates the symbol, confusion and day
 * totals held in one shared State, so the getters can answer without a query. WriteBatch later
 * stores the rows together with the changed totals in one transaction. Calls that need the tables
 * go through Ready, which opens, salvages and loads once; Close writes what is left and resets the
 * State, so the next use starts over.
 */
#include "core/AnswerHistory.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>

#include "core/HistorySymbols.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/PrefsDatabase.h"

namespace {

namespace fs = std::filesystem;

constexpr int ROMAJI_BYTES = 16;
// Pruning waits until this many more than are kept, so it runs once in many flushes.
constexpr int PRUNE_SLACK = 5000;
constexpr std::int64_t MS_PER_DAY = 86400000;

// One answer waiting to be written. The fields all have a fixed size, so pushing a Row into the
// reserved batch allocates nothing.
struct Row {
    std::int64_t atMs;
    std::int32_t answerMs;
    std::int16_t stageNumber;
    std::uint8_t mode;
    std::uint8_t kind;
    std::uint8_t direction;
    bool correct;
    std::array<char, ROMAJI_BYTES> asked;
    std::array<char, ROMAJI_BYTES> picked;
};

using SymbolArray = std::array<SymbolHistory, HistorySymbols::MaxSymbols>;
using ConfusionArray = std::array<std::array<int, HistorySymbols::MaxSymbols>, HistorySymbols::MaxSymbols>;

struct State {
    // Set by Open even when the file could not be opened, so a failure is not retried for each
    // answer. Close clears it.
    bool loaded = false;
    bool subscribed = false;
    bool reported = false;
    // Null when the store could not be opened; answers then gather in batch and the totals live in
    // memory alone.
    sqlite3* db = nullptr;
    fs::path file;
    std::vector<Row> batch;
    // Indexed by mode index, then by the symbol's row in the mode's table. The confusions below
    // add a third index, asked before picked.
    std::array<SymbolArray, HistorySymbols::ModeCount> symbols{};
    std::array<ConfusionArray, HistorySymbols::ModeCount> confusions{};
    // Sorted by day with one entry per day; DayEntry and GetStreak search it by halves and depend
    // on that order.
    std::array<std::vector<DayHistory>, HistorySymbols::ModeCount> days;
    // Rows in history_answers, without the waiting batch. It changes only after a commit.
    std::int64_t storedAnswers = 0;
    // Empty when no salvage ran; zero means one ran and recovered nothing.
    std::optional<int> salvaged;
    std::function<std::int64_t()> clock;
    // This stage's misses, without allocating: what was last picked for each symbol (NOT_MISSED when none)
    // and the order they were first missed in.
    GameMode stageMode = GameMode::Hiragana;
    // Indexed by the asked symbol. A pick unknown to the mode is kept as a negative index, so
    // NOT_MISSED must differ from what IndexOf returns in that case.
    std::array<int, HistorySymbols::MaxSymbols> stagePicked = FreshStagePicked();
    // Only the first stageMisses entries count. A symbol enters once per stage, so the array
    // cannot run over.
    std::array<int, HistorySymbols::MaxSymbols> stageOrder{};
    int stageMisses = 0;

    static std::array<int, HistorySymbols::MaxSymbols> FreshStagePicked() {
        std::array<int, HistorySymbols::MaxSymbols> picked{};
        picked.fill(NOT_MISSED);
        return picked;
    }
    static constexpr int NOT_MISSED = -2;
};

// The one State shared by all functions here, built on first use. It has no lock, so callers must
// not use it from several threads at once.
State& S() {
    static State state;
    return state;
}

// Run at every open, and IF NOT EXISTS leaves existing tables as they are. A column added here
// therefore also needs its own step for older files, as AddLapseDay does for lapse_day.
const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS history_answers (id INTEGER PRIMARY KEY, at_ms INTEGER NOT NULL, mode "
    "INTEGER "
    "NOT NULL, stage_kind INTEGER NOT NULL, stage_number INTEGER NOT NULL, direction INTEGER NOT NULL, asked "
    "TEXT NOT NULL, picked TEXT NOT NULL, correct INTEGER NOT NULL, answer_ms INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS history_symbols (mode INTEGER NOT NULL, symbol TEXT NOT NULL, answers "
    "INTEGER NOT NULL, correct INTEGER NOT NULL, box INTEGER NOT NULL, due_day INTEGER NOT NULL, last_day "
    "INTEGER NOT NULL, lapse_day INTEGER NOT NULL DEFAULT -1, PRIMARY KEY (mode, symbol));"
    "CREATE TABLE IF NOT EXISTS history_confusions (mode INTEGER NOT NULL, asked TEXT NOT NULL, picked TEXT "
    "NOT "
    "NULL, count INTEGER NOT NULL, PRIMARY KEY (mode, asked, picked));"
    "CREATE TABLE IF NOT EXISTS history_days (mode INTEGER NOT NULL, day INTEGER NOT NULL, answers INTEGER "
    "NOT "
    "NULL, correct INTEGER NOT NULL, PRIMARY KEY (mode, day));";

// The columns of each table, as the salvage copies them back in the same order.
struct TableColumns {
    const char* table;
    const char* columns;
    int count;
};
// The lists leave out lapse_day, so a salvaged symbol gets the schema's default of -1.
constexpr std::array<TableColumns, 4> TABLES{{
    {"history_answers",
     "id, at_ms, mode, stage_kind, stage_number, direction, asked, picked, correct, answer_ms", 10},
    {"history_symbols", "mode, symbol, answers, correct, box, due_day, last_day", 7},
    {"history_confusions", "mode, asked, picked, count", 4},
    {"history_days", "mode, day, answers, correct", 4},
}};

// A prepared statement that finalizes itself.
class Statement {
public:
    // On failure stmt stays null and Ok returns false; callers check Ok before they step.
    Statement(sqlite3* db, const char* sql) {
        ok = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK;
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* operator*() const { return stmt; }
    bool Ok() const { return ok; }
    // Binds the values in order, runs the statement and readies it for the next.
    template <class... Values>
    bool Run(const Values&... values) {
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
        // reset comes before the first Bind.
        sqlite3_reset(stmt);
        int index = 1;
        (Bind(index++, values), ...);
        return sqlite3_step(stmt) == SQLITE_DONE;
    }

private:
    void Bind(int index, std::int64_t value) { sqlite3_bind_int64(stmt, index, value); }
    void Bind(int index, int value) { sqlite3_bind_int64(stmt, index, value); }
    void Bind(int index, std::string_view text) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive the call.
        sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    sqlite3_stmt* stmt = nullptr;
    bool ok = false;
};

// The view points into memory owned by the statement and ends with the next step, reset or
// finalize. The text is fetched before its byte count, because fetching may convert the value and
// change its size.
std::string_view Text(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return text == nullptr ? std::string_view()
                           : std::string_view(reinterpret_cast<const char*>(text),
                                              static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

// A name that fills all 16 bytes has no terminator, so the length is bounded by the field: "shi"
// gives 3, a full field gives 16.
std::string_view RomajiOf(const std::array<char, ROMAJI_BYTES>& field) {
    return std::string_view(field.data(), strnlen(field.data(), field.size()));
}

// Zeroes the rest of the field so that RomajiOf finds the end; text beyond 16 bytes is cut.
void Copy(std::array<char, ROMAJI_BYTES>& field, std::string_view text) {
    field.fill('\0');
    std::memcpy(field.data(), text.data(), std::min(text.size(), field.size()));
}

// Guards the cast to GameMode for numbers read from the file, where any integer could stand.
bool ValidMode(int mode) {
    return mode >= 1 && mode <= 3;
}

// One message per opening of the store, so a disk that keeps failing does not fill the log at
// every flush. Close resets the flag.
void ReportOnce(const std::string& what) {
    auto& s = S();
    if (s.reported)
        return;
    s.reported = true;
    engine::Debug::LogError("[AnswerHistory]: " + what +
                            "; answers are kept in memory and written when it can");
}

std::int64_t NowMs() {
    auto& s = S();
    if (s.clock)
        return s.clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Finds the entry of a day or inserts a zeroed one at its sorted place. The pointer is good only
// until the next insertion into the same vector.
DayHistory* DayEntry(std::vector<DayHistory>& days, int day) {
    auto it = std::lower_bound(days.begin(), days.end(), day,
                               [](const DayHistory& entry, int value) { return entry.day < value; });
    if (it != days.end() && it->day == day)
        return &*it;
    return &*days.insert(it, DayHistory{day, 0, 0});
}

// Copies what still reads of the history tables of a damaged file (set aside by the preference store).
void SalvageFrom(const fs::path& aside) {
    auto& s = S();
    int copied = 0;
    // One transaction around the tables spares a separate commit for each inserted row.
    sqlite3_exec(s.db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
    for (const TableColumns& table : TABLES) {
        std::string placeholders;
        for (int i = 0; i < table.count; ++i)
            placeholders += i == 0 ? "?" : ", ?";
        // OR IGNORE keeps a row whose key is already present, so running the salvage again after a
        // Close adds no duplicates. With a count of 4 the placeholders read "?, ?, ?, ?".
        std::string sql = std::string("INSERT OR IGNORE INTO ") + table.table + " (" + table.columns +
                          ") VALUES (" + placeholders + ");";
        Statement insert(s.db, sql.c_str());
        if (!insert.Ok())
            continue;
        engine::prefs::Database::SalvageRows(aside, table.table, table.columns, [&](sqlite3_stmt* row) {
            sqlite3_reset(*insert);
            for (int i = 0; i < table.count; ++i) {
                // The listed columns start at 1 in the row handed over, and SQLite parameters also
                // count from 1, so one index serves both once it is raised by one.
                int type = sqlite3_column_type(row, i + 1);
                if (type == SQLITE_INTEGER)
                    sqlite3_bind_int64(*insert, i + 1, sqlite3_column_int64(row, i + 1));
                else if (type == SQLITE_TEXT)
                    sqlite3_bind_text(*insert, i + 1, Text(row, i + 1).data(),
                                      static_cast<int>(Text(row, i + 1).size()), SQLITE_TRANSIENT);
                else
                    return;  // a half-read record: a wrong count is worse than none
            }
            // An ignored insert also ends with SQLITE_DONE, so sqlite3_changes is what tells a new
            // row from one already there.
            if (sqlite3_step(*insert) == SQLITE_DONE && sqlite3_changes(s.db) > 0)
                ++copied;
        });
    }
    sqlite3_exec(s.db, "COMMIT;", nullptr, nullptr, nullptr);
    s.salvaged = copied;
    engine::Debug::LogWarning(
        "[AnswerHistory]: {Open} the answer history was in the damaged store set aside at " + aside.string() +
        "; " + std::to_string(copied) + " of its rows recovered");
}

// Fills the totals from the tables, on a State that is still empty. Rows with an unknown mode or a
// symbol not in the mode's table are skipped in memory but stay in the file.
void Load() {
    auto& s = S();
    {
        Statement read(
            s.db,
            "SELECT mode, symbol, answers, correct, box, due_day, last_day, lapse_day FROM history_symbols;");
        while (read.Ok() && sqlite3_step(*read) == SQLITE_ROW) {
            int mode = sqlite3_column_int(*read, 0);
            if (!ValidMode(mode))
                continue;
            GameMode gameMode = static_cast<GameMode>(mode);
            int index = HistorySymbols::IndexOf(gameMode, Text(*read, 1));
            if (index < 0)
                continue;
            SymbolHistory& symbol = s.symbols[static_cast<std::size_t>(HistorySymbols::ModeIndex(gameMode))]
                                             [static_cast<std::size_t>(index)];
            symbol.answers = sqlite3_column_int(*read, 2);
            symbol.correct = sqlite3_column_int(*read, 3);
            // The box is clamped because it comes from the file, so a stored 99 becomes TopBox and
            // a stored -3 becomes 0.
            symbol.card = {std::clamp(sqlite3_column_int(*read, 4), 0, Leitner::TopBox),
                           sqlite3_column_int(*read, 5)};
            symbol.lastDay = sqlite3_column_int(*read, 6);
            // Has to follow the assignment to card above, which replaces the whole struct,
            // lapseDay included.
            symbol.card.lapseDay = sqlite3_column_int(*read, 7);
        }
    }
    {
        Statement read(s.db, "SELECT mode, asked, picked, count FROM history_confusions;");
        while (read.Ok() && sqlite3_step(*read) == SQLITE_ROW) {
            int mode = sqlite3_column_int(*read, 0);
            if (!ValidMode(mode))
                continue;
            GameMode gameMode = static_cast<GameMode>(mode);
            int asked = HistorySymbols::IndexOf(gameMode, Text(*read, 1));
            int picked = HistorySymbols::IndexOf(gameMode, Text(*read, 2));
            if (asked >= 0 && picked >= 0)
                s.confusions[static_cast<std::size_t>(HistorySymbols::ModeIndex(gameMode))]
                            [static_cast<std::size_t>(asked)][static_cast<std::size_t>(picked)] =
                    sqlite3_column_int(*read, 3);
        }
    }
    {
        Statement read(s.db, "SELECT mode, day, answers, correct FROM history_days ORDER BY day;");
        while (read.Ok() && sqlite3_step(*read) == SQLITE_ROW) {
            int mode = sqlite3_column_int(*read, 0);
            if (!ValidMode(mode))
                continue;
            auto& days =
                s.days[static_cast<std::size_t>(HistorySymbols::ModeIndex(static_cast<GameMode>(mode)))];
            // ORDER BY day makes each insertion land at the end of its vector, so nothing has to
            // be shifted.
            DayHistory* entry = DayEntry(days, sqlite3_column_int(*read, 1));
            entry->answers = sqlite3_column_int(*read, 2);
            entry->correct = sqlite3_column_int(*read, 3);
        }
    }
    {
        Statement count(s.db, "SELECT COUNT(*) FROM history_answers;");
        if (count.Ok() && sqlite3_step(*count) == SQLITE_ROW)
            s.storedAnswers = sqlite3_column_int64(*count, 0);
    }
}

// A history written before the day of the last mistake was kept gets the column, as never missed.
void AddLapseDay() {
    auto& s = S();
    Statement columns(s.db,
                      "SELECT COUNT(*) FROM pragma_table_info('history_symbols') WHERE name = 'lapse_day';");
    if (columns.Ok() && sqlite3_step(*columns) == SQLITE_ROW && sqlite3_column_int(*columns, 0) == 0)
        sqlite3_exec(s.db, "ALTER TABLE history_symbols ADD COLUMN lapse_day INTEGER NOT NULL DEFAULT -1;",
                     nullptr, nullptr, nullptr);
}

void Open() {
    auto& s = S();
    // The subscription outlives Close, which carries the flag over; without it each reopening
    // would add another handler.
    if (!s.subscribed) {
        s.subscribed = true;
        engine::PlayerPrefs::Closing().Add([] { AnswerHistory::Close(); });
    }
    s.loaded = true;
    s.batch.reserve(AnswerHistory::BatchCapacity);
    // Room for a new day in every mode without allocating while a stage runs.
    for (auto& days : s.days)
        days.reserve(days.size() + 64);
    s.file = engine::PlayerPrefs::FilePath();
    int rc = sqlite3_open_v2(s.file.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // With a write-ahead log, synchronous=NORMAL does not sync at each commit: a power cut can
    // lose the latest commits but does not corrupt the file.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(s.db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr,
                          nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(s.db, SCHEMA, nullptr, nullptr, nullptr);
    // SQLite usually hands back a connection even when opening fails, and it has to be closed. It
    // is null only when memory ran out, hence the choice between errmsg and errstr.
    if (rc != SQLITE_OK) {
        ReportOnce("{Open} " + s.file.string() + " cannot hold the answer history (" +
                   (s.db ? sqlite3_errmsg(s.db) : sqlite3_errstr(rc)) + ")");
        sqlite3_close(s.db);
        s.db = nullptr;
        return;
    }
    // The order matters from here: the column must exist before Load names it in its query, and
    // the salvage needs the tables and must come before Load so that the totals include its rows.
    AddLapseDay();
    if (const auto& recovery = engine::PlayerPrefs::GetRecovery())
        SalvageFrom(recovery->keptAs);
    Load();
    // Load may have used up the earlier room, so it is reserved again on top of the loaded days.
    for (auto& days : s.days)
        days.reserve(days.size() + 64);
}

State& Ready() {
    auto& s = S();
    if (!s.loaded)
        Open();
    return s;
}

// Stores the batch and the totals it changed, all or nothing. The totals are written as absolute
// values taken from memory, not as increments, so trying again after a rollback counts no answer
// twice. On failure the batch and the dirty flags stay for the next attempt.
bool WriteBatch() {
    auto& s = S();
    if (s.batch.empty())
        return true;
    if (s.db == nullptr)
        return false;
    // IMMEDIATE takes the write lock at once, so a busy database shows here and not halfway
    // through the rows.
    bool ok = sqlite3_exec(s.db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) == SQLITE_OK;
    {
        Statement answer(
            s.db,
            "INSERT INTO history_answers (at_ms, mode, stage_kind, stage_number, direction, asked, "
            "picked, correct, answer_ms) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?);");
        Statement symbol(
            s.db,
            "INSERT OR REPLACE INTO history_symbols (mode, symbol, answers, correct, box, due_day, "
            "last_day, lapse_day) VALUES (?, ?, ?, ?, ?, ?, ?, ?);");
        Statement confusion(
            s.db,
            "INSERT OR REPLACE INTO history_confusions (mode, asked, picked, count) VALUES (?, ?, "
            "?, ?);");
        Statement day(
            s.db, "INSERT OR REPLACE INTO history_days (mode, day, answers, correct) VALUES (?, ?, ?, ?);");
        ok = ok && answer.Ok() && symbol.Ok() && confusion.Ok() && day.Ok();
        for (const Row& row : s.batch) {
            if (!ok)
                break;
            ok =
                answer.Run(row.atMs, int{row.mode}, int{row.kind}, int{row.stageNumber}, int{row.direction},
                           RomajiOf(row.asked), RomajiOf(row.picked), row.correct ? 1 : 0, int{row.answerMs});
            GameMode gameMode = static_cast<GameMode>(row.mode);
            auto modeIndex = static_cast<std::size_t>(HistorySymbols::ModeIndex(gameMode));
            int asked = HistorySymbols::IndexOf(gameMode, RomajiOf(row.asked));
            int picked = HistorySymbols::IndexOf(gameMode, RomajiOf(row.picked));
            // The same condition under which Record raised the count, so exactly the pairs this
            // batch touched are written.
            if (ok && asked >= 0 && picked >= 0 && !row.correct)
                ok = confusion.Run(int{row.mode}, RomajiOf(row.asked), RomajiOf(row.picked),
                                   s.confusions[modeIndex][static_cast<std::size_t>(asked)]
                                               [static_cast<std::size_t>(picked)]);
            // The day comes from the row's own time, so a batch that spans midnight updates both
            // days.
            int dayNumber = AnswerHistory::DayOf(row.atMs);
            for (const DayHistory& entry : s.days[modeIndex]) {
                if (ok && entry.day == dayNumber)
                    ok = day.Run(int{row.mode}, entry.day, entry.answers, entry.correct);
            }
        }
        for (int m = 0; ok && m < HistorySymbols::ModeCount; ++m) {
            GameMode gameMode = HistorySymbols::ModeAt(m);
            for (int i = 0; ok && i < HistorySymbols::Count(gameMode); ++i) {
                SymbolHistory& entry = s.symbols[static_cast<std::size_t>(m)][static_cast<std::size_t>(i)];
                // Symbols are written once per flush however often they were answered; dirty marks
                // those changed since the last commit.
                if (entry.dirty)
                    ok = symbol.Run(static_cast<int>(gameMode),
                                    std::string_view(HistorySymbols::RomajiAt(gameMode, i)), entry.answers,
                                    entry.correct, entry.card.box, entry.card.dueDay, entry.lastDay,
                                    entry.card.lapseDay);
            }
        }
    }
    std::int64_t stored = s.storedAnswers + static_cast<std::int64_t>(s.batch.size());
    // With 104980 rows stored, a batch of 40 makes 105020, which is above 105000. If the ids run
    // without gaps up to 105020, those up to 5020 go and 100000 remain.
    if (ok && stored > AnswerHistory::KeptAnswers + PRUNE_SLACK) {
        Statement prune(s.db,
                        "DELETE FROM history_answers WHERE id <= (SELECT MAX(id) FROM history_answers) - ?;");
        ok = prune.Ok() && prune.Run(AnswerHistory::KeptAnswers);
        if (ok)
            stored = AnswerHistory::KeptAnswers;
    }
    if (ok)
        ok = sqlite3_exec(s.db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        ReportOnce("{Flush} " + s.file.string() + ": " + sqlite3_errmsg(s.db));
        // Some errors make SQLite roll back by itself; autocommit is then on again and a second
        // ROLLBACK would only fail.
        if (!sqlite3_get_autocommit(s.db))
            sqlite3_exec(s.db, "ROLLBACK;", nullptr, nullptr, nullptr);
        return false;
    }
    // Memory is brought in line only after the commit, so a failed flush leaves nothing marked as
    // written.
    s.storedAnswers = stored;
    s.batch.clear();
    for (auto& mode : s.symbols) {
        for (auto& entry : mode)
            entry.dirty = false;
    }
    return true;
}

// Quotes a CSV field only when it holds a comma, quote or line break, and doubles inner quotes:
// a"b becomes "a""b".
std::string Field(std::string_view text) {
    if (text.find_first_of(",\"\n\r") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string LocalTimeText(std::int64_t ms) {
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

const char* KindName(int kind) {
    switch (kind) {
        case 1:
            return "time-attack";
        case 2:
            return "learning";
        case 3:
            return "practice";
        case 4:
            return "review";
        default:
            return "unknown";
    }
}

// Gives an empty text for an unknown mode or romaji, which leaves the CSV cell blank and keeps the
// row.
std::string SymbolText(int mode, std::string_view romaji) {
    if (!ValidMode(mode))
        return "";
    GameMode gameMode = static_cast<GameMode>(mode);
    int index = HistorySymbols::IndexOf(gameMode, romaji);
    return index < 0 ? std::string() : HistorySymbols::SymbolAt(gameMode, index);
}

}  // namespace

void AnswerHistory::Prepare() {
    Ready();
}

// Appends the raw row, then updates the totals the getters read. Nothing is written to disk here
// unless the batch is already full.
void AnswerHistory::Record(GameMode gameMode, AnswerStageKind kind, int stageNumber,
                           AnswerDirection direction, std::string_view askedRomaji,
                           std::string_view pickedRomaji, bool correct, float secondsToAnswer) {
    auto& s = Ready();
    // The batch is written when the 4097th answer arrives, before it is added. If that fails the
    // rows stay and the vector grows past its reservation.
    if (s.batch.size() >= static_cast<std::size_t>(BatchCapacity))
        WriteBatch();
    std::int64_t now = NowMs();
    Row row{};
    row.atMs = now;
    // With zero as the first argument, std::max turns a negative time and also a NaN into 0; 1.25
    // seconds becomes 1250.
    row.answerMs = static_cast<std::int32_t>(std::lround(std::max(0.0f, secondsToAnswer) * 1000.0f));
    // Clamped to what int16_t holds, since a plain cast would wrap a larger number.
    row.stageNumber = static_cast<std::int16_t>(std::clamp(stageNumber, 0, 32767));
    row.mode = static_cast<std::uint8_t>(HistorySymbols::ModeAt(HistorySymbols::ModeIndex(gameMode)));
    row.kind = static_cast<std::uint8_t>(kind);
    row.direction = static_cast<std::uint8_t>(direction);
    row.correct = correct;
    Copy(row.asked, askedRomaji);
    Copy(row.picked, pickedRomaji);
    s.batch.push_back(row);

    GameMode mode = static_cast<GameMode>(row.mode);
    auto modeIndex = static_cast<std::size_t>(HistorySymbols::ModeIndex(mode));
    int today = DayOf(now);
    DayHistory* day = DayEntry(s.days[modeIndex], today);
    ++day->answers;
    day->correct += correct ? 1 : 0;
    int asked = HistorySymbols::IndexOf(mode, askedRomaji);
    // An asked romaji the mode does not know still counts in the raw rows and the day, but has no
    // symbol to credit.
    if (asked < 0)
        return;
    SymbolHistory& symbol = s.symbols[modeIndex][static_cast<std::size_t>(asked)];
    ++symbol.answers;
    symbol.correct += correct ? 1 : 0;
    symbol.card = Leitner::Next(symbol.card, correct, today);
    symbol.lastDay = today;
    symbol.dirty = true;
    int picked = HistorySymbols::IndexOf(mode, pickedRomaji);
    if (!correct && picked >= 0)
        ++s.confusions[modeIndex][static_cast<std::size_t>(asked)][static_cast<std::size_t>(picked)];
    bool stage = kind == AnswerStageKind::TimeAttack || kind == AnswerStageKind::Learning;
    if (!correct && stage) {
        // Indices mean different symbols in different modes, so misses of two modes must not share
        // one list.
        if (s.stageMisses > 0 && s.stageMode != mode)
            BeginStage();
        s.stageMode = mode;
        auto& last = s.stagePicked[static_cast<std::size_t>(asked)];
        // Only the first miss takes a place in the order; later ones just replace the pick.
        // Missing symbols 4, 7 and 4 again gives the order 4, 7 with the newest pick for 4.
        if (last == State::NOT_MISSED)
            s.stageOrder[static_cast<std::size_t>(s.stageMisses++)] = asked;
        last = picked;
    }
}

// stageOrder needs no clearing, because only its first stageMisses entries are read. It does not
// open the store.
void AnswerHistory::BeginStage() {
    auto& s = S();
    s.stagePicked = State::FreshStagePicked();
    s.stageMisses = 0;
}

std::vector<Mistake> AnswerHistory::GetStageMistakes() {
    auto& s = S();
    std::vector<Mistake> out;
    for (int i = 0; i < s.stageMisses; ++i) {
        int asked = s.stageOrder[static_cast<std::size_t>(i)];
        out.push_back({asked, s.stagePicked[static_cast<std::size_t>(asked)]});
    }
    return out;
}

// The mode of the latest stage miss, which gives the indices in GetStageMistakes their meaning.
// BeginStage leaves it as it was.
GameMode AnswerHistory::GetStageGameMode() {
    return S().stageMode;
}

bool AnswerHistory::Flush() {
    Ready();
    return WriteBatch();
}

int AnswerHistory::PendingCount() {
    return static_cast<int>(S().batch.size());
}

// The reference points into the shared State, so later answers change it and Close resets it. An
// index outside the array throws std::out_of_range.
const SymbolHistory& AnswerHistory::GetSymbol(GameMode gameMode, int index) {
    auto& s = Ready();
    return s.symbols.at(static_cast<std::size_t>(HistorySymbols::ModeIndex(gameMode)))
        .at(static_cast<std::size_t>(index));
}

std::vector<Confusion> AnswerHistory::GetTopConfusions(GameMode gameMode, int count) {
    auto& s = Ready();
    const ConfusionArray& counts =
        s.confusions[static_cast<std::size_t>(HistorySymbols::ModeIndex(gameMode))];
    std::vector<Confusion> all;
    // The arrays are sized for MaxSymbols, so the loops stop at the number of symbols this mode
    // has.
    int symbols = HistorySymbols::Count(gameMode);
    for (int asked = 0; asked < symbols; ++asked) {
        for (int picked = 0; picked < symbols; ++picked) {
            int n = counts[static_cast<std::size_t>(asked)][static_cast<std::size_t>(picked)];
            if (n > 0)
                all.push_back({asked, picked, n});
        }
    }
    // Ties keep table order, so the list reads the same every time.
    std::stable_sort(all.begin(), all.end(),
                     [](const Confusion& a, const Confusion& b) { return a.count > b.count; });
    if (static_cast<int>(all.size()) > count)
        all.resize(static_cast<std::size_t>(std::max(0, count)));
    return all;
}

int AnswerHistory::GetConfusionCount(GameMode gameMode, int asked, int picked) {
    auto& s = Ready();
    if (asked < 0 || picked < 0 || asked >= HistorySymbols::MaxSymbols ||
        picked >= HistorySymbols::MaxSymbols)
        return 0;
    return s.confusions[static_cast<std::size_t>(HistorySymbols::ModeIndex(gameMode))]
                       [static_cast<std::size_t>(asked)][static_cast<std::size_t>(picked)];
}

// Lays out a zeroed row of days and drops the stored ones into it. With lastDay 100 and count 7
// the slots are days 94 to 100, and day 96 goes to slot 2.
std::vector<DayHistory> AnswerHistory::GetDays(GameMode gameMode, int lastDay, int count) {
    auto& s = Ready();
    const auto& days = s.days[static_cast<std::size_t>(HistorySymbols::ModeIndex(gameMode))];
    std::vector<DayHistory> out;
    for (int day = lastDay - count + 1; day <= lastDay; ++day)
        out.push_back({day, 0, 0});
    for (const DayHistory& entry : days) {
        int slot = entry.day - (lastDay - count + 1);
        if (slot >= 0 && slot < count)
            out[static_cast<std::size_t>(slot)] = entry;
    }
    return out;
}

int AnswerHistory::GetStreak(int today) {
    auto& s = Ready();
    auto played = [&s](int day) {
        for (const auto& days : s.days) {
            auto it = std::lower_bound(days.begin(), days.end(), day,
                                       [](const DayHistory& entry, int value) { return entry.day < value; });
            if (it != days.end() && it->day == day && it->answers > 0)
                return true;
        }
        return false;
    };
    // If today, day 20, has no answer but 19 and 18 do and 17 does not, counting starts at 19 and
    // gives 2. With neither today nor yesterday played the result is 0.
    int day = played(today) ? today : today - 1;
    int streak = 0;
    while (played(day - streak))
        ++streak;
    return streak;
}

int AnswerHistory::CountDue(GameMode gameMode, int today) {
    auto& s = Ready();
    const SymbolArray& symbols = s.symbols[static_cast<std::size_t>(HistorySymbols::ModeIndex(gameMode))];
    int due = 0;
    for (int i = 0; i < HistorySymbols::Count(gameMode); ++i)
        due += Leitner::IsDue(symbols[static_cast<std::size_t>(i)].card, today) ? 1 : 0;
    return due;
}

std::int64_t AnswerHistory::CountStoredAnswers() {
    auto& s = Ready();
    return s.storedAnswers + static_cast<std::int64_t>(s.batch.size());
}

std::optional<int> AnswerHistory::GetSalvagedRows() {
    return Ready().salvaged;
}

int AnswerHistory::Today() {
    return DayOf(NowMs());
}

// Adds the local offset in force at that instant, then divides. At nine hours ahead of UTC,
// 57600000 ms (16:00 UTC) becomes 90000000 and falls on day 1.
int AnswerHistory::DayOf(std::int64_t unixMilliseconds) {
    std::time_t seconds = static_cast<std::time_t>(unixMilliseconds / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    std::int64_t localMs = unixMilliseconds + static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
    // Integer division rounds toward zero, so times before 1970 are shifted first to round down:
    // -1 ms gives day -1, not 0.
    std::int64_t day = localMs >= 0 ? localMs / MS_PER_DAY : (localMs - MS_PER_DAY + 1) / MS_PER_DAY;
    return static_cast<int>(day);
}

// Does not open the store, so it can be called before the first use; the clock also survives
// Close.
void AnswerHistory::SetClock(std::function<std::int64_t()> unixMilliseconds) {
    S().clock = std::move(unixMilliseconds);
}

bool AnswerHistory::ExportCsv(const fs::path& file, std::string& error, std::int64_t* written) {
    auto& s = Ready();
    // The waiting rows go to the table first, because the export reads only the table.
    WriteBatch();
    if (s.db == nullptr) {
        error = "the answer history in " + s.file.string() + " cannot be read";
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    out << "date,mode,stage_kind,stage,direction,asked_romaji,asked_symbol,picked_romaji,picked_symbol,"
           "correct,"
           "seconds\n";
    Statement read(
        s.db,
        "SELECT at_ms, mode, stage_kind, stage_number, direction, asked, picked, correct, answer_ms "
        "FROM history_answers ORDER BY id;");
    std::int64_t lines = 0;
    int rc = SQLITE_DONE;
    // rc keeps the last result, so after the loop SQLITE_DONE means the table was read to its end
    // and anything else that it broke off.
    while (read.Ok() && (rc = sqlite3_step(*read)) == SQLITE_ROW) {
        int mode = sqlite3_column_int(*read, 1);
        std::string_view asked = Text(*read, 5);
        std::string_view picked = Text(*read, 6);
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.3f", sqlite3_column_int(*read, 8) / 1000.0);
        out << LocalTimeText(sqlite3_column_int64(*read, 0)) << ','
            << (ValidMode(mode) ? GameModeExtension::GetName(static_cast<GameMode>(mode))
                                : std::to_string(mode))
            << ',' << KindName(sqlite3_column_int(*read, 2)) << ',' << sqlite3_column_int(*read, 3) << ','
            << (sqlite3_column_int(*read, 4) == 1 ? "symbol-to-romaji" : "romaji-to-symbol") << ','
            << Field(asked) << ',' << Field(SymbolText(mode, asked)) << ',' << Field(picked) << ','
            << Field(SymbolText(mode, picked)) << ',' << (sqlite3_column_int(*read, 7) ? 1 : 0) << ','
            << seconds << '\n';
        ++lines;
    }
    // Flushing before the stream is checked brings out write errors still hidden behind buffered
    // data, such as a full disk.
    out.flush();
    if (!read.Ok() || rc != SQLITE_DONE) {
        error = "the answer history in " + s.file.string() + " could not be read to the end (" +
                sqlite3_errmsg(s.db) + "); " + std::to_string(lines) + " answers were written";
        return false;
    }
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    if (written != nullptr)
        *written = lines;
    return true;
}

// Does nothing when the store was never opened, so it may be called twice. Rows that still cannot
// be written are dropped with the State, which is why their number is logged.
void AnswerHistory::Close() {
    auto& s = S();
    if (!s.loaded)
        return;
    if (!WriteBatch() && !s.batch.empty())
        engine::Debug::LogError("[AnswerHistory]: {Close} " + std::to_string(s.batch.size()) +
                                " answers could not be written to " + s.file.string() + " and are lost");
    // Every Statement is a local that has been finalized by now; sqlite3_close refuses a
    // connection with open statements. A null connection is accepted.
    sqlite3_close(s.db);
    bool subscribed = s.subscribed;
    auto clock = std::move(s.clock);
    // Replacing the whole State also clears loaded, so the next Ready opens the file again. Only
    // the subscription and the clock are carried over.
    s = State{};
    s.subscribed = subscribed;
    s.clock = std::move(clock);
}

#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/GameMode.h"
#include "core/Leitner.h"

// What kind of round an answer was given in: the two stage modes (same values) and the rounds beside them.
enum class AnswerStageKind : std::uint8_t { TimeAttack = 1, Learning = 2, Practice = 3, Review = 4 };
// Which way the question went: a romaji asked and a symbol picked, or the other way (play with romaji).
enum class AnswerDirection : std::uint8_t { RomajiToSymbol = 0, SymbolToRomaji = 1 };

// A symbol missed in a stage, with what was picked in its place the last time.
struct Mistake {
    int asked = -1;
    int picked = -1;
};

// Everything the history knows of one symbol, kept for ever.
struct SymbolHistory {
    int answers = 0;
    int correct = 0;
    LeitnerCard card;
    // Local day of the last answer; 0 when never answered.
    int lastDay = 0;
    bool dirty = false;
};

struct DayHistory {
    int day = 0;
    int answers = 0;
    int correct = 0;
};

// A symbol asked and another picked in its place, by row in the mode's table.
struct Confusion {
    int asked = -1;
    int picked = -1;
    int count = 0;
};

// Every answer the player gives, in tables of their own in the preference file (never in preference keys):
// raw answers (at least the last KeptAnswers), per-symbol totals and review boxes for ever, confusions and
// days for ever. Recording is a copy into a batch kept in memory; the batch is written in one transaction
// at the end of a stage, when the game goes to the background and when the store closes, so a kill loses
// at most the answers since then. A damaged file is salvaged by the preference store first (so the stars
// come back); the history then copies whatever of its own rows still read out of the damaged copy.
class AnswerHistory {
public:
    static constexpr int KeptAnswers = 100000;
    // Answers a batch holds without allocating; a full batch is written at once.
    static constexpr int BatchCapacity = 4096;

    // Opens and loads the history, so the first answer of a stage does not.
    static void Prepare();
    static void Record(GameMode gameMode, AnswerStageKind kind, int stageNumber, AnswerDirection direction,
                       std::string_view askedRomaji, std::string_view pickedRomaji, bool correct,
                       float secondsToAnswer);
    // Writes the batch; true when nothing is left waiting.
    static bool Flush();
    static int PendingCount();

    // Forgets the last stage's mistakes; the game calls it as a stage starts.
    static void BeginStage();
    // The symbols missed since, in the order first missed, each once (practice and review rounds aside).
    static std::vector<Mistake> GetStageMistakes();
    static GameMode GetStageGameMode();

    static const SymbolHistory& GetSymbol(GameMode gameMode, int index);
    // Asked/picked pairs, most frequent first.
    static std::vector<Confusion> GetTopConfusions(GameMode gameMode, int count);
    static int GetConfusionCount(GameMode gameMode, int asked, int picked);
    // `count` days ending with `lastDay`, oldest first, days without answers included as zeros.
    static std::vector<DayHistory> GetDays(GameMode gameMode, int lastDay, int count);
    // Days in a row with an answer in any mode, ending today (or yesterday, while today has none yet).
    static int GetStreak(int today);
    static int CountDue(GameMode gameMode, int today);
    // Answers in the raw table, this run's waiting batch included.
    static std::int64_t CountStoredAnswers();
    // Rows copied out of a damaged file this run, when there was one.
    static std::optional<int> GetSalvagedRows();

    // Local days since 1970-01-01, by the history's clock.
    static int Today();
    static int DayOf(std::int64_t unixMilliseconds);
    // Milliseconds since 1970 the history stamps answers with; nothing gives the system clock back.
    static void SetClock(std::function<std::int64_t()> unixMilliseconds);

    // Writes every stored answer as CSV, one line each, oldest first; false with `error` filled.
    static bool ExportCsv(const std::filesystem::path& file, std::string& error,
                          std::int64_t* written = nullptr);

    // Writes the batch and lets go of the file; the next use opens the preference store's file again.
    static void Close();
};

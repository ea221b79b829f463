/*
 * Progress lives entirely in PlayerPrefs; these functions keep no state of their own. Stage
 * records are found by keys built from mode names, and a missing record reads as 0. The setters
 * compare with the stored value before writing, so replaying an old stage does not lower progress.
 */
#include "core/PlayerProgressManager.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <ctime>

#include "engine/PlayerPrefs.h"
#include "persistence/BriskoLogger.h"

using engine::PlayerPrefs;

namespace {

// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t UnixEpochTicks = 621355968000000000LL;

}  // namespace

void PlayerProgressManager::SaveAsAlreadyPlayed() {
    PlayerPrefs::SetInt(ALREADY_PLAYED_KEY, 1);
}

bool PlayerProgressManager::HasAlreadyPlayed() {
    // Any stored number other than 1 counts as not played.
    return PlayerPrefs::HasKey(ALREADY_PLAYED_KEY) && PlayerPrefs::GetInt(ALREADY_PLAYED_KEY) == 1;
}

bool PlayerProgressManager::HasFirstPlayDate() {
    return PlayerPrefs::HasKey(FIRST_PLAY_DATE_KEY);
}

// Replaces a date already stored, so a caller that wants to keep the first one checks
// HasFirstPlayDate before.
void PlayerProgressManager::SaveFirstPlayDate() {
    // Stored as text because a tick count is far beyond the range of a 32-bit int.
    PlayerPrefs::SetString(FIRST_PLAY_DATE_KEY, std::to_string(GetCurrentDateTicks()));
}

std::int64_t PlayerProgressManager::GetCurrentDateTicks() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    auto sinceEpoch = duration_cast<nanoseconds>(now.time_since_epoch()).count();
    // Nanoseconds divided by 100 give ticks, and the offset from UTC turns them into local time.
    // At UTC-3 tm_gmtoff is -10800, which takes off 108,000,000,000 ticks.
    return UnixEpochTicks + sinceEpoch / 100 + static_cast<std::int64_t>(local.tm_gmtoff) * 10'000'000LL;
}

std::int64_t PlayerProgressManager::GetFirstPlayDate() {
    if (!HasFirstPlayDate())
        return GetCurrentDateTicks();
    const std::string text = PlayerPrefs::GetString(FIRST_PLAY_DATE_KEY);
    std::int64_t ticks = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // The whole text must be one number: "123abc" parses as 123 but stops before the end, so it is
    // rejected. Empty text and a number too large for 64 bits come back as errors.
    if (error != std::errc{} || end != text.data() + text.size() || ticks < 0) {
        // A damaged date must not stop the game; it reads as today and stays stored for inspection.
        Com::BriskoGameStudio::Logger::BriskoLogger::LogWarning(
            "[PlayerProgressManager]: {GetFirstPlayDate} Data de primeiro jogo inválida: \"" + text +
            "\". A data atual será utilizada.");
        return GetCurrentDateTicks();
    }
    return ticks;
}

// Hiragana, TimeAttack and stage 3 give "Hiragana_TimeAttack_3". A change to this format would
// leave ratings already saved out of reach.
std::string PlayerProgressManager::GetStageStarsKey(GameMode gameMode, StageMode stageMode, int stageNumber) {
    return GameModeExtension::GetName(gameMode) + "_" + StageModeExtension::GetName(stageMode) + "_" +
           std::to_string(stageNumber);
}

std::string PlayerProgressManager::GetLastStageKey(GameMode gameMode, StageMode stageMode) {
    // The fixed ending keeps this key apart from the star keys, which end in a number.
    return GameModeExtension::GetName(gameMode) + "_" + StageModeExtension::GetName(stageMode) +
           "_last_stage";
}

void PlayerProgressManager::SetStageStars(GameMode gameMode, StageMode stageMode, int stageNumber,
                                          int stars) {
    const std::string key = GetStageStarsKey(gameMode, stageMode, stageNumber);
    // With 3 stored, a result of 2 changes nothing. A first result of 0 is not written either,
    // since a missing key already reads as 0.
    if (stars <= PlayerPrefs::GetInt(key, 0))
        return;
    PlayerPrefs::SetInt(key, stars);
}

int PlayerProgressManager::GetStageStars(GameMode gameMode, StageMode stageMode, int stageNumber) {
    return PlayerPrefs::GetInt(GetStageStarsKey(gameMode, stageMode, stageNumber), 0);
}

void PlayerProgressManager::SetLastStageNumber(GameMode gameMode, StageMode stageMode, int stageNumber,
                                               bool forceOverwrite) {
    const std::string key = GetLastStageKey(gameMode, stageMode);
    // With 5 stored, stage 3 is ignored unless forceOverwrite is set, which moves the record back
    // to 3.
    if (!forceOverwrite && PlayerPrefs::GetInt(key, 0) >= stageNumber)
        return;
    PlayerPrefs::SetInt(key, stageNumber);
}

int PlayerProgressManager::GetLastStageNumber(GameMode gameMode, StageMode stageMode) {
    return PlayerPrefs::GetInt(GetLastStageKey(gameMode, stageMode), 0);
}

int PlayerProgressManager::GetStarsByGameMode(GameMode gameMode, StageMode stageMode, int stagesCount) {
    // Summed wide: a damaged store may hold any number under a stage's key.
    std::int64_t total = 0;
    // Stages count from 1, and a count of 0 or less gives 0.
    for (int stageNumber = 1; stageNumber <= stagesCount; ++stageNumber) {
        total += GetStageStars(gameMode, stageMode, stageNumber);
    }
    // Two ratings of 2,000,000,000 sum to 4,000,000,000 and come back as INT_MAX instead of
    // wrapping to a negative number.
    return static_cast<int>(std::clamp<std::int64_t>(total, INT_MIN, INT_MAX));
}

void PlayerProgressManager::Clear() {
    PlayerPrefs::DeleteAll();
}

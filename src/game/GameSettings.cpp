#include "game/GameSettings.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/Debug.h"
#include "engine/Resources.h"

namespace {

// A whole number within [low, high], or the reason it is not: a JSON 6.4e99 or 2.5 is no count, and
// converting one to int would be undefined.
int ReadWhole(const nlohmann::json& json, const char* name, int low, int high, const std::string& meaning) {
    const nlohmann::json& value = json.at(name);
    std::optional<std::int64_t> whole;
    if (value.is_number_unsigned() && value.get<std::uint64_t>() <= static_cast<std::uint64_t>(high))
        whole = static_cast<std::int64_t>(value.get<std::uint64_t>());
    else if (value.is_number_integer() && !value.is_number_unsigned())
        whole = value.get<std::int64_t>();
    if (!whole || *whole < low || *whole > high)
        throw std::invalid_argument(std::string(name) + " must be " + meaning);
    return static_cast<int>(*whole);
}

void ReadDelay(const nlohmann::json& json, const char* name, float& field) {
    if (!json.contains(name))
        return;
    const nlohmann::json& value = json.at(name);
    // Read as a double: a float cannot hold 1e300, and a pause of more than a few seconds between two
    // questions is a slip of the file, not a design (1e30 s would keep a stage from ever ending).
    double seconds = value.is_number() ? value.get<double>() : -1.0;
    if (!(seconds >= 0.0 && seconds <= GameSettings::MaximumDelaySeconds))
        throw std::invalid_argument(std::string(name) + " must be a number of seconds from 0 to " +
                                    std::to_string(static_cast<int>(GameSettings::MaximumDelaySeconds)));
    field = static_cast<float>(seconds);
}

}  // namespace

void from_json(const nlohmann::json& json, GameSettings& settings) {
    int mode = ReadWhole(json, "defaultGameMode", static_cast<int>(GameMode::Hiragana),
                         static_cast<int>(GameMode::Kanji), "1 (Hiragana), 2 (Katakana) or 3 (Kanji)");
    int capacity =
        ReadWhole(json, "maximumTweensAllowed", 1, GameSettings::MaximumTweensAllowed,
                  "a whole number from 1 to " + std::to_string(GameSettings::MaximumTweensAllowed));
    GameSettings read;
    read.defaultGameMode = static_cast<GameMode>(mode);
    read.maximumTweensAllowed = capacity;
    ReadDelay(json, "defaultDelayBetweenTimeAttackRounds", read.defaultDelayBetweenTimeAttackRounds);
    ReadDelay(json, "slowDelayBetweenTimeAttackRounds", read.slowDelayBetweenTimeAttackRounds);
    ReadDelay(json, "defaultDelayBetweenLearningRounds", read.defaultDelayBetweenLearningRounds);
    ReadDelay(json, "slowDelayBetweenLearningRounds", read.slowDelayBetweenLearningRounds);
    settings = read;
}

GameSettings GameSettings::Load() {
    std::optional<nlohmann::json> json = engine::Resources::LoadJson(AssetPath);
    if (!json) {
        engine::Debug::LogWarning("[GameSettings]: {Load} " +
                                  engine::Resources::PathOf(std::string(AssetPath) + ".json").string() +
                                  " is missing or unreadable; playing with the built-in values.");
        return {};
    }
    try {
        return json->get<GameSettings>();
    } catch (const std::exception& e) {
        engine::Debug::LogWarning("[GameSettings]: {Load} " +
                                  engine::Resources::PathOf(std::string(AssetPath) + ".json").string() +
                                  ": " + e.what() + "; playing with the built-in values.");
        return {};
    }
}

/*
 * Loads the flow settings from a JSON asset and checks them on the way in. Load fetches the
 * document, and the library's get calls from_json, which throws on a bad value. Load catches that,
 * logs the reason and returns the built-in values, so a damaged asset does not stop the game.
 */
#include "game/GameSettings.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Debug.h"
#include "engine/Resources.h"

namespace {

void ReadDelay(const nlohmann::json& json, const char* name, float& field) {
    if (!json.contains(name))
        return;
    float value = json.at(name).get<float>();
    // Written as a negation so that NaN is refused too; a plain value < 0 test would let it
    // through.
    if (!(value >= 0.0f))
        throw std::invalid_argument(std::string(name) + " must be a number of seconds, 0 or more");
    field = value;
}

}  // namespace

void from_json(const nlohmann::json& json, GameSettings& settings) {
    // Mode and capacity are required: at() throws when the key is absent, unlike the optional
    // delays.
    int mode = json.at("defaultGameMode").get<int>();
    if (mode < static_cast<int>(GameMode::Hiragana) || mode > static_cast<int>(GameMode::Kanji))
        throw std::invalid_argument("defaultGameMode must be 1 (Hiragana), 2 (Katakana) or 3 (Kanji)");
    int capacity = json.at("maximumTweensAllowed").get<int>();
    if (capacity < 1)
        throw std::invalid_argument("maximumTweensAllowed must be at least 1");
    // Filled aside and assigned last, so a throw halfway leaves the caller's object untouched. If
    // the third delay is -1, the two already read are discarded with it.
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

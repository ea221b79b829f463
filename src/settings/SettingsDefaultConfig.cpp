/*
 * Fills the defaults from JSON; at() throws on a missing key, so all five must be present even
 * though the fields have initial values.
 */
#include "settings/SettingsDefaultConfig.h"

#include <algorithm>
#include <nlohmann/json.hpp>

void from_json(const nlohmann::json& json, SettingsDefaultConfig& config) {
    json.at("playWithRomaji").get_to(config.playWithRomaji);
    json.at("showKanjiReadingEnabled").get_to(config.showKanjiReadingEnabled);
    json.at("showSingleOptionWhileSymbolIsNotLearned").get_to(config.showSingleOptionWhileSymbolIsNotLearned);
    // A volume of 1.5 becomes 1 and one of -0.2 becomes 0.
    config.soundEffectsDefaultVolume =
        std::clamp(json.at("soundEffectsDefaultVolume").get<float>(), 0.0f, 1.0f);
    config.kanaAudioDefaultVolume = std::clamp(json.at("kanaAudioDefaultVolume").get<float>(), 0.0f, 1.0f);
}

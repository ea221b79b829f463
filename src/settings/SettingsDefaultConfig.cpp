#include "settings/SettingsDefaultConfig.h"

#include <algorithm>
#include <nlohmann/json.hpp>

void from_json(const nlohmann::json& json, SettingsDefaultConfig& config) {
    json.at("playWithRomaji").get_to(config.playWithRomaji);
    json.at("showKanjiReadingEnabled").get_to(config.showKanjiReadingEnabled);
    json.at("showSingleOptionWhileSymbolIsNotLearned").get_to(config.showSingleOptionWhileSymbolIsNotLearned);
    // Clamped as doubles: a float cannot hold 1e300, and turning one into a float would be undefined.
    auto volume = [&](const char* name) {
        return static_cast<float>(std::clamp(json.at(name).get<double>(), 0.0, 1.0));
    };
    config.soundEffectsDefaultVolume = volume("soundEffectsDefaultVolume");
    config.kanaAudioDefaultVolume = volume("kanaAudioDefaultVolume");
}

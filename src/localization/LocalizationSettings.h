#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "localization/Language.h"
#include "localization/LocalizationLanguage.h"
#include "localization/LocalizationLanguageSource.h"

// The designer values of the localization manager, kept in assets/Settings/LocalizationSettings.json.
struct LocalizationSettings {
    static constexpr const char* AssetPath = "Settings/LocalizationSettings";

    LocalizationLanguageSource languageSource = LocalizationLanguageSource::SystemLanguage;
    Language defaultLanguage = Language::English;
    // Order matters: the first entry matching the device wins.
    std::vector<LocalizationLanguage> supportedLanguages;

    // The asset, or every language in enumeration order with English as default when it cannot be read.
    static LocalizationSettings Load();
    static LocalizationSettings AllLanguages();
};

void from_json(const nlohmann::json& json, LocalizationSettings& settings);

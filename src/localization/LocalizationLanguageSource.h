#pragma once

// Where the device language is read from.
enum class LocalizationLanguageSource : int {
    None = 0,
    SystemLanguage = 1,
    CurrentCulture = 2,
    CurrentUICulture = 3,
};

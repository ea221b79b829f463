#pragma once

// The user-interface languages, stored by their integer value.
enum class Language : int {
    Chinese = 0,
    English = 1,
    Spanish = 2,
    Korean = 3,
    French = 4,
    Japanese = 5,
    Portuguese = 6,
    Vietnamese = 7,
    Thai = 8,
    Indonesian = 9,
    Tagalog = 10,
};

inline constexpr int LanguageCount = 11;

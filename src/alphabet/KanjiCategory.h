/*
 * Numbers the kanji categories; KanjiCategoryExtension indexes its name table by these values, so
 * the two must stay in step.
 */
#pragma once

#include <cstdint>

enum class KanjiCategory : std::int32_t {
    Numbers = 0,
    ElementsOfNature = 1,
    Verbs = 2,
    Colors = 3,
    Family = 4,
    Foods = 5,
    MeansOfTransport = 6,
    Sports = 7,
    Animals = 8,
    Unknown = 9
};

#pragma once

#include <string>

#include "alphabet/KanjiCategory.h"

class KanjiCategoryExtension {
public:
    // "kanji-category." and the category's name, for the title of its group in the kanji table.
    static std::string GetLocalizationKey(KanjiCategory category);
};

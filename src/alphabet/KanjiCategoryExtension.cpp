/*
 * Turns a category into its localization key through a name table.
 */
#include "alphabet/KanjiCategoryExtension.h"

#include <array>

namespace {

// By the category's value.
constexpr std::array<const char*, 10> Names{
    "numbers", "elements-nature", "verbs",  "colors",  "family",
    "foods",   "means-transport", "sports", "animals", "unknown",
};

std::string NameOf(KanjiCategory category) {
    auto index = static_cast<std::size_t>(category);
    // A negative value becomes a huge index in the cast, so one test covers both ends; 42 gives
    // "kanji-category.42".
    if (index < Names.size())
        return Names[index];
    return std::to_string(static_cast<int>(category));
}

}  // namespace

std::string KanjiCategoryExtension::GetLocalizationKey(KanjiCategory category) {
    return "kanji-category." + NameOf(category);
}

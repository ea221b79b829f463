#include "alphabet/KanjiCategoryExtension.h"

namespace {

std::string NameOf(KanjiCategory category) {
    switch (category) {
        case KanjiCategory::Numbers:
            return "numbers";
        case KanjiCategory::ElementsOfNature:
            return "elements-nature";
        case KanjiCategory::Verbs:
            return "verbs";
        case KanjiCategory::Colors:
            return "colors";
        case KanjiCategory::Family:
            return "family";
        case KanjiCategory::Foods:
            return "foods";
        case KanjiCategory::MeansOfTransport:
            return "means-transport";
        case KanjiCategory::Sports:
            return "sports";
        case KanjiCategory::Animals:
            return "animals";
        case KanjiCategory::Unknown:
            return "unknown";
    }
    return std::to_string(static_cast<int>(category));
}

}  // namespace

std::string KanjiCategoryExtension::GetLocalizationKey(KanjiCategory category) {
    return "kanji-category." + NameOf(category);
}

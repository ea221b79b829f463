/*
 * Deals the kanji symbols into levels once, then keeps the romajis of a chosen window of levels
 * for lookups and random picks. The constructor fills the levels, but no romaji is available until
 * Init has run. Each Init replaces the previous window.
 */
#include "alphabet/KanjiAlphabetHandler.h"

#include <algorithm>

#include "alphabet/KanjiSymbolExtension.h"
#include "engine/Random.h"

namespace {

// Levels never cross a category; how many kanji each level takes, in member order.
constexpr std::array<int, KanjiAlphabetHandler::LevelCount> LevelSizes = {5, 6, 5, 5, 7, 6, 6, 4,
                                                                          5, 5, 5, 4, 7, 5, 5};

}  // namespace

KanjiAlphabetHandler::KanjiAlphabetHandler() {
    int next = 0;
    for (std::size_t level = 0; level < LevelSizes.size(); ++level) {
        // The sizes add up to 80, so the values 0 to 79 are dealt once each: level 1 takes 0 to 4,
        // level 2 takes 5 to 10.
        for (int i = 0; i < LevelSizes[level]; ++i)
            KanjisPerLevel[level].push_back(static_cast<KanjiSymbol>(next++));
    }
}

void KanjiAlphabetHandler::Init(int minLevel, int maxLevel) {
    availableRomajis.clear();
    // Levels count from 1 and the array from 0. Init(0, 2) loads levels 1 and 2, which makes 11
    // romajis.
    for (int level = std::max(minLevel, 1); level <= std::min(maxLevel, LevelCount); ++level) {
        for (KanjiSymbol kanji : KanjisPerLevel[static_cast<std::size_t>(level - 1)]) {
            availableRomajis.push_back(KanjiSymbolExtension::GetName(kanji));
        }
    }
}

bool KanjiAlphabetHandler::IsRomajiAvailable(const std::string& romaji) const {
    return std::find(availableRomajis.begin(), availableRomajis.end(), romaji) != availableRomajis.end();
}

std::string KanjiAlphabetHandler::GetRandomRomaji() const {
    if (availableRomajis.empty())
        return {};
    return availableRomajis[static_cast<std::size_t>(engine::Random::Range(0, GetAvailableRomajisCount()))];
}

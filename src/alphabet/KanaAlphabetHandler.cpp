/*
 * Turns a range of levels into a flat list of romaji, which the availability check and the random
 * draw then read. The constructor expands the rows once; each Init rebuilds the list from them.
 */
#include "alphabet/KanaAlphabetHandler.h"

#include <algorithm>
#include <utility>

#include "alphabet/KanaExtension.h"
#include "engine/Random.h"

namespace {

// Level n is row n of the syllabary; the first member of each row, and how many it holds.
constexpr std::array<std::pair<Kana, int>, KanaAlphabetHandler::LevelCount> Rows = {{
    {Kana::A, 5},
    {Kana::KA, 5},
    {Kana::GA, 5},
    {Kana::SA, 5},
    {Kana::ZA, 5},
    {Kana::TA, 5},
    {Kana::DA, 5},
    {Kana::NA, 5},
    {Kana::HA, 5},
    {Kana::BA, 5},
    {Kana::PA, 5},
    {Kana::MA, 5},
    {Kana::YA, 3},
    {Kana::RA, 5},
    {Kana::WA, 3},
}};

}  // namespace

// Relies on the members of a row having consecutive values: {YA, 3} expands to YA, YU and YO.
KanaAlphabetHandler::KanaAlphabetHandler() {
    for (std::size_t level = 0; level < Rows.size(); ++level) {
        auto [first, count] = Rows[level];
        for (int i = 0; i < count; ++i)
            KanasPerLevel[level].push_back(static_cast<Kana>(static_cast<int>(first) + i));
    }
}

void KanaAlphabetHandler::Init(int minLevel, int maxLevel) {
    availableRomajis.clear();
    // Init(14, 20) is cut to levels 14 and 15 and yields 5 + 3 = 8 romaji; a minimum above the
    // maximum yields none.
    for (int level = std::max(minLevel, 1); level <= std::min(maxLevel, LevelCount); ++level) {
        for (Kana kana : KanasPerLevel[static_cast<std::size_t>(level - 1)]) {
            availableRomajis.push_back(KanaExtension::GetName(kana).value_or(""));
        }
    }
}

bool KanaAlphabetHandler::IsRomajiAvailable(const std::string& romaji) const {
    return std::find(availableRomajis.begin(), availableRomajis.end(), romaji) != availableRomajis.end();
}

std::string KanaAlphabetHandler::GetRandomRomaji() const {
    // Without this check an empty list would still be indexed.
    if (availableRomajis.empty())
        return {};
    return availableRomajis[static_cast<std::size_t>(engine::Random::Range(0, GetAvailableRomajisCount()))];
}

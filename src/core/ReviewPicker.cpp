/*
 * Chooses the symbols of a review round and the wrong options shown beside each, working from the
 * answer history. PickRound filters the table by due day, sorts what is left and cuts it to the
 * limit. PickDistractors fills its list from three sources in falling order of usefulness, and
 * LookAlikes supplies the second from the fixed pair tables below. Symbols travel as row numbers;
 * romaji serves only to match the pairs.
 */
#include "core/ReviewPicker.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/AnswerHistory.h"
#include "core/HistorySymbols.h"
#include "engine/Random.h"

namespace {

// Unordered: a pair is matched from either side, so each needs listing only once. The views point
// at string literals, which outlive every use.
struct Pair {
    std::string_view a;
    std::string_view b;
};

// By romaji, since hiragana and katakana share them but not their shapes.
constexpr std::array<Pair, 24> HIRAGANA_LOOK_ALIKES{{
    {"sa", "chi"}, {"sa", "ki"}, {"ki", "chi"}, {"nu", "me"}, {"ne", "re"}, {"ne", "wa"},
    {"re", "wa"},  {"ru", "ro"}, {"ha", "ho"},  {"ha", "ke"}, {"i", "ri"},  {"ko", "ni"},
    {"u", "ra"},   {"a", "o"},   {"a", "nu"},   {"ma", "mo"}, {"ta", "na"}, {"shi", "tsu"},
    {"ba", "pa"},  {"bi", "pi"}, {"bu", "pu"},  {"be", "pe"}, {"bo", "po"}, {"so", "ro"},
}};
constexpr std::array<Pair, 24> KATAKANA_LOOK_ALIKES{{
    {"shi", "tsu"}, {"so", "n"},  {"shi", "n"}, {"so", "tsu"}, {"ku", "ke"},  {"ku", "ta"},
    {"ke", "ta"},   {"nu", "su"}, {"fu", "wa"}, {"u", "wa"},   {"chi", "te"}, {"ko", "yu"},
    {"ko", "ro"},   {"ma", "mu"}, {"ru", "re"}, {"na", "me"},  {"so", "ri"},  {"wo", "yo"},
    {"ha", "ho"},   {"e", "ni"},  {"ba", "pa"}, {"hi", "bi"},  {"ho", "bo"},  {"a", "ma"},
}};
// A name may stand in several pairs, and their order is the order of the results: "ni" gives "san"
// first, then "ichi".
constexpr std::array<Pair, 12> KANJI_LOOK_ALIKES{{
    {"tori", "niwatori"},
    {"ane", "imouto"},
    {"ani", "otouto"},
    {"chichi", "sofu"},
    {"haha", "sobo"},
    {"kuruma", "densha"},
    {"chi", "chikatetsu"},
    {"ni", "san"},
    {"ichi", "ni"},
    {"hachi", "roku"},
    {"aka", "aoi"},
    {"shiro", "kuro"},
}};

// Appends the partner's row for each pair that holds the romaji. A partner that is not in the
// mode's table gets -1 and is skipped, as is a row already in the list.
template <std::size_t N>
void AddLookAlikes(const std::array<Pair, N>& pairs, GameMode gameMode, std::string_view romaji,
                   std::vector<int>& out) {
    for (const Pair& pair : pairs) {
        // For "sa" in hiragana, the first pair gives "chi" and the second "ki"; a pair without
        // "sa" gives an empty view, which stands for no partner.
        std::string_view other = pair.a == romaji ? pair.b : pair.b == romaji ? pair.a : std::string_view();
        int index = other.empty() ? -1 : HistorySymbols::IndexOf(gameMode, other);
        if (index >= 0 && std::find(out.begin(), out.end(), index) == out.end())
            out.push_back(index);
    }
}

// A symbol without answers counts as 0, which avoids dividing by zero and sorts it with the
// weakest.
float Accuracy(const SymbolHistory& symbol) {
    return symbol.answers == 0 ? 0.0f
                               : static_cast<float>(symbol.correct) / static_cast<float>(symbol.answers);
}

}  // namespace

std::vector<int> ReviewPicker::PickRound(GameMode gameMode, int today, int limit) {
    std::vector<int> due;
    for (int i = 0; i < HistorySymbols::Count(gameMode); ++i) {
        if (Leitner::IsDue(AnswerHistory::GetSymbol(gameMode, i).card, today))
            due.push_back(i);
    }
    // Box 1 comes before box 3 whatever their accuracy; within a box, 2 right of 4 (0.5) comes
    // before 3 of 4 (0.75). Full ties keep table order because the sort is stable.
    std::stable_sort(due.begin(), due.end(), [gameMode](int a, int b) {
        const SymbolHistory& x = AnswerHistory::GetSymbol(gameMode, a);
        const SymbolHistory& y = AnswerHistory::GetSymbol(gameMode, b);
        if (x.card.box != y.card.box)
            return x.card.box < y.card.box;
        if (Accuracy(x) != Accuracy(y))
            return Accuracy(x) < Accuracy(y);
        return x.card.dueDay < y.card.dueDay;
    });
    // A negative limit is less than any size, so it lands here and max turns it into an empty
    // round instead of a huge size_t.
    if (static_cast<int>(due.size()) > limit)
        due.resize(static_cast<std::size_t>(std::max(0, limit)));
    return due;
}

std::vector<int> ReviewPicker::LookAlikes(GameMode gameMode, int symbol) {
    std::vector<int> out;
    if (symbol < 0 || symbol >= HistorySymbols::Count(gameMode))
        return out;
    std::string_view romaji = HistorySymbols::RomajiAt(gameMode, symbol);
    if (gameMode == GameMode::Hiragana)
        AddLookAlikes(HIRAGANA_LOOK_ALIKES, gameMode, romaji, out);
    else if (gameMode == GameMode::Katakana)
        AddLookAlikes(KATAKANA_LOOK_ALIKES, gameMode, romaji, out);
    else
        AddLookAlikes(KANJI_LOOK_ALIKES, gameMode, romaji, out);
    return out;
}

std::vector<int> ReviewPicker::PickDistractors(GameMode gameMode, int symbol, int count) {
    std::vector<int> out;
    // The one gate into the result: it enforces the count, bars the symbol itself and drops
    // repeats, so the sources below can overlap freely.
    auto add = [&out, symbol, count](int candidate) {
        if (static_cast<int>(out.size()) < count && candidate != symbol &&
            std::find(out.begin(), out.end(), candidate) == out.end())
            out.push_back(candidate);
    };
    int symbols = HistorySymbols::Count(gameMode);
    // Past confusions, most frequent first (ties in table order).
    std::vector<std::pair<int, int>> confused;
    for (int picked = 0; picked < symbols; ++picked) {
        int n = AnswerHistory::GetConfusionCount(gameMode, symbol, picked);
        if (n > 0)
            confused.emplace_back(n, picked);
    }
    std::stable_sort(confused.begin(), confused.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [n, picked] : confused)
        add(picked);
    for (int lookAlike : LookAlikes(gameMode, symbol))
        add(lookAlike);
    // The rest at random, from what is left.
    std::vector<int> rest;
    for (int i = 0; i < symbols; ++i) {
        if (i != symbol && std::find(out.begin(), out.end(), i) == out.end())
            rest.push_back(i);
    }
    // Each draw leaves the pool, so the loop ends even when the table has too few symbols; the
    // caller then gets fewer than count.
    while (static_cast<int>(out.size()) < count && !rest.empty()) {
        std::size_t pick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(rest.size())));
        add(rest[pick]);
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return out;
}

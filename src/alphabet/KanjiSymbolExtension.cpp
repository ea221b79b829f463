/*
 * Names a kanji symbol from a table indexed by its enum value, as spelled or in lower case.
 * KanjiProperty::Match compares with the lower-case form and KanjiAlphabetHandler hands it out, so
 * a spelling changed here changes both.
 */
#include "alphabet/KanjiSymbolExtension.h"

#include <array>

#include "common/AsciiUtils.h"

namespace {

// The order is that of the enum values: index 8 is "Kyu". Fewer names than SymbolCount would still
// compile and leave null pointers at the end, which must not reach std::string.
constexpr std::array<const char*, KanjiSymbolExtension::SymbolCount> MemberNames = {
    "Ichi",    "Ni",      "San",      "Shi",        "Go",         "Roku",     "Shichi", "Hachi",  "Kyu",
    "Ju",      "Rei",     "Chi",      "Kaze",       "Hi",         "Mizu",     "Sora",   "Iru",    "Nomu",
    "Taberu",  "Hanasu",  "Hashiru",  "Miru",       "Kiku",       "Kau",      "Kuru",   "Akeru",  "Utau",
    "Odoru",   "Aka",     "Midori",   "Aoi",        "Kiiro",      "Shiro",    "Kuro",   "Chichi", "Haha",
    "Sofu",    "Sobo",    "Musuko",   "Musume",     "Ani",        "Ane",      "Otouto", "Imouto", "Gohan",
    "Tofu",    "Sashimi", "Sushi",    "Suupu",      "Shouyu",     "Men",      "Shake",  "Maguro", "Onigiri",
    "Kuruma",  "Hikouki", "Fune",     "Chikatetsu", "Shinkansen", "Jitensha", "Yotto",  "Densha", "Sensuikan",
    "Aikidou", "Juudou",  "Karate",   "Kendo",      "Sumou",      "Takkyuu",  "Yakyuu", "Inu",    "Neko",
    "Sakana",  "Tori",    "Niwatori", "Kumo",       "Kitsune",    "Kaeru",    "Kame",   "Hebi"};

}  // namespace

std::string KanjiSymbolExtension::GetMemberName(KanjiSymbol kanjiSymbol) {
    auto value = static_cast<int>(kanjiSymbol);
    // Keeps the index inside the table; the value 80 comes back as "80".
    if (value < 0 || value >= SymbolCount)
        return std::to_string(value);
    return MemberNames[static_cast<std::size_t>(value)];
}

std::string KanjiSymbolExtension::GetName(KanjiSymbol kanjiSymbol) {
    return AsciiUtils::ToLowerAscii(GetMemberName(kanjiSymbol));
}

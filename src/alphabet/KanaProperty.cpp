/*
 * Stores one row of a kana table and compares its romaji.
 */
#include "alphabet/KanaProperty.h"

#include <utility>

#include "common/AsciiUtils.h"

KanaProperty::KanaProperty(Kana kana, std::string romaji, std::string symbol)
    : kana(kana), romaji(std::move(romaji)), symbol(std::move(symbol)) {}

bool KanaProperty::Match(const std::string& romaji) const {
    // The parameter hides the field, hence the explicit this.
    return AsciiUtils::EqualsIgnoringAsciiCase(this->romaji, romaji);
}

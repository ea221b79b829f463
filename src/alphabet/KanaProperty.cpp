#include "alphabet/KanaProperty.h"

#include <utility>

#include "core/SorabiUtils.h"

KanaProperty::KanaProperty(Kana kana, std::string romaji, std::string symbol)
    : kana(kana), romaji(std::move(romaji)), symbol(std::move(symbol)) {}

bool KanaProperty::Match(const std::string& romaji) const {
    return SorabiUtils::EqualsIgnoringAsciiCase(this->romaji, romaji);
}

#include "alphabet/KanaProperty.h"

#include <utility>

namespace {

bool EqualsIgnoringAsciiCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

}  // namespace

KanaProperty::KanaProperty(Kana kana, std::string romaji, std::string symbol)
    : kana(kana), romaji(std::move(romaji)), symbol(std::move(symbol)) {}

bool KanaProperty::Match(const std::string& romaji) const {
    return EqualsIgnoringAsciiCase(this->romaji, romaji);
}

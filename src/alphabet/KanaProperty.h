#pragma once

#include <string>

#include "alphabet/IAlphabetProperty.h"
#include "alphabet/Kana.h"

class KanaProperty : public IAlphabetProperty {
public:
    KanaProperty(Kana kana, std::string romaji, std::string symbol);

    Kana GetKana() const { return kana; }
    const std::string& GetSymbol() const override { return symbol; }
    const std::string& GetRomaji() const { return romaji; }
    // Case does not matter: "KA", "Ka" and "ka" all answer to KA.
    bool Match(const std::string& romaji) const override;
    bool Match(Kana kana) const { return this->kana == kana; }

private:
    Kana kana;
    std::string romaji;
    std::string symbol;
};

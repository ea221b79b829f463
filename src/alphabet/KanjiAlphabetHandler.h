#pragma once

#include <array>
#include <string>
#include <vector>

#include "alphabet/IAlphabetHandler.h"
#include "alphabet/KanjiSymbol.h"

class KanjiAlphabetHandler : public IAlphabetHandler {
public:
    static constexpr int LevelCount = 15;

    KanjiAlphabetHandler();

    // Levels outside 1..LevelCount hold nothing, so a bad window is just smaller, never a crash.
    void Init(int minLevel, int maxLevel) override;
    bool IsRomajiAvailable(const std::string& romaji) const override;
    // An empty window gives an empty romaji.
    std::string GetRandomRomaji() const override;
    const std::vector<std::string>& GetAvailableRomajis() const override { return availableRomajis; }
    int GetAvailableRomajisCount() const override { return static_cast<int>(availableRomajis.size()); }

    const std::array<std::vector<KanjiSymbol>, LevelCount>& GetKanjisPerLevel() const {
        return KanjisPerLevel;
    }

private:
    std::array<std::vector<KanjiSymbol>, LevelCount> KanjisPerLevel;
    std::vector<std::string> availableRomajis;
};

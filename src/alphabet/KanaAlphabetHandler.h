#pragma once

#include <array>
#include <string>
#include <vector>

#include "alphabet/IAlphabetHandler.h"
#include "alphabet/Kana.h"

class KanaAlphabetHandler : public IAlphabetHandler {
public:
    static constexpr int LevelCount = 15;

    KanaAlphabetHandler();

    // Levels outside 1..LevelCount hold nothing, so a bad window is just smaller, never a crash.
    void Init(int minLevel, int maxLevel) override;
    bool IsRomajiAvailable(const std::string& romaji) const override;
    // An empty window gives an empty romaji.
    std::string GetRandomRomaji() const override;
    const std::vector<std::string>& GetAvailableRomajis() const override { return availableRomajis; }
    int GetAvailableRomajisCount() const override { return static_cast<int>(availableRomajis.size()); }

    const std::array<std::vector<Kana>, LevelCount>& GetKanasPerLevel() const { return KanasPerLevel; }

private:
    std::array<std::vector<Kana>, LevelCount> KanasPerLevel;
    std::vector<std::string> availableRomajis;
};

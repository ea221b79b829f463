#pragma once

#include <string>
#include <vector>

#include "alphabet/IAlphabetHandler.h"
#include "alphabet/KanaAlphabetHandler.h"
#include "alphabet/KanjiAlphabetHandler.h"

// The one entry point to the level windows: forwards to the handler of the current game mode.
class AlphabetManager {
public:
    static AlphabetManager& GetInstance();

    void Init(int minLevel, int maxLevel);
    bool IsRomajiAvailable(const std::string& romaji) const;
    std::string GetRandomRomaji() const;
    const std::vector<std::string>& GetAvailableRomajis() const;
    int GetAvailableRomajisCount() const;

    void SwitchToKanaMode() { alphabetHandler = &kanaAlphabetHandler; }
    void SwitchToKanjiMode() { alphabetHandler = &kanjiAlphabetHandler; }

    KanaAlphabetHandler& GetKanaAlphabetHandler() { return kanaAlphabetHandler; }
    KanjiAlphabetHandler& GetKanjiAlphabetHandler() { return kanjiAlphabetHandler; }

private:
    AlphabetManager() = default;

    KanaAlphabetHandler kanaAlphabetHandler;
    KanjiAlphabetHandler kanjiAlphabetHandler;
    // Nothing until a game mode is chosen; the forwarders then answer as an empty window.
    IAlphabetHandler* alphabetHandler = nullptr;
};

/*
 * Passes each request to the handler of the chosen game mode. Choose the mode before calling Init:
 * the call reaches just the current handler, and its levels are not remembered for a later switch.
 */
#include "alphabet/AlphabetManager.h"

namespace {

// GetAvailableRomajis returns a reference, so its empty answer must be an object that outlives the
// call.
const std::vector<std::string>& NoRomajis() {
    static const std::vector<std::string> none;
    return none;
}

}  // namespace

AlphabetManager& AlphabetManager::GetInstance() {
    static AlphabetManager instance;
    return instance;
}

void AlphabetManager::Init(int minLevel, int maxLevel) {
    if (alphabetHandler)
        alphabetHandler->Init(minLevel, maxLevel);
}

bool AlphabetManager::IsRomajiAvailable(const std::string& romaji) const {
    return alphabetHandler && alphabetHandler->IsRomajiAvailable(romaji);
}

std::string AlphabetManager::GetRandomRomaji() const {
    return alphabetHandler ? alphabetHandler->GetRandomRomaji() : std::string{};
}

const std::vector<std::string>& AlphabetManager::GetAvailableRomajis() const {
    return alphabetHandler ? alphabetHandler->GetAvailableRomajis() : NoRomajis();
}

int AlphabetManager::GetAvailableRomajisCount() const {
    return alphabetHandler ? alphabetHandler->GetAvailableRomajisCount() : 0;
}

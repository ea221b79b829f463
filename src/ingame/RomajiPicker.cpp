/*
 * Draws romaji at random from a source and rejects those that break the rules of the cycle. Play
 * sets the repeat limit and clears the state, so it has to run before the first pick of a stage.
 * PickRandomSymbol starts a new cycle when the old one is used up, then draws until
 * IsRomajiAvailableToPick accepts a candidate. The picked list, the repeat count and the previous
 * romaji are the state that both share.
 */
#include "ingame/RomajiPicker.h"

#include <algorithm>
#include <cmath>

#include "persistence/BriskoLogger.h"

using Com::BriskoGameStudio::Logger::BriskoLogger;
using Com::BriskoGameStudio::Logger::LogColor;

namespace {

// A source whose draws never produce an acceptable romaji (a damaged stage list) must not hang the frame.
constexpr int MaximumDraws = 100000;

}  // namespace

RomajiPicker::RomajiPicker(const IRomajiPickerSource& source, float repeatRate)
    : romajiPickerSource(&source), repeatRate(std::clamp(repeatRate, 0.0f, 1.0f)) {}

void RomajiPicker::Play() {
    repeatCount = 0;
    currentRomaji.reset();
    previousRomaji.reset();
    // Rounding up means that any rate above zero allows at least one repeat: 10 romaji at a rate
    // of 0.25 give 2.5, so 3 repeats.
    float product = repeatRate * static_cast<float>(romajiPickerSource->GetAvailableRomajiCount());
    repeatLimit = static_cast<int>(std::ceil(product));
    BriskoLogger::LogIfEditorOrDevelopmentBuild(BriskoLogger::FormatWithColor(
        "[RomajiPicker]: {Play} Quantidade maximo de repeticoes permitidas: " + std::to_string(repeatLimit),
        LogColor::White()));
    alreadyPickedRomajis.clear();
}

bool RomajiPicker::WasPicked(const std::string& romaji) const {
    return std::find(alreadyPickedRomajis.begin(), alreadyPickedRomajis.end(), romaji) !=
           alreadyPickedRomajis.end();
}

std::optional<std::string> RomajiPicker::PickRandomSymbol() {
    int available = romajiPickerSource->GetAvailableRomajiCount();
    if (available <= 0)
        return std::nullopt;
    // A cycle ends only when every romaji was asked and the repeats are spent: 10 romaji with 3
    // repeats make 13 questions, and the next call resets. The current romaji is kept, so it
    // cannot open the new cycle.
    if (static_cast<int>(alreadyPickedRomajis.size()) >= available && !CanRepeat()) {
        alreadyPickedRomajis.clear();
        repeatCount = 0;
        BriskoLogger::LogIfEditorOrDevelopmentBuild(BriskoLogger::FormatWithColor(
            "[RomajiPicker]: {PickRandomRomaji} Todos os romajis foram usados. A lista foi zerada novamente.",
            LogColor::Green()));
    }
    if (currentRomaji)
        previousRomaji = currentRomaji;
    // With a single romaji the only question is that one again.
    if (available == 1)
        previousRomaji.reset();

    std::optional<std::string> candidate;
    bool accepted = false;
    // Stops at the first acceptance, because accepting may already have spent a repeat.
    for (int draw = 0; draw < MaximumDraws && !accepted; ++draw) {
        candidate = romajiPickerSource->GetRandomRomaji();
        accepted = IsRomajiAvailableToPick(candidate);
    }
    if (!accepted)
        return std::nullopt;

    // Repeats are not stored again, so the list size counts distinct romaji and can be compared
    // with available.
    if (!WasPicked(*candidate))
        alreadyPickedRomajis.push_back(*candidate);
    BriskoLogger::LogIfEditorOrDevelopmentBuild("[RomajiPicker]: {PickRandomRomaji} Adicionando romaji " +
                                                *candidate);
    BriskoLogger::LogIfEditorOrDevelopmentBuild("[RomajiPicker]: {PickRandomRomaji} Total de romajis " +
                                                std::to_string(alreadyPickedRomajis.size()) + "/" +
                                                std::to_string(available));
    currentRomaji = std::move(candidate);
    return currentRomaji;
}

// The refusals come before the counting, so a rejected draw costs no repeat.
bool RomajiPicker::IsRomajiAvailableToPick(const std::optional<std::string>& romaji) {
    if (!romaji || romaji->empty() || romaji == previousRomaji ||
        !romajiPickerSource->IsRomajiAvailable(*romaji))
        return false;
    if (!WasPicked(*romaji))
        return true;
    if (!CanRepeat())
        return false;
    ++repeatCount;
    BriskoLogger::LogIfEditorOrDevelopmentBuild(
        "[RomajiPicker]: {IsRomajiAvailableToPick} Repetindo romaji " + *romaji);
    BriskoLogger::LogIfEditorOrDevelopmentBuild(
        "[RomajiPicker]: {IsRomajiAvailableToPick} Quantidade de repeticoes: " + std::to_string(repeatCount) +
        "/" + std::to_string(repeatLimit));
    return true;
}

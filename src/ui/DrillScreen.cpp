/*
 * Runs a drill as a loop over a DrillRound: AskNext shows the current symbol among distractors,
 * OnOptionClick judges and records the pick, and OnContinueClick hands the result to the round and
 * asks again. The timer in OnUpdate and a tap during the reveal both go on through
 * OnContinueClick. The answered flag gates the loop: a pick sets it and AskNext clears it, so a
 * question takes one pick and one step forward. Once the round is done, AskNext turns to Finish
 * instead of a question.
 */
#include "ui/DrillScreen.h"

#include <algorithm>

#include "alphabet/SoundManager.h"
#include "alphabet/SymbolSound.h"
#include "core/HistorySymbols.h"
#include "core/ReviewPicker.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "game/DrillParameter.h"
#include "localization/LocalizationManager.h"
#include "settings/SettingsController.h"
#include "uikit/UIManager.h"

using Com::BriskoGameStudio::UI::UIManager;

namespace {

// Skips a part whose reference yields nothing, so the callers need no checks of their own.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* live = text.Get())
        live->SetText(value);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* live = object.Get())
        live->SetActive(active);
}

}  // namespace

void DrillScreen::Show(UIScreenParameterPtr parameters) {
    UIScreen::Show(std::move(parameters));
    const auto* parameter = GetParametersAs<DrillParameter>();
    round = parameter != nullptr
                ? DrillRound(parameter->GetGameMode(), parameter->GetKind(), parameter->GetSymbols())
                : DrillRound();
    // The kind is read from the round rather than the parameter, which may be null here.
    SetText(parts.title, LocalizationManager::GetText(round.GetKind() == AnswerStageKind::Review
                                                          ? "drill.review-title"
                                                          : "drill.practice-title"));
    AnswerHistory::Prepare();
    AskNext();
}

void DrillScreen::Hide() {
    // Whatever was answered before leaving is kept, as at the end of a stage.
    AnswerHistory::Flush();
    // With answered cleared, OnUpdate stops counting, so a pause cut short by leaving cannot ask
    // the next question on a hidden screen.
    revealing = false;
    answered = false;
    UIScreen::Hide();
}

void DrillScreen::OnBackButtonClick(bool deviceButton) {
    UIScreen::OnBackButtonClick(deviceButton);
    UIManager::BackToPreviousScreen();
}

// AskNext makes the opposite choice for the question text, so the two have to change together or
// question and options would show the same form.
std::string DrillScreen::Shown(int symbol) const {
    GameMode mode = round.GetGameMode();
    // Options show symbols and the question a romaji, or the other way when the player plays with romaji.
    return SettingsController::IsPlayWithRomaji() ? HistorySymbols::RomajiAt(mode, symbol)
                                                  : HistorySymbols::SymbolAt(mode, symbol);
}

// The answer state, the reveal and the catcher are reset before the round is checked, so the
// closing view starts without them too.
void DrillScreen::AskNext() {
    revealing = false;
    answered = false;
    waitLeft = 0.0f;
    SetActive(parts.reveal, false);
    if (engine::Button* catcher = parts.continueCatcher.Get())
        catcher->GetGameObject().SetActive(false);
    if (round.IsDone()) {
        Finish();
        return;
    }
    SetActive(parts.done, false);
    SetActive(parts.optionsGroup, true);
    GameMode mode = round.GetGameMode();
    int symbol = round.Current();
    SetText(parts.progress, LocalizationManager::GetText("drill.left", std::to_string(round.Remaining())));
    SetText(parts.question, SettingsController::IsPlayWithRomaji() ? HistorySymbols::SymbolAt(mode, symbol)
                                                                   : HistorySymbols::RomajiAt(mode, symbol));
    // If fewer distractors come back than asked for, the list is shorter than OptionCount and the
    // loop below hides the buttons left over.
    optionSymbols = ReviewPicker::PickDistractors(mode, symbol, OptionCount - 1);
    // The insertion needs an offset from 0 to the size of the list: three distractors leave 0 to
    // 3, where 3 puts the right symbol last.
    int at = engine::Random::Range(0, static_cast<int>(optionSymbols.size()) + 1);
    optionSymbols.insert(optionSymbols.begin() + at, symbol);
    for (int i = 0; i < OptionCount; ++i) {
        bool used = i < static_cast<int>(optionSymbols.size());
        if (engine::Button* button = parts.options[static_cast<std::size_t>(i)].Get()) {
            button->GetGameObject().SetActive(used);
            // Undoes the lock that the previous answer put on the buttons; the repaint below
            // likewise removes its colors.
            button->SetInteractable(true);
        }
        Paint(i, parts.optionColor);
        if (used)
            SetText(parts.optionTexts[static_cast<std::size_t>(i)],
                    Shown(optionSymbols[static_cast<std::size_t>(i)]));
    }
    // Taken last, once the question is set up; OnOptionClick subtracts it to get the answer time.
    askedAt = engine::Time::GetUnscaledTime();
}

// The option must be within 0 to OptionCount - 1, because the array is indexed unchecked. A
// missing button or image is left alone.
void DrillScreen::Paint(int option, const engine::Color& color) {
    engine::Button* button = parts.options[static_cast<std::size_t>(option)].Get();
    if (button == nullptr)
        return;
    if (auto* image = button->GetGameObject().GetComponent<engine::Image>())
        image->SetColor(color);
}

void DrillScreen::OnOptionClick(int index) {
    // The upper bound is the number of options offered, not OptionCount, so an unused button can
    // never pick. A second tap on an answered question is dropped here as well.
    if (answered || round.IsDone() || index < 0 || index >= static_cast<int>(optionSymbols.size()))
        return;
    answered = true;
    GameMode mode = round.GetGameMode();
    int symbol = round.Current();
    int picked = optionSymbols[static_cast<std::size_t>(index)];
    lastCorrect = picked == symbol;
    // Recorded at the pick and not when the pause ends, so leaving during the pause does not lose
    // the answer. Both symbols go in by their romaji, whichever form was on screen.
    AnswerHistory::Record(mode, round.GetKind(), 0,
                          SettingsController::IsPlayWithRomaji() ? AnswerDirection::SymbolToRomaji
                                                                 : AnswerDirection::RomajiToSymbol,
                          HistorySymbols::RomajiAt(mode, symbol), HistorySymbols::RomajiAt(mode, picked),
                          lastCorrect, engine::Time::GetUnscaledTime() - askedAt);
    // All options are locked, and the right one is colored even when another was picked.
    for (int i = 0; i < static_cast<int>(optionSymbols.size()); ++i) {
        if (engine::Button* button = parts.options[static_cast<std::size_t>(i)].Get())
            button->SetInteractable(false);
        if (optionSymbols[static_cast<std::size_t>(i)] == symbol)
            Paint(i, parts.rightColor);
    }
    SoundManager* sounds = SoundManager::GetInstance();
    if (lastCorrect) {
        if (sounds != nullptr)
            sounds->PlayCorrectAnswerSound();
        // A right answer needs no reveal and no catcher: OnUpdate goes on by itself after this
        // short pause.
        waitLeft = RightPause;
        return;
    }
    // The picked symbol differs from the right one here, so this color cannot cover the one
    // painted in the loop.
    Paint(index, parts.wrongColor);
    if (sounds != nullptr)
        sounds->PlayWrongAnswerSound();
    revealing = true;
    waitLeft = RevealSeconds;
    SetActive(parts.reveal, true);
    SetText(parts.revealRight,
            HistorySymbols::SymbolAt(mode, symbol) + "  " + HistorySymbols::RomajiAt(mode, symbol));
    SetText(parts.revealPicked,
            LocalizationManager::GetText("drill.you-picked", HistorySymbols::SymbolAt(mode, picked) + " " +
                                                                 HistorySymbols::RomajiAt(mode, picked)));
    SymbolSound::Play(mode, HistorySymbols::RomajiAt(mode, symbol));
    // Switched on only after a mistake, so that a tap can end the longer reveal early.
    if (engine::Button* catcher = parts.continueCatcher.Get())
        catcher->GetGameObject().SetActive(true);
}

void DrillScreen::OnUpdate() {
    if (!answered)
        return;
    // The pause counts game time; nothing else on screen moves while it does.
    engine::Engine::KeepAwake();
    // With frames of 0.25 s, the 0.5 s after a right answer run out on the second frame.
    waitLeft -= engine::Time::GetDeltaTime();
    if (waitLeft <= 0.0f)
        OnContinueClick();
}

// The tap and the timer can both arrive for one answer. The first call clears answered through
// AskNext, so the second returns at once instead of scoring the new question with the old
// lastCorrect.
void DrillScreen::OnContinueClick() {
    if (!answered)
        return;
    // The round has to take the answer first, since AskNext reads the current symbol and the
    // remaining count from it.
    round.Answer(lastCorrect);
    AskNext();
}

// Also works during the pause after an answer: the round moves on only in OnContinueClick, so the
// current symbol is still the one asked.
void DrillScreen::OnQuestionSoundClick() {
    if (!round.IsDone())
        SymbolSound::Play(round.GetGameMode(),
                          HistorySymbols::RomajiAt(round.GetGameMode(), round.Current()));
}

// A round that held no symbols ends here too; its total of 0 gives an empty question and the
// "nothing" text instead of the check mark and the count.
void DrillScreen::Finish() {
    AnswerHistory::Flush();
    SetActive(parts.optionsGroup, false);
    SetActive(parts.done, true);
    SetText(parts.progress, "");
    SetText(parts.question, round.GetTotal() > 0 ? "✓" : "");
    SetText(parts.doneText, round.GetTotal() > 0
                                ? LocalizationManager::GetText("drill.done", std::to_string(round.GetTotal()))
                                : LocalizationManager::GetText("drill.nothing"));
}

void DrillScreen::OnDoneClick() {
    UIManager::BackToPreviousScreen();
}

/*
 * Runs the play screen: it opens a stage, asks questions, fills the letter boxes, judges answers
 * and handles keys and buttons. Show selects the view for the stage mode, Play starts the first
 * round and Continue a following one, while SkipRound only replaces the question. A picked box
 * comes back through CheckAnswer, which locks the board, records the answer and shows the result
 * until the next StartRound unlocks it. The static methods act on the one registered instance and
 * do nothing without it. Questions and options are handled as romaji and turned into symbols only
 * for display, depending on the play-with-romaji setting.
 */
#include "ingame/InGameScreen.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "alphabet/AlphabetManager.h"
#include "alphabet/GameModeAlphabet.h"
#include "alphabet/KanaAudioManager.h"
#include "alphabet/Kanji.h"
#include "alphabet/SoundManager.h"
#include "core/AnswerHistory.h"
#include "core/HistorySymbols.h"
#include "core/PlayerStatistics.h"
#include "core/PowerUpManager.h"
#include "core/ScoreManager.h"
#include "core/SkipPowerUp.h"
#include "core/TimeManager.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/InGameScreenParameter.h"
#include "ingame/InGameLearning.h"
#include "ingame/InGameTimeAttack.h"
#include "ingame/InGameUI.h"
#include "ingame/LetterBox.h"
#include "ingame/LetterBoxLine.h"
#include "ingame/PowerUpButton.h"
#include "ingame/RightAnswerReveal.h"
#include "localization/LocalizationManager.h"
#include "services/AnalyticsManager.h"
#include "settings/SettingsController.h"
#include "stages/StageManager.h"

using Com::BriskoGameStudio::UI::Screens::UIScreen;
using Com::BriskoGameStudio::UI::Screens::UIScreenParameterPtr;

namespace {

constexpr float ContainerShowDuration = 0.5f;
constexpr float ContainerHideDelay = 0.1f;
constexpr float ContainerHideDuration = 0.35f;
// Enough draws to fill six boxes from any window that can hold them; a window too small gives up.
constexpr int MaximumOptionDraws = 10000;
constexpr const char* BoxKeyHints[] = {"1", "2", "3", "4", "5", "6"};
// Must match the number of hints above: RefreshKeyHints indexes them up to this count, and
// HandleKeys polls as many keys from FirstBoxKey on.
constexpr int BoxKeyCount = 6;

bool IsPlayWithRomaji() {
    return SettingsController::IsPlayWithRomaji();
}

// Hiragana stands in when there is no GameManager.
GameMode CurrentGameMode() {
    GameManager* manager = GameManager::GetInstance();
    return manager != nullptr ? manager->GetGameMode() : GameMode::Hiragana;
}

// The symbol a romaji stands for in the current mode's table, or nothing.
const std::string* SymbolOf(const std::string& romaji) {
    // The result points into the table entry instead of copying it, so it is valid only as long as
    // that entry.
    const IAlphabetProperty* property = GameModeAlphabet::Find(CurrentGameMode(), romaji);
    return property != nullptr ? &property->GetSymbol() : nullptr;
}

// A mode that is neither Hiragana nor Katakana is looked up as kanji, as elsewhere on this screen.
bool IsRomajiLearned(const std::string& romaji) {
    switch (CurrentGameMode()) {
        case GameMode::Hiragana:
            return PlayerStatistics::IsHiraganaRomajiLearned(romaji);
        case GameMode::Katakana:
            return PlayerStatistics::IsKatakanaRomajiLearned(romaji);
        default:
            return PlayerStatistics::IsKanjiRomajiLearned(romaji);
    }
}

// Compares the object's own flag, not its visibility, so the right state is set even under an
// inactive parent.
void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr && object->IsActiveSelf() != active)
        object->SetActive(active);
}

}  // namespace

InGameScreen::InGameScreen(Parts parts) : parts(std::move(parts)) {}

InGameScreen::~InGameScreen() {
    // The power-up belongs to PowerUpManager, so the subscription made in Init has to be taken
    // back here.
    if (auto* skip = dynamic_cast<SkipPowerUp*>(PowerUpManager::GetPowerUpByType(PowerUpType::Skip)))
        skip->skipped.RemoveSubscriber(this);
    if (instance == this)
        instance = nullptr;
}

void InGameScreen::Init() {
    UIScreen::Init();
    instance = this;
    // The two lines have different types; the casts give the list one element type.
    for (LetterBoxLine* line : {static_cast<LetterBoxLine*>(parts.topLine.Get()),
                                static_cast<LetterBoxLine*>(parts.bottomLine.Get())}) {
        if (line != nullptr)
            line->Init();
    }
    for (const auto& box : parts.letterBoxes) {
        // The boxes get static functions, so they reach the screen through the registered instance
        // and hold no pointer to it.
        if (box)
            box->SetAnswers(
                {.check = &InGameScreen::CheckAnswer, .isCorrect = &InGameScreen::IsCorrectAnswer});
    }
    // Null makes the next SwitchCombination hide all the boxes, since no earlier combination is
    // known.
    currentLetterBoxCombination = nullptr;
    if (InGameTimeAttack* view = parts.timeAttackUI.Get())
        view->Init();
    if (InGameLearning* view = parts.learningUI.Get())
        view->Init();
    if (auto* skip = dynamic_cast<SkipPowerUp*>(PowerUpManager::GetPowerUpByType(PowerUpType::Skip))) {
        // Removing first keeps a repeated Init from subscribing twice, which would draw two
        // questions for one skip.
        skip->skipped.RemoveSubscriber(this);
        skip->skipped.Add(this, [] { InGameScreen::SkipRound(); });
    }
    ConnectButtons();
}

// As with the skip event, the old subscription goes before the new one, so one click runs its
// handler once.
void InGameScreen::ConnectButtons() {
    auto connect = [this](const engine::Ref<engine::Button>& ref, void (InGameScreen::*handler)()) {
        if (engine::Button* button = ref.Get()) {
            button->onClick.RemoveSubscriber(this);
            button->onClick.Add(this, [this, handler] { (this->*handler)(); });
        }
    };
    connect(parts.stagesButton, &InGameScreen::OnStagesButtonClick);
    connect(parts.menuButton, &InGameScreen::OnMenuButtonClick);
    connect(parts.retryButton, &InGameScreen::OnRetryButtonClick);
    connect(parts.currentRomajiButton, &InGameScreen::OnCurrentRomanjiButtonClick);
}

// Null for View::None and when the chosen view's ref is empty; callers have to check.
InGameUI* InGameScreen::GetCurrentUI() const {
    switch (currentView) {
        case View::Learning:
            return parts.learningUI.Get();
        case View::TimeAttack:
            return parts.timeAttackUI.Get();
        case View::None:
            break;
    }
    return nullptr;
}

// Counts as Learning when the screen has no InGameScreenParameter.
StageMode InGameScreen::GetStageMode() const {
    const auto* parameter = GetParametersAs<InGameScreenParameter>();
    return parameter != nullptr ? parameter->GetStageMode() : StageMode::Learning;
}

// Empty without a view or a picker. Callers take that as no question being asked.
std::optional<std::string> InGameScreen::GetCurrentRomaji() const {
    InGameUI* view = GetCurrentUI();
    if (view == nullptr || view->GetRomajiPicker() == nullptr)
        return std::nullopt;
    return view->GetRomajiPicker()->GetCurrentRomaji();
}

// Sets the screen up for the stage but asks nothing yet; the first question comes with Play.
void InGameScreen::Show(UIScreenParameterPtr parameters) {
    // Must run first: GetStageMode reads the parameter handed over here.
    UIScreen::Show(std::move(parameters));
    bool timeAttack = GetStageMode() == StageMode::TimeAttack;
    currentView = timeAttack ? View::TimeAttack : View::Learning;

    bool kanji = CurrentGameMode() != GameMode::Hiragana && CurrentGameMode() != GameMode::Katakana;
    SetActive(parts.playAudioIcon.Get(), !kanji && !timeAttack);
    SetActive(parts.kanjiInfoGroup.Get(), kanji);
    if (engine::GameObject* area = parts.questionArea.Get()) {
        engine::RectTransform& rect = area->GetRectTransform();
        // The designed height is measured once, before the first resize. With a height of 300 and
        // an info group of 80, a kana stage gets 380; measuring again on the next show would start
        // from 380 and give 460.
        if (questionAreaHeight <= 0.0f)
            questionAreaHeight = rect.GetSizeDelta().y;
        engine::GameObject* info = parts.kanjiInfoGroup.Get();
        float below = info != nullptr ? info->GetRectTransform().GetSizeDelta().y : 0.0f;
        rect.SetSizeDeltaY(kanji ? questionAreaHeight : questionAreaHeight + below);
    }
    if (engine::Text* reading = parts.kanjiReading.Get())
        SetActive(&reading->GetGameObject(), SettingsController::IsShowKanjiReadingEnabled());

    StageManager* stageManager = StageManager::GetInstance();
    StageProperty* stage = stageManager != nullptr ? stageManager->GetCurrentStageProperty() : nullptr;
    if (engine::Text* text = parts.title.Get())
        text->SetText(LocalizationManager::GetText(
            "common.stage-title", std::to_string(stage != nullptr ? stage->GetStageNumber() : 0)));
    SetActive(parts.footerMenu.Get(), true);
    if (parts.slideInFooter)
        parts.slideInFooter();

    // Both views are hidden before the current one is shown, so a change of stage mode leaves
    // nothing of the other on screen.
    if (InGameTimeAttack* view = parts.timeAttackUI.Get())
        view->Hide();
    if (InGameLearning* view = parts.learningUI.Get())
        view->Hide();
    if (InGameUI* view = GetCurrentUI())
        view->Show();
    RefreshKeyHints();
    // The stage's voices and the answers' effects are decoded while the screen opens, not at each first
    // answer.
    if (SoundManager* sounds = SoundManager::GetInstance())
        sounds->PrepareAnswerSounds();
    if (KanaAudioManager* voices = KanaAudioManager::GetInstance(); voices != nullptr && !kanji)
        voices->Prepare(AlphabetManager::GetInstance().GetAvailableRomajis());
    PrepareLetters();
}

// The stage's letters are rastered while the screen opens, one a frame, as its voices are decoded: an
// answer then shows letters already made, in memory the game already holds.
void InGameScreen::PrepareLetters() {
    std::vector<std::string> romajis = AlphabetManager::GetInstance().GetAvailableRomajis();
    std::vector<std::string> symbols;
    symbols.reserve(romajis.size());
    for (const std::string& romaji : romajis) {
        // A romaji without a symbol in this mode is left out, so symbols may be shorter than
        // romajis.
        if (const std::string* symbol = SymbolOf(romaji))
            symbols.push_back(*symbol);
    }
    for (LetterBoxLine* line : {static_cast<LetterBoxLine*>(parts.topLine.Get()),
                                static_cast<LetterBoxLine*>(parts.bottomLine.Get())}) {
        if (line == nullptr)
            continue;
        for (const auto& box : line->GetLetterBoxes()) {
            // Boxes show only the script the player answers in, so they prepare one of the two
            // lists.
            if (LetterBox* letterBox = box.Get())
                letterBox->PrepareSymbols(IsPlayWithRomaji() ? romajis : symbols);
        }
    }
    // The question shows the one, and a right answer the other.
    if (engine::Text* field = parts.currentLetterField.Get()) {
        // Moves symbols away, so this has to stay after the loop that hands them to the boxes.
        std::vector<std::string> both = std::move(symbols);
        both.insert(both.end(), romajis.begin(), romajis.end());
        field->PrepareTexts(std::move(both));
    }
}

void InGameScreen::Hide() {
    // Timer and sounds are shared managers that go on without this screen, so they are stopped
    // explicitly.
    if (TimeManager* timer = TimeManager::GetInstance())
        timer->Pause();
    if (SoundManager* sounds = SoundManager::GetInstance())
        sounds->Stop();
    UIScreen::Hide();
}

void InGameScreen::OnUpdate() {
    // Power-ups advance before the keys are read, so a key press meets their state of this frame.
    PowerUpManager::OnUpdate();
    HandleKeys();
}

// Class-wide round loop, on the one play screen.

void InGameScreen::Play() {
    if (instance == nullptr)
        return;
    if (InGameUI* view = instance->GetCurrentUI())
        view->Play();
    // StartRound draws the romaji that UpdateRound then passes to the view, so the order matters.
    instance->StartRound();
    instance->UpdateRound();
}

// Differs from Play in telling the view to go to its next round instead of starting it.
void InGameScreen::Continue() {
    if (instance == nullptr)
        return;
    if (InGameUI* view = instance->GetCurrentUI())
        view->NextRound();
    instance->StartRound();
    instance->UpdateRound();
}

// Calls neither NextRound nor UpdateRound on the view: the question is replaced within the same
// round.
void InGameScreen::SkipRound() {
    if (instance != nullptr)
        instance->StartRound();
}

bool InGameScreen::IsComplete() {
    if (instance == nullptr)
        return false;
    InGameUI* view = instance->GetCurrentUI();
    return view != nullptr && view->IsComplete();
}

// Takes the text of the picked box, a symbol or a romaji depending on the setting, and returns
// whether it was right. Without a current question it returns false and records nothing.
bool InGameScreen::CheckAnswer(const std::string& letter) {
    if (instance == nullptr)
        return false;
    // Locked before anything else, so a second pick cannot answer the same question; StartRound
    // unlocks the boxes again.
    instance->DisableLetterBoxesClick();
    // A skip now would replace a question already answered.
    instance->SetSkipClickable(false);
    std::optional<std::string> romaji = instance->GetCurrentRomaji();
    if (!romaji)
        return false;
    bool correct = IsCorrectAnswer(letter);
    // Recorded before the handlers run, so the answer time does not include their work.
    instance->RecordAnswer(*romaji, letter, correct);
    if (correct)
        instance->OnCorrectAnswer(*romaji);
    else
        instance->OnWrongAnswer(*romaji);
    instance->HighlightCorrectAnswer();
    instance->HideLetterContainer();
    // The reveal appears only after a mistake and when the setting asks for it. StartRound hides
    // it again.
    RightAnswerReveal* reveal = instance->rightAnswerReveal.Get();
    if (!correct && reveal != nullptr && SettingsController::IsShowRightAnswerAfterMistake())
        reveal->Show(CurrentGameMode(), *romaji, instance->PickedRomaji(letter));
    if (InGameUI* view = instance->GetCurrentUI())
        view->OnHideAnimation();
    return correct;
}

// Compares in the script the boxes show. For the romaji "ka" in Hiragana, "ka" is right when
// playing with romaji, and か otherwise. If the table has no symbol for the romaji, nothing
// matches.
bool InGameScreen::IsCorrectAnswer(const std::string& symbol) {
    if (instance == nullptr)
        return false;
    std::optional<std::string> romaji = instance->GetCurrentRomaji();
    if (!romaji)
        return false;
    if (IsPlayWithRomaji())
        return symbol == *romaji;
    const std::string* expected = SymbolOf(*romaji);
    return expected != nullptr && symbol == *expected;
}

void InGameScreen::SetRightAnswerReveal(RightAnswerReveal& reveal) {
    rightAnswerReveal.Reset(&reveal);
}

// Clears what the last answer left, namely the reveal, the box highlights and the locks, before
// ShowRandomLetter puts new symbols on the board.
void InGameScreen::StartRound() {
    if (RightAnswerReveal* reveal = rightAnswerReveal.Get())
        reveal->Hide();
    ShowLetterBoxesAsDefault();
    EnableLetterBoxesClick();
    SetSkipClickable(true);
    ShowRandomLetter();
}

// Works on the Button beside the power-up component. PressPowerUp checks the same flag, so the
// keyboard is blocked together with the tap.
void InGameScreen::SetSkipClickable(bool clickable) {
    PowerUpButton* skip = parts.skipButton.Get();
    if (skip == nullptr)
        return;
    if (auto* button = skip->GetGameObject().GetComponent<engine::Button>())
        button->SetInteractable(clickable);
}

// Passes the romaji being asked to the view; does nothing when there is no question.
void InGameScreen::UpdateRound() {
    InGameUI* view = GetCurrentUI();
    std::optional<std::string> romaji = GetCurrentRomaji();
    if (view != nullptr && romaji)
        view->UpdateRound(*romaji);
}

// The parameter is the question's romaji, whatever the boxes show. The field turns from the
// question to its answer: か becomes "ka" when playing with romaji, and "ka" becomes か otherwise.
void InGameScreen::OnCorrectAnswer(const std::string& letter) {
    if (engine::Text* field = parts.currentLetterField.Get()) {
        if (IsPlayWithRomaji()) {
            field->SetText(letter);
        } else if (const std::string* symbol = SymbolOf(letter)) {
            field->SetText(*symbol);
        }
    }
    RevealKanjiMeaning();
    if (InGameUI* view = GetCurrentUI())
        view->OnCorrectAnswer(letter);
    if (GameManager* manager = GameManager::GetInstance())
        manager->OnCorrectAnswer(letter);
}

// Unlike a right answer, this leaves the question field as it is.
void InGameScreen::OnWrongAnswer(const std::string& letter) {
    RevealKanjiMeaning();
    if (InGameUI* view = GetCurrentUI())
        view->OnWrongAnswer(letter);
    if (GameManager* manager = GameManager::GetInstance())
        manager->OnWrongAnswer(letter);
}

// Undoes what FillQuestion held back. Once the answer is given, the meaning can no longer give it
// away.
void InGameScreen::RevealKanjiMeaning() {
    if (!kanjiMeaningHeldBack)
        return;
    kanjiMeaningHeldBack = false;
    if (engine::Text* meaning = parts.kanjiMeaning.Get())
        SetActive(&meaning->GetGameObject(), true);
}

// The board.

int InGameScreen::GetCurrentCombinationIndex() const {
    // Picks the board by score and makes sure that the stage has enough romaji to fill it. Below
    // MIN_SCORE the first combination is used.
    int count = static_cast<int>(parts.letterBoxCombinations.size());
    int score = ScoreManager::GetScore();
    if (count == 0 || score < MIN_SCORE)
        return 0;
    // One step for every 10 points from MIN_SCORE on: MIN_SCORE + 0 to 9 gives 1, + 10 gives 2, +
    // 25 gives 3, limited to the last combination.
    int index = static_cast<int>(std::floor(static_cast<float>(score - MIN_SCORE) / 10.0f)) + 1;
    index = std::min(index, count - 1);
    int available = AlphabetManager::GetInstance().GetAvailableRomajisCount();
    // Steps back to a combination that fits, because FillOptions needs a different romaji for each
    // box. With 4 romaji available, a board of 6 boxes is passed over for an earlier one of 4 or
    // fewer.
    for (int i = index; i >= 0; --i) {
        if (parts.letterBoxCombinations[static_cast<std::size_t>(i)].GetSize() <= available)
            return i;
    }
    return 0;
}

// An index out of range is logged and answered with the first combination; null comes back only
// when there are none. The pointer leads into parts, where SwitchCombination keeps hold of it.
const LetterBoxCombination* InGameScreen::GetLetterBoxCombinationByIndex(int index) const {
    int count = static_cast<int>(parts.letterBoxCombinations.size());
    if (index >= 0 && index < count)
        return &parts.letterBoxCombinations[static_cast<std::size_t>(index)];
    std::string message =
        "[InGameScreen]: {GetLetterBoxCombinationByIndex} Não foi possível obter LetterBoxCombination para o "
        "índice " +
        std::to_string(index) + ". Quantidade de combnações disponíveis: " + std::to_string(count);
    if (count > 0) {
        engine::Debug::LogError(message + ". Um LetterBoxCombination de fallback será utilizado.");
        return &parts.letterBoxCombinations.front();
    }
    engine::Debug::LogError(message + ". Nenhum LetterBoxCobination disponível para ser utilizado.");
    return nullptr;
}

// Covers all boxes, not just those on the board, because StartRound calls this before the new
// combination is chosen. EnableLetterBoxesClick does so for the same reason.
void InGameScreen::ShowLetterBoxesAsDefault() {
    for (const auto& box : parts.letterBoxes) {
        if (LetterBox* letterBox = box.Get())
            letterBox->ShowDefault();
    }
}

void InGameScreen::EnableLetterBoxesClick() {
    for (const auto& box : parts.letterBoxes) {
        if (LetterBox* letterBox = box.Get())
            letterBox->EnableClick();
    }
}

void InGameScreen::DisableLetterBoxesClick() {
    for (const auto& box : parts.letterBoxes) {
        if (LetterBox* letterBox = box.Get())
            letterBox->DisableClick();
    }
}

void InGameScreen::HideLetterBoxes() {
    for (const auto& box : parts.letterBoxes) {
        if (LetterBox* letterBox = box.Get())
            letterBox->Hide();
    }
}

// Keeps the address of the combination, so it must be one stored in parts and never a temporary.
// Only the previous combination's boxes need hiding; the first time there is none, so all boxes
// are hidden.
void InGameScreen::SwitchCombination(const LetterBoxCombination& combination) {
    if (currentLetterBoxCombination != nullptr)
        currentLetterBoxCombination->HideLetterBoxes();
    else
        HideLetterBoxes();
    currentLetterBoxCombination = &combination;
    combination.ShowLetterBoxes();
}

void InGameScreen::ShowAnimation() {
    if (engine::GameObject* container = parts.letterContainer.Get()) {
        // The shrinking started by the last answer may still be running and would pull against the
        // growth.
        engine::tween::Cancel(*container);
        engine::tween::Scale(*container, 1.0f, ContainerShowDuration)
            .SetFrom(0.0f)
            .SetEase(engine::Ease::OutQuart);
    }
    if (InGameUI* view = GetCurrentUI())
        view->OnShowAnimation();
    LetterBoxTopLine* top = parts.topLine.Get();
    LetterBoxBottomLine* bottom = parts.bottomLine.Get();
    // With two lines in use, the top one moves up to make room; alone, it sits in the centre.
    // SwitchCombination must already have settled which boxes are visible.
    if (bottom != nullptr && bottom->IsVisible()) {
        bottom->Animate();
        if (top != nullptr)
            top->AlignTop();
    } else if (top != nullptr) {
        top->AlignCenter();
    }
    if (top != nullptr)
        top->Animate();
}

// Cancels first for the same reason as ShowAnimation: a quick answer can come while the board is
// still growing.
void InGameScreen::HideLetterContainer() {
    engine::GameObject* container = parts.letterContainer.Get();
    if (container == nullptr)
        return;
    engine::tween::Cancel(*container);
    engine::tween::Scale(*container, 0.0f, ContainerHideDuration)
        .SetFrom(1.0f)
        .SetDelay(ContainerHideDelay)
        .SetEase(engine::Ease::InBack);
}

void InGameScreen::OnAnswered() {
    for (LetterBoxLine* line : {static_cast<LetterBoxLine*>(parts.topLine.Get()),
                                static_cast<LetterBoxLine*>(parts.bottomLine.Get())}) {
        if (line != nullptr)
            line->OnAnswered();
    }
}

void InGameScreen::HighlightCorrectAnswer() {
    // The lines take on their answered look first, so that the right box is marked after it and
    // stands out.
    OnAnswered();
    if (LetterBox* box = correctAnswerLetterBox.Get())
        box->ShowAsCorrect();
}

// Top line first, then bottom, hidden boxes left out. HandleKeys and RefreshKeyHints both number
// the boxes by this order, which keeps each hint in line with its key.
std::vector<LetterBox*> InGameScreen::GetVisibleLetterBoxesInReadingOrder() const {
    std::vector<LetterBox*> boxes;
    for (LetterBoxLine* line : {static_cast<LetterBoxLine*>(parts.topLine.Get()),
                                static_cast<LetterBoxLine*>(parts.bottomLine.Get())}) {
        if (line == nullptr || !line->IsVisible())
            continue;
        for (const auto& box : line->GetLetterBoxes()) {
            LetterBox* letterBox = box.Get();
            if (letterBox != nullptr && letterBox->IsVisible())
                boxes.push_back(letterBox);
        }
    }
    return boxes;
}

// One question.

void InGameScreen::AbandonQuestion(const std::string& why) {
    // Only reports, to the log and to analytics; the caller has to stop setting up the question
    // itself.
    engine::Debug::LogError(
        "[InGameScreen]: {ShowRandomLetter} Ocorreu um erro ao tentar exibir um kana/kanji aleatório. "
        "Exceção: " +
        why + ". ToString: " + why);
    AnalyticsManager::LogException(std::runtime_error(why));
}

// Draws the romaji, chooses the board, fills it and only then animates it. If a step fails, the
// rest is left out after a report.
void InGameScreen::ShowRandomLetter() {
    InGameUI* view = GetCurrentUI();
    RomajiPicker* picker = view != nullptr ? view->GetRomajiPicker() : nullptr;
    if (picker == nullptr) {
        AbandonQuestion("no stage-mode view to draw the question from");
        return;
    }
    std::optional<std::string> romaji = picker->PickRandomSymbol();
    if (!romaji) {
        AbandonQuestion("the stage offers no romaji to ask");
        return;
    }

    const LetterBoxCombination* combination = nullptr;
    // A symbol not learned yet gets the special first-time board, in Learning mode only and if the
    // setting is on. When that board has no boxes, the score decides as usual.
    if (GetStageMode() == StageMode::Learning &&
        SettingsController::IsShowSingleOptionWhileSymbolIsNotLearned() && !IsRomajiLearned(*romaji) &&
        parts.firstTimeLearningLetterCombination.GetSize() > 0)
        combination = &parts.firstTimeLearningLetterCombination;
    else
        combination = GetLetterBoxCombinationByIndex(GetCurrentCombinationIndex());
    if (combination == nullptr) {
        AbandonQuestion("the board holds no letter-box combination");
        return;
    }
    // Must come before FillOptions, which fills the boxes of the current combination.
    SwitchCombination(*combination);

    if (!FillQuestion(*romaji) || !FillOptions(*romaji))
        return;
    // The visible boxes may have changed with the combination, so the key numbers are dealt out
    // again.
    RefreshKeyHints();
    ShowAnimation();
    // Start of the answer time that RecordAnswer measures. It is taken last, so setting up does
    // not count, and unscaled, so a changed game speed does not distort it.
    questionShownAt = engine::Time::GetUnscaledTime();
}

// Brings the picked text back to romaji: か gives "ka" in symbol play, while romaji pass through
// unchanged. An unknown symbol gives an empty string.
std::string InGameScreen::PickedRomaji(const std::string& picked) {
    if (IsPlayWithRomaji())
        return picked;
    int index = HistorySymbols::IndexOfSymbol(CurrentGameMode(), picked);
    return index >= 0 ? HistorySymbols::RomajiAt(CurrentGameMode(), index) : std::string();
}

void InGameScreen::RecordAnswer(const std::string& romaji, const std::string& picked, bool correct) const {
    GameMode mode = CurrentGameMode();
    // Romaji are short enough to live inside the string: no allocation in the frame of the tap.
    std::string pickedRomaji = PickedRomaji(picked);
    StageManager* stages = StageManager::GetInstance();
    const StageProperty* stage = stages != nullptr ? stages->GetCurrentStageProperty() : nullptr;
    // The cast relies on StageMode and AnswerStageKind having matching values, so change them
    // together. Stage number 0 means that no stage was current. Boxes with romaji mean that the
    // question was the symbol, hence SymbolToRomaji.
    AnswerHistory::Record(
        mode, static_cast<AnswerStageKind>(GetStageMode()), stage ? stage->GetStageNumber() : 0,
        IsPlayWithRomaji() ? AnswerDirection::SymbolToRomaji : AnswerDirection::RomajiToSymbol, romaji,
        pickedRomaji, correct, engine::Time::GetUnscaledTime() - questionShownAt);
}

// Writes the question, and for kanji the meaning and reading. Returns false, after reporting, when
// the tables lack the romaji's kanji or symbol.
bool InGameScreen::FillQuestion(const std::string& romaji) {
    bool kanji = CurrentGameMode() != GameMode::Hiragana && CurrentGameMode() != GameMode::Katakana;
    // A skipped question never reaches RevealKanjiMeaning, so its flag is cleared here.
    kanjiMeaningHeldBack = false;
    if (kanji) {
        const KanjiProperty* property = Kanji::GetKanji(romaji);
        if (property == nullptr) {
            AbandonQuestion("no kanji for the romaji " + romaji);
            return false;
        }
        std::optional<std::string> key = property->GetLocalizationKey();
        // A kanji without a localization key gets an empty meaning.
        std::string meaning = key ? LocalizationManager::GetText(*key) : std::string();
        if (engine::Text* text = parts.kanjiMeaning.Get()) {
            text->SetText(meaning);
            // Some languages write the meaning with a kanji the boxes offer (唱歌 above 歌う).
            kanjiMeaningHeldBack = !IsPlayWithRomaji() && property->SharesAKanjiWith(meaning);
            // Set either way, so a meaning hidden for the last question returns when this one
            // gives nothing away.
            SetActive(&text->GetGameObject(), !kanjiMeaningHeldBack);
        }
        if (engine::Text* text = parts.kanjiReading.Get())
            text->SetText(property->GetReading());
    }
    engine::Text* field = parts.currentLetterField.Get();
    // The question is in the script the boxes do not use: romaji here, the symbol below.
    if (!IsPlayWithRomaji()) {
        if (field != nullptr)
            field->SetText(romaji);
        return true;
    }
    const std::string* symbol = SymbolOf(romaji);
    if (symbol == nullptr) {
        AbandonQuestion("no symbol for the romaji " + romaji);
        return false;
    }
    if (field != nullptr)
        field->SetText(*symbol);
    return true;
}

// Puts the right romaji on one random box and different wrong ones on the others. Returns false,
// after reporting, when there are too few romaji or a symbol is missing.
bool InGameScreen::FillOptions(const std::string& romaji) {
    const auto& boxes = currentLetterBoxCombination->GetLetterBoxes();
    int count = static_cast<int>(boxes.size());
    int correctIndex = engine::Random::Range(0, count);
    AlphabetManager& alphabet = AlphabetManager::GetInstance();
    std::vector<std::string> placed;
    placed.reserve(boxes.size());
    // Forgets the last question's box, so that HighlightCorrectAnswer cannot mark it if this fill
    // ends early.
    correctAnswerLetterBox.Reset();
    for (int i = 0; i < count; ++i) {
        std::string candidate = alphabet.GetRandomRomaji();
        if (i == correctIndex) {
            candidate = romaji;
        } else {
            // The right romaji is refused by name, not only through placed: if its box is the
            // fourth, it is not in placed while the first three are filled.
            auto taken = [&](const std::string& value) {
                return value.empty() || value == romaji ||
                       std::find(placed.begin(), placed.end(), value) != placed.end();
            };
            int draws = 0;
            // The first draw plus at most 9999 repeats make 10000 draws; the test after the loop
            // tells a late success from giving up.
            while (taken(candidate) && ++draws < MaximumOptionDraws)
                candidate = alphabet.GetRandomRomaji();
            if (taken(candidate)) {
                AbandonQuestion("the level window holds fewer romaji than the board's boxes");
                return false;
            }
        }
        // Noted before the box is checked, so even a missing box uses up its romaji.
        placed.push_back(candidate);
        LetterBox* box = boxes[static_cast<std::size_t>(i)].Get();
        if (box == nullptr)
            continue;
        if (i == correctIndex)
            correctAnswerLetterBox = box;
        if (IsPlayWithRomaji()) {
            box->DisplaySymbol(candidate);
            continue;
        }
        const std::string* symbol = SymbolOf(candidate);
        if (symbol == nullptr) {
            AbandonQuestion("no symbol for the romaji " + candidate);
            return false;
        }
        box->DisplaySymbol(*symbol);
    }
    return true;
}

// Keyboard play.

void InGameScreen::HandleKeys() {
    // While something lies over this screen, the keys are not meant for it.
    if (IsOverlapped())
        return;
    int box = -1;
    // Stops at the first key found, so the lowest number wins when several go down in one frame.
    // Only one action runs per frame: a box comes before audio, then the time bonus, then the
    // skip.
    for (int i = 0; i < BoxKeyCount && box < 0; ++i) {
        if (engine::Input::GetKeyDown(FirstBoxKey + i))
            box = i;
    }
    bool audio = engine::Input::GetKeyDown(AudioKey);
    bool timeBonus = engine::Input::GetKeyDown(TimeBonusKey);
    bool skip = engine::Input::GetKeyDown(SkipKey);
    if (box < 0 && !audio && !timeBonus && !skip)
        return;
    // From the first key on, the boxes show theirs.
    if (!keyboardUsed) {
        keyboardUsed = true;
        RefreshKeyHints();
    }
    if (box >= 0) {
        std::vector<LetterBox*> boxes = GetVisibleLetterBoxesInReadingOrder();
        // A number beyond the visible boxes is ignored, such as 5 on a board of four. The click
        // lock set by CheckAnswer holds for keys as well.
        if (box < static_cast<int>(boxes.size()) && boxes[static_cast<std::size_t>(box)]->IsClickEnabled())
            boxes[static_cast<std::size_t>(box)]->OnClick();
    } else if (audio) {
        OnCurrentRomanjiButtonClick();
    } else if (timeBonus) {
        PressPowerUp(parts.timeBonusButton.Get());
    } else {
        PressPowerUp(parts.skipButton.Get());
    }
}

// Holds a key press to the limits of a tap: a hidden or disabled button does nothing. A power-up
// without a Button component has no disabled state and is pressed directly.
void InGameScreen::PressPowerUp(PowerUpButton* powerUpButton) {
    if (powerUpButton == nullptr || !powerUpButton->GetGameObject().IsActiveInHierarchy())
        return;
    auto* button = powerUpButton->GetGameObject().GetComponent<engine::Button>();
    if (button == nullptr || button->IsInteractable())
        powerUpButton->OnClick();
}

void InGameScreen::RefreshKeyHints() {
    // Stays empty until the first key is used, so touch players see no numbers.
    std::vector<LetterBox*> visible =
        keyboardUsed ? GetVisibleLetterBoxesInReadingOrder() : std::vector<LetterBox*>{};
    // All boxes are cleared first, or one that left the board would keep its old number.
    for (const auto& box : parts.letterBoxes) {
        if (LetterBox* letterBox = box.Get())
            letterBox->SetKeyHint(nullptr);
    }
    for (std::size_t i = 0; i < visible.size() && i < static_cast<std::size_t>(BoxKeyCount); ++i)
        visible[i]->SetKeyHint(BoxKeyHints[i]);
}

// Buttons.

void InGameScreen::OnStagesButtonClick() {
    AnalyticsManager::OnBackToStagesFromInGame();
    if (GameManager* manager = GameManager::GetInstance())
        manager->GoToStages();
}

void InGameScreen::OnMenuButtonClick() {
    AnalyticsManager::OnBackToMenuFromInGame();
    if (GameManager* manager = GameManager::GetInstance())
        manager->GoToMain();
}

// Starts the current stage again by its number. The click is reported even when there is no stage
// or manager to act on.
void InGameScreen::OnRetryButtonClick() {
    AnalyticsManager::OnRetryFromInGame();
    StageManager* stageManager = StageManager::GetInstance();
    StageProperty* stage = stageManager != nullptr ? stageManager->GetCurrentStageProperty() : nullptr;
    GameManager* manager = GameManager::GetInstance();
    if (manager != nullptr && stage != nullptr)
        manager->GoToGame(stage->GetStageNumber());
}

// Serves both the button and the audio key; plays the sound of the romaji being asked, or nothing
// when there is no question.
void InGameScreen::OnCurrentRomanjiButtonClick() {
    if (std::optional<std::string> romaji = GetCurrentRomaji())
        InGameUI::PlayKanaSound(*romaji);
}

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/StageMode.h"
#include "engine/Ref.h"
#include "game/GameScreens.h"
#include "game/IPlayScreen.h"
#include "ingame/LetterBoxCombination.h"
#include "uikit/UIScreen.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class InGameLearning;
class InGameTimeAttack;
class InGameUI;
class LetterBox;
class LetterBoxBottomLine;
class LetterBoxLine;
class LetterBoxTopLine;
class PowerUpButton;
class RightAnswerReveal;

// The play screen ("InGame"): the question, the letter boxes with the options, the kanji meaning and
// reading, and the view of the stage's mode. It runs each round from the screen's side and reports every
// answer to the game flow, which decides when the next round comes and when the stage is over.
class InGameScreen : public Com::BriskoGameStudio::UI::Screens::UIScreen, public IPlayScreen {
public:
    static constexpr ScreenName Name = GameScreens::InGame;
    static constexpr int MIN_SCORE = 5;
    // Keys 1 to 6 tap the visible boxes in reading order; these play the question and spend the power-ups.
    static constexpr int FirstBoxKey = '1';
    static constexpr int AudioKey = 'a';
    static constexpr int TimeBonusKey = 't';
    static constexpr int SkipKey = 's';

    // The designer's wiring, made by the screen's builder.
    struct Parts {
        engine::Ref<engine::Text> title;
        engine::Ref<engine::Text> currentLetterField;
        // Holds the question field; it takes the whole card when there is no kanji information below.
        engine::Ref<engine::GameObject> questionArea;
        engine::Ref<engine::GameObject> letterContainer;
        engine::Ref<LetterBoxTopLine> topLine;
        engine::Ref<LetterBoxBottomLine> bottomLine;
        std::vector<engine::Ref<LetterBox>> letterBoxes;
        // Ordered by growing number of boxes.
        std::vector<LetterBoxCombination> letterBoxCombinations;
        LetterBoxCombination firstTimeLearningLetterCombination;
        engine::Ref<engine::GameObject> footerMenu;
        // Slides the footer's buttons in, one after another (the footer bar lives with the screens above).
        std::function<void()> slideInFooter;
        engine::Ref<engine::GameObject> playAudioIcon;
        engine::Ref<engine::GameObject> kanjiInfoGroup;
        engine::Ref<engine::Text> kanjiReading;
        engine::Ref<engine::Text> kanjiMeaning;
        engine::Ref<InGameTimeAttack> timeAttackUI;
        engine::Ref<InGameLearning> learningUI;
        engine::Ref<PowerUpButton> timeBonusButton;
        engine::Ref<PowerUpButton> skipButton;
        engine::Ref<engine::Button> stagesButton;
        engine::Ref<engine::Button> menuButton;
        engine::Ref<engine::Button> retryButton;
        engine::Ref<engine::Button> currentRomajiButton;
    };

    explicit InGameScreen(Parts parts);
    ~InGameScreen() override;

    static InGameScreen* GetInstance() { return instance; }

    static void Play();
    static void Continue();
    static void SkipRound();
    static bool IsComplete();
    static bool CheckAnswer(const std::string& letter);
    static bool IsCorrectAnswer(const std::string& symbol);

    void PlayStage() override { Play(); }
    void ContinueStage() override { Continue(); }
    bool IsStageComplete() const override { return IsComplete(); }

    void Init() override;
    void Show(Com::BriskoGameStudio::UI::Screens::UIScreenParameterPtr parameters = nullptr) override;
    void Hide() override;

    // The board.
    const LetterBoxCombination* GetCurrentLetterBoxCombination() const { return currentLetterBoxCombination; }
    int GetCurrentCombinationIndex() const;
    const LetterBoxCombination* GetLetterBoxCombinationByIndex(int index) const;
    void ShowLetterBoxesAsDefault();
    void EnableLetterBoxesClick();
    void DisableLetterBoxesClick();
    void HideLetterBoxes();
    void ShowAnimation();
    void HideLetterContainer();
    void OnAnswered();
    void HighlightCorrectAnswer();
    void ShowRandomLetter();
    LetterBox* GetCorrectAnswerLetterBox() const { return correctAnswerLetterBox.Get(); }
    // The visible boxes as a reader meets them: top line first, each line left to right.
    std::vector<LetterBox*> GetVisibleLetterBoxesInReadingOrder() const;

    InGameUI* GetCurrentUI() const;
    std::optional<std::string> GetCurrentRomaji() const;
    StageMode GetStageMode() const;
    bool IsKeyboardUsed() const { return keyboardUsed; }

    // The right answer after a mistake, when the player has asked for it.
    void SetRightAnswerReveal(RightAnswerReveal& reveal);
    RightAnswerReveal* GetRightAnswerReveal() const { return rightAnswerReveal.Get(); }

    void OnStagesButtonClick();
    void OnMenuButtonClick();
    void OnRetryButtonClick();
    void OnCurrentRomanjiButtonClick();

protected:
    void OnUpdate() override;

private:
    Parts parts;
    void StartRound();
    void UpdateRound();
    void OnCorrectAnswer(const std::string& letter);
    void OnWrongAnswer(const std::string& letter);
    void SwitchCombination(const LetterBoxCombination& combination);
    // Returns false, with the error logged, when the question cannot be shown.
    bool FillQuestion(const std::string& romaji);
    bool FillOptions(const std::string& romaji);
    void AbandonQuestion(const std::string& why);
    // Into the answer history: what was asked, what was picked (as shown in the box), how long it took.
    void RecordAnswer(const std::string& romaji, const std::string& picked, bool correct) const;
    // The romaji of what a box showed (a symbol, or a romaji when playing with romaji); empty when unknown.
    static std::string PickedRomaji(const std::string& picked);
    void RevealKanjiMeaning();
    void HandleKeys();
    void PressPowerUp(PowerUpButton* powerUpButton);
    void SetSkipClickable(bool clickable);
    void RefreshKeyHints();
    void PrepareLetters();
    void ConnectButtons();

    static inline InGameScreen* instance = nullptr;

    float questionAreaHeight = 0.0f;

    // Points into letterBoxCombinations or at the single-box one; nothing before the first question.
    const LetterBoxCombination* currentLetterBoxCombination = nullptr;
    engine::Ref<LetterBox> correctAnswerLetterBox;
    enum class View { None, Learning, TimeAttack };
    View currentView = View::None;
    // A meaning that spells out the asked kanji waits until the question is answered.
    bool kanjiMeaningHeldBack = false;
    bool keyboardUsed = false;
    int skipSubscription = 0;
    float questionShownAt = 0.0f;
    engine::Ref<RightAnswerReveal> rightAnswerReveal;
};

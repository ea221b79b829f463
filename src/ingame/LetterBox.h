#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Color.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class LetterBoxLine;

// What a tap on a box means, asked of whoever set up the board: the play screen hands every box of its
// board the same pair, so a box knows nothing of the screen.
struct LetterBoxAnswers {
    // Answers the question on show with the value (the round moves on); true when it was right.
    std::function<bool(const std::string& symbol)> check;
    // Whether the value is the right answer of the question on show, without answering it.
    std::function<bool(const std::string& symbol)> isCorrect;
};

// One answer option of the play screen: a tile that shows a symbol (or a romaji) and is tapped once per
// question. Its colour tells the player how the question went.
class LetterBox : public engine::Component {
public:
    static constexpr engine::Color DEFAULT_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color CORRECT_ANSWER_COLOR{0.0f, 1.0f, 0.1725f, 1.0f};
    static constexpr engine::Color WRONG_ANSWER_COLOR{1.0f, 0.0f, 0.0f, 1.0f};

    // Where boxes drop to after an answer, out of the board's view.
    static constexpr float DroppedPositionY = -680.0f;

    // The designer's child text that shows the value, and the small key hint for keyboard play.
    LetterBox(engine::Text& letterField, engine::Text* keyHint);

    void Init(LetterBoxLine& line);
    // Without answers a tap counts as wrong and no value is right.
    void SetAnswers(LetterBoxAnswers value) { answers = std::move(value); }
    void OnClick();
    bool IsCorrectAnswer() const;
    const std::string& GetSymbol() const { return symbol; }
    void EnableClick();
    void DisableClick();
    bool IsClickEnabled() const;
    void SetPosition(float x, float y);
    void DisplaySymbol(const std::string& value);
    // The symbols this box may show in the stage, made ahead while the screen opens.
    void PrepareSymbols(std::vector<std::string> values);
    void Show();
    void Hide();
    void InstantHide();
    bool IsVisible() const;
    void ShowDefault();
    void OnLetterBoxLineShowAnimationStart();
    void OnAnswered();
    void ShowAsCorrect();
    void ShowAsWrong();
    engine::Color GetColor() const;

    // Empty hides the hint.
    void SetKeyHint(const char* key);
    LetterBoxLine* GetLine() const { return letterBoxLine.Get(); }

private:
    engine::Ref<LetterBoxLine> letterBoxLine;
    engine::Image* background = nullptr;
    engine::Button* button = nullptr;
    engine::Ref<engine::Text> letterField;
    engine::Ref<engine::Text> keyHint;
    std::string symbol;
    LetterBoxAnswers answers;
};

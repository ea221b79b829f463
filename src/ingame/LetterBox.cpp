/*
 * Shows one answer option and passes a tap on it to the callbacks given by SetAnswers, then gives
 * feedback by sound, colour and motion. Init must run first, as it finds the image and button,
 * subscribes to the click and links the box to its line. Show and Hide report to that line so it
 * can follow its boxes. After an answer the box scales and drops, and the line's next show
 * animation undoes the scale.
 */
#include "ingame/LetterBox.h"

#include "alphabet/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ingame/LetterBoxLine.h"

namespace {

constexpr float AnsweredScaleDuration = 0.1f;
constexpr float CorrectAnswerScale = 1.15f;
constexpr float WrongAnswerScale = 0.9f;
constexpr float DropDelay = 0.35f;
constexpr float DropDuration = 0.1f;

}  // namespace

LetterBox::LetterBox(engine::Text& letterField, engine::Text* keyHint)
    : letterField(letterField), keyHint(keyHint) {}

void LetterBox::Init(LetterBoxLine& line) {
    background = GetGameObject().GetComponent<engine::Image>();
    button = GetGameObject().GetComponent<engine::Button>();
    if (button != nullptr) {
        // Removing the old subscription first keeps a repeated Init from making one tap count
        // twice.
        button->onClick.RemoveSubscriber(this);
        button->onClick.Add(this, [this] { OnClick(); });
    }
    ShowDefault();
    letterBoxLine = &line;
}

void LetterBox::OnClick() {
    // The value is judged by the symbol stored in DisplaySymbol, not by the text on screen. Only a
    // wrong tap colours the box here, and it does so after the check has returned.
    bool correct = answers.check && answers.check(symbol);
    SoundManager* sounds = SoundManager::GetInstance();
    if (correct) {
        if (sounds != nullptr)
            sounds->PlayCorrectAnswerSound();
        return;
    }
    ShowAsWrong();
    if (sounds != nullptr)
        sounds->PlayWrongAnswerSound();
}

bool LetterBox::IsCorrectAnswer() const {
    return answers.isCorrect && answers.isCorrect(symbol);
}

void LetterBox::EnableClick() {
    if (button != nullptr)
        button->SetInteractable(true);
}

void LetterBox::DisableClick() {
    if (button != nullptr)
        button->SetInteractable(false);
}

bool LetterBox::IsClickEnabled() const {
    return button != nullptr && button->GetInteractable();
}

void LetterBox::SetPosition(float x, float y) {
    GetRectTransform().SetAnchoredPosition({x, y});
}

void LetterBox::DisplaySymbol(const std::string& value) {
    symbol = value;
    if (engine::Text* field = letterField.Get())
        field->SetText(value);
}

void LetterBox::PrepareSymbols(std::vector<std::string> values) {
    if (engine::Text* field = letterField.Get())
        field->PrepareTexts(std::move(values));
}

void LetterBox::Show() {
    GetGameObject().SetActive(true);
    // The line is told after the active state has changed, so it sees the new state when it looks
    // at its boxes.
    if (LetterBoxLine* line = letterBoxLine.Get())
        line->OnLetterBoxShow();
}

void LetterBox::Hide() {
    InstantHide();
    if (LetterBoxLine* line = letterBoxLine.Get())
        line->OnLetterBoxHide();
}

// Leaves the line uninformed, so a caller that hides boxes this way must deal with the line's own
// visibility.
void LetterBox::InstantHide() {
    GetGameObject().SetActive(false);
}

bool LetterBox::IsVisible() const {
    return GetGameObject().IsActiveSelf();
}

void LetterBox::ShowDefault() {
    if (background != nullptr)
        background->SetColor(DEFAULT_COLOR);
}

void LetterBox::ShowAsCorrect() {
    if (background != nullptr)
        background->SetColor(CORRECT_ANSWER_COLOR);
}

void LetterBox::ShowAsWrong() {
    if (background != nullptr)
        background->SetColor(WRONG_ANSWER_COLOR);
}

engine::Color LetterBox::GetColor() const {
    return background != nullptr ? background->GetColor() : DEFAULT_COLOR;
}

void LetterBox::OnLetterBoxLineShowAnimationStart() {
    // Stops a scale or drop still pending from the last answer, then clears the 1.15 or 0.9 scale
    // it left behind.
    engine::tween::Cancel(GetGameObject());
    GetRectTransform().SetLocalScale(1.0f);
}

void LetterBox::OnAnswered() {
    engine::GameObject& box = GetGameObject();
    engine::tween::Cancel(box);
    float scale = IsCorrectAnswer() ? CorrectAnswerScale : WrongAnswerScale;
    // The box may be gone by the time the scale ends, so the callback keeps its id and looks the
    // object up again instead of holding a reference.
    engine::GameObject::Id id = box.GetId();
    engine::tween::Scale(box, scale, AnsweredScaleDuration)
        .SetFrom(1.0f)
        .SetEase(engine::Ease::InQuad)
        .OnComplete([id] {
            if (engine::GameObject* object = engine::GameObject::FromId(id))
                engine::tween::MoveY(*object, DroppedPositionY, DropDuration)
                    .SetDelay(DropDelay)
                    .SetEase(engine::Ease::InBack);
        });
}

void LetterBox::SetKeyHint(const char* key) {
    engine::Text* hint = keyHint.Get();
    if (hint == nullptr)
        return;
    bool show = key != nullptr && *key != '\0';
    // Text and active state are written only when they differ, so repeating the same hint changes
    // nothing.
    if (show && hint->GetText() != key)
        hint->SetText(key);
    if (hint->GetGameObject().IsActiveSelf() != show)
        hint->GetGameObject().SetActive(show);
}

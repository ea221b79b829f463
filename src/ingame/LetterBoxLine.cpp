/*
 * Gathers the boxes below a line once, in Init, and from then on works only on that stored list,
 * so a box added later stays unknown until Init runs again. OnLetterBoxShow and OnLetterBoxHide
 * keep the line's own active state in step with its boxes. Animate cancels an older slide, lays
 * out the visible boxes and then slides the whole line to x 0.
 */
#include "ingame/LetterBoxLine.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "ingame/LetterBox.h"

namespace {

// Walks depth first and lists a box before the boxes nested inside it.
void Collect(engine::GameObject& object, std::vector<engine::Ref<LetterBox>>& boxes) {
    for (int i = 0; i < object.GetChildCount(); ++i) {
        engine::GameObject& child = *object.GetChild(i);
        if (LetterBox* box = child.GetComponent<LetterBox>())
            boxes.emplace_back(box);
        Collect(child, boxes);
    }
}

}  // namespace

void LetterBoxLine::Init() {
    // Clearing first lets Init run again without listing a box twice.
    letterBoxes.clear();
    Collect(GetGameObject(), letterBoxes);
    for (const auto& box : letterBoxes) {
        if (LetterBox* letterBox = box.Get())
            letterBox->Init(*this);
    }
}

void LetterBoxLine::OnAnswered() {
    for (const auto& box : letterBoxes) {
        LetterBox* letterBox = box.Get();
        if (letterBox != nullptr && letterBox->IsVisible())
            letterBox->OnAnswered();
    }
}

void LetterBoxLine::Animate() {
    engine::GameObject& line = GetGameObject();
    engine::tween::Cancel(line);
    OnShowAnimationStart();
    engine::tween::MoveX(line, 0.0f, AnimationDuration)
        .SetFrom(GetAnimationOriginPositionX())
        .SetEase(engine::Ease::OutQuart);
}

void LetterBoxLine::OnShowAnimationStart() {
    for (const auto& box : letterBoxes) {
        if (LetterBox* letterBox = box.Get())
            letterBox->OnLetterBoxLineShowAnimationStart();
    }
    LayOutVisibleBoxes();
}

void LetterBoxLine::LayOutVisibleBoxes() {
    float total = 0.0f;
    int visible = 0;
    for (const auto& box : letterBoxes) {
        LetterBox* letterBox = box.Get();
        if (letterBox == nullptr || !letterBox->IsVisible())
            continue;
        total += letterBox->GetRectTransform().GetSizeDelta().x;
        ++visible;
    }
    if (visible == 0)
        return;
    // Two boxes of width 100 give a total of 240, so left starts at -120 and the centres land at
    // -70 and 70.
    total += BoxSpacing * static_cast<float>(visible - 1);
    float left = -total / 2.0f;
    for (const auto& box : letterBoxes) {
        LetterBox* letterBox = box.Get();
        if (letterBox == nullptr || !letterBox->IsVisible())
            continue;
        float width = letterBox->GetRectTransform().GetSizeDelta().x;
        letterBox->SetPosition(left + width / 2.0f, 0.0f);
        left += width + BoxSpacing;
    }
}

void LetterBoxLine::Show() {
    GetGameObject().SetActive(true);
}

void LetterBoxLine::Hide() {
    GetGameObject().SetActive(false);
}

bool LetterBoxLine::IsVisible() const {
    return GetGameObject().IsActiveSelf();
}

void LetterBoxLine::OnLetterBoxShow() {
    if (!IsVisible())
        Show();
}

// The box must already count as hidden when this is called; otherwise it is still found visible
// and the line stays on.
void LetterBoxLine::OnLetterBoxHide() {
    if (IsVisible() && !HasVisibleLetterBox())
        Hide();
}

bool LetterBoxLine::HasVisibleLetterBox() const {
    for (const auto& box : letterBoxes) {
        LetterBox* letterBox = box.Get();
        if (letterBox != nullptr && letterBox->IsVisible())
            return true;
    }
    return false;
}

void LetterBoxTopLine::AlignTop() {
    GetRectTransform().SetAnchoredPositionY(TopPositionY);
}

void LetterBoxTopLine::AlignCenter() {
    GetRectTransform().SetAnchoredPositionY(CenterPositionY);
}

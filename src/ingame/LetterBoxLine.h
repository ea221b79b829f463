#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

class LetterBox;

// A horizontal line of letter boxes. It is visible exactly while one of its boxes is, lays out its
// visible boxes centred, and slides in from the side.
class LetterBoxLine : public engine::Component {
public:
    // Room between two boxes of a line.
    static constexpr float BoxSpacing = 40.0f;
    static constexpr float AnimationDuration = 0.5f;

    void Init();
    void OnAnswered();
    void Animate();
    void Show();
    void Hide();
    bool IsVisible() const;
    void OnLetterBoxShow();
    void OnLetterBoxHide();
    virtual float GetAnimationOriginPositionX() const = 0;

    // Every box below the line, hidden ones included, in hierarchy order.
    const std::vector<engine::Ref<LetterBox>>& GetLetterBoxes() const { return letterBoxes; }
    // Puts the visible boxes side by side, centred, at their resting height.
    void LayOutVisibleBoxes();

private:
    void OnShowAnimationStart();
    bool HasVisibleLetterBox() const;

    std::vector<engine::Ref<LetterBox>> letterBoxes;
};

class LetterBoxTopLine : public LetterBoxLine {
public:
    static constexpr float TopPositionY = -30.0f;
    static constexpr float CenterPositionY = -160.0f;

    float GetAnimationOriginPositionX() const override { return -1360.0f; }
    // With a bottom line on show, or alone in the middle of the board.
    void AlignTop();
    void AlignCenter();
};

class LetterBoxBottomLine : public LetterBoxLine {
public:
    float GetAnimationOriginPositionX() const override { return 1360.0f; }
};

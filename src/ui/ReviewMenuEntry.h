#pragma once

#include "common/GameMode.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

// A menu entry that opens the review round of one mode and shows how many of its symbols are due today;
// the count is read again whenever the menu shows.
class ReviewMenuEntry : public engine::Component {
public:
    // The most a review round asks at once; what is left stays due for the next one.
    static constexpr int RoundSize = 30;

    ReviewMenuEntry(GameMode gameMode, engine::Text& caption) : gameMode(gameMode), caption(caption) {}

    void Refresh();
    void OnClick();
    GameMode GetGameMode() const { return gameMode; }

protected:
    void OnEnable() override { Refresh(); }

private:
    GameMode gameMode;
    engine::Ref<engine::Text> caption;
};

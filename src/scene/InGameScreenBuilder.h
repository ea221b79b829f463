#pragma once

#include "engine/GameObject.h"

class InGameScreen;

// The play screen ("InGame"): title, the two stage-mode views, the question card, the board of six
// letter boxes in two lines and the footer.
class InGameScreenBuilder {
public:
    static InGameScreen& Build(engine::GameObject& screenObject);

    // Where things sit, in canvas units from the top.
    static constexpr float QuestionCardTop = 390.0f;
    static constexpr float QuestionCardHeight = 480.0f;
    static constexpr float BoardTop = 900.0f;
    static constexpr float BoardHeight = 580.0f;
    static constexpr float BoxSize = 240.0f;
    static constexpr float LineHeight = 260.0f;
};

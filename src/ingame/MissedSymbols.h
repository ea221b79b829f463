#pragma once

#include <array>
#include <vector>

#include "core/AnswerHistory.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The end of a stage's list of the symbols missed in it, each with what was picked in its place and its
// sound on a tap, and the button that practises just those. Hidden after a stage without a mistake, and
// while the notice that progress could not be saved needs the place.
class MissedSymbols : public engine::Component {
public:
    static constexpr int ChipCount = 5;

    struct Parts {
        engine::Ref<engine::Text> title;
        std::array<engine::Ref<engine::Button>, ChipCount> chips;
        std::array<engine::Ref<engine::Text>, ChipCount> askedTexts;
        std::array<engine::Ref<engine::Text>, ChipCount> pickedTexts;
        // "+3" when more were missed than the chips show.
        engine::Ref<engine::Text> more;
        engine::Ref<engine::Button> practise;
        engine::Ref<engine::GameObject> unsavedNotice;
    };
    // Filled once by the builder.
    Parts parts;

    void Show();
    void OnChipClick(int index);
    void OnPractiseClick();
    const std::vector<Mistake>& GetMistakes() const { return mistakes; }

private:
    std::vector<Mistake> mistakes;
    GameMode gameMode = GameMode::Hiragana;
};

#pragma once

#include <string>

#include "common/GameMode.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// With "show the right answer after a mistake" on: after a wrong tap the right symbol, its romaji and its
// sound stay on the play screen beside what was picked, until the next tap (or Return or Space) or
// RevealSeconds, whichever comes first; the pause after the answer, with the clock stopped, lasts as long.
class RightAnswerReveal : public engine::Component {
public:
    static constexpr float RevealSeconds = 1.5f;

    struct Parts {
        engine::Ref<engine::Text> right;
        engine::Ref<engine::Text> picked;
        // Across the whole screen while the answer shows: any tap goes on.
        engine::Ref<engine::Button> continueCatcher;
    };
    // Filled once by the builder.
    Parts parts;

    // Shows the answer (the panel this sits on becomes active) and holds the round for it.
    void Show(GameMode gameMode, const std::string& rightRomaji, const std::string& pickedRomaji);
    void Hide();
    // The player is done looking: hides the answer and lets the next round come.
    void OnContinueClick();
    bool IsShowing() const;

protected:
    void Update() override;
};

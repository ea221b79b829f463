#pragma once

// What the game flow asks of the play screen, found by its name through the screen manager.
class IPlayScreen {
public:
    virtual ~IPlayScreen() = default;

    // Starts the stage and shows its first question.
    virtual void PlayStage() = 0;
    // Advances the round and shows the next question.
    virtual void ContinueStage() = 0;
    // The stage's goal is met.
    virtual bool IsStageComplete() const = 0;
};

#pragma once

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/SceneSingleton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

// The countdown of a time-attack stage. It belongs to the time-attack view of the play screen, so it
// counts only while that view is shown.
class TimeManager : public engine::SceneSingleton<TimeManager> {
public:
    static constexpr float BonusTimeInSeconds = 35.0f;
    static constexpr float PenaltyTime = 1.5f;

    // The designer's widgets. Without the bar nothing is shown; the number is optional.
    struct Parts {
        engine::Ref<engine::Slider> timeBar;
        // The bar's fill, and the overlay the penalty animation slides back to the new time.
        engine::Ref<engine::RectTransform> timeBarImage;
        engine::Ref<engine::RectTransform> timeBarBackground;
        engine::Ref<engine::Text> timerNumber;
    };

    TimeManager() = default;
    explicit TimeManager(Parts parts);

    // Starts from the stage's time plus the bonus.
    void StartTimer(float time);
    void Pause();
    // Counts again; plays the penalty animation when a penalty is pending.
    void Resume();
    void ApplyTimePenalty();
    // Onto the clock, never beyond the start value; what was added is not time played.
    void AddTime(float timeInSeconds);

    bool IsTimeFinished() const { return timeFinished; }
    bool IsStarted() const { return started; }
    float GetTime() const { return time; }
    float GetMaxTime() const { return maxTime; }
    float GetTotalTime() const { return totalTime; }
    // The seconds played in the stage: penalties and bonuses are not counted.
    float GetDurationInSeconds() const { return totalTime - time; }

    // Raised once when the time runs out; the game flow ends the stage there.
    engine::Event<> timeFinishedEvent;

protected:
    void Awake() override;
    void Update() override;

private:
    Parts parts;
    void Tick(float deltaTime);
    void HideOverlay();
    void RefreshDisplay();
    float SecondsUntilTheTenthsChange() const;
    void PlayTimePenaltyAnimation();

    float maxTime = 0.0f;
    float time = 0.0f;
    bool timeFinished = false;
    bool started = false;
    float totalTime = 0.0f;
    bool penaltyApplyed = false;
    // The tenths of a second the number shows, so it is only rewritten when they change.
    long shownTenths = -1;
    // The number's text around the seconds and their decimal separator, read once a stage: the language
    // and the locale stay as they are while it plays, and a tenth then costs no look-up.
    void ReadNumberFormat();
    std::vector<std::string> numberAround;
    std::string decimalSeparator;
};

#include "core/TimeManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "localization/DeviceCulture.h"
#include "localization/LocalizationManager.h"

namespace {

// The penalty overlay waits, then slides for this long; together they end where the counting bar is.
constexpr float PenaltyAnimationDelay = 0.2f;
constexpr float PenaltyAnimationDuration = 0.35f;

}  // namespace

TimeManager::TimeManager(Parts parts) : parts(std::move(parts)) {}

void TimeManager::Awake() {
    HideOverlay();
    // Each tenth is shown once in a stage.
    if (parts.timerNumber)
        parts.timerNumber->SetCounter(true);
}

void TimeManager::HideOverlay() {
    if (parts.timeBarBackground != nullptr)
        parts.timeBarBackground->GetGameObject().SetActive(false);
}

void TimeManager::StartTimer(float stageTime) {
    float t = stageTime + BonusTimeInSeconds;
    maxTime = t;
    time = t;
    totalTime = t;
    timeFinished = false;
    started = true;
    shownTenths = -1;
    numberAround.clear();
    if (parts.timeBar != nullptr) {
        parts.timeBar->SetMinValue(0.0f);
        parts.timeBar->SetMaxValue(t);
    }
    // A full bar at once rather than after the first frame.
    RefreshDisplay();
    if (penaltyApplyed) {
        penaltyApplyed = false;
        PlayTimePenaltyAnimation();
    }
}

void TimeManager::Pause() {
    // Tick returns early from here on, so clock and bar stand still until Resume.
    started = false;
}

void TimeManager::Resume() {
    started = true;
    if (penaltyApplyed) {
        penaltyApplyed = false;
        PlayTimePenaltyAnimation();
    }
}

void TimeManager::ApplyTimePenalty() {
    // The bar is not redrawn here, because the animation needs the old fill as its starting point.
    penaltyApplyed = true;
    time = std::max(time - PenaltyTime, 0.0f);
    totalTime = std::max(totalTime - PenaltyTime, 0.0f);
}

void TimeManager::AddTime(float timeInSeconds) {
    float before = time;
    time = std::min(time + timeInSeconds, maxTime);
    // Adds only what fitted under maxTime. With maxTime 95 and time 93, a bonus of 5 adds 2 to
    // both values, and the played time stays the same.
    totalTime += time - before;
}

void TimeManager::Update() {
    Tick(engine::Time::GetDeltaTime());
}

void TimeManager::Tick(float deltaTime) {
    if (!started || timeFinished)
        return;
    time = std::max(time - deltaTime, 0.0f);
    RefreshDisplay();
    if (time <= 0.0f) {
        timeFinished = true;
        timeFinishedEvent.Invoke();
        return;
    }
    // The clock shows tenths, and the bar moves with them: the next frame it needs is the one where they
    // change, or where the time runs out. The time slept meanwhile is counted all the same.
    engine::Engine::WakeAfter(SecondsUntilTheTenthsChange());
}

float TimeManager::SecondsUntilTheTenthsChange() const {
    auto tenths = static_cast<float>(std::nearbyint(time * 10.0f));
    float boundary = tenths > 0.0f ? (tenths - 0.5f) / 10.0f : 0.0f;
    // Just past the boundary, so the frame it wakes shows the new tenth.
    return std::max(time - boundary, 0.0f) + 1e-4f;
}

void TimeManager::RefreshDisplay() {
    if (parts.timeBar == nullptr)
        return;
    auto tenths = static_cast<long>(std::nearbyint(time * 10.0f));
    // The bar stands at the tenth the number shows, so the two change in the same frame and only then.
    parts.timeBar->SetValueWithoutNotify(std::min(static_cast<float>(tenths) / 10.0f, maxTime));
    if (parts.timerNumber == nullptr)
        return;
    // A frame that leaves the tenths as they are writes (and allocates) nothing.
    if (tenths == shownTenths && parts.timerNumber->GetText().size() > 0)
        return;
    shownTenths = tenths;
    if (numberAround.empty())
        ReadNumberFormat();
    std::string seconds = DeviceCulture::FormatOneDecimal(time, decimalSeparator);
    std::string text = numberAround.front();
    for (std::size_t i = 1; i < numberAround.size(); ++i)
        text += seconds + numberAround[i];
    parts.timerNumber->SetText(std::move(text));
}

void TimeManager::ReadNumberFormat() {
    decimalSeparator = DeviceCulture::GetDecimalSeparator();
    // The text with a mark where the seconds go, cut at the marks.
    const std::string mark(1, '\x1F');
    std::string marked = LocalizationManager::GetText("timer.seconds", mark);
    numberAround.clear();
    for (std::size_t from = 0;;) {
        std::size_t at = marked.find(mark, from);
        numberAround.push_back(marked.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            break;
        from = at + 1;
    }
}

void TimeManager::PlayTimePenaltyAnimation() {
    if (parts.timeBarBackground == nullptr || parts.timeBarImage == nullptr)
        return;
    // The fill still shows the time before the penalty: the display is not refreshed while paused.
    parts.timeBarBackground->SetAnchors(parts.timeBarImage->GetAnchorMin(),
                                        parts.timeBarImage->GetAnchorMax());
    engine::GameObject& overlay = parts.timeBarBackground->GetGameObject();
    overlay.SetActive(true);
    engine::tween::Cancel(overlay);

    float from = parts.timeBarBackground->GetAnchorMax().x;
    float to = maxTime > 0.0f
                   ? std::max((time - (PenaltyAnimationDelay + PenaltyAnimationDuration)) / maxTime, 0.0f)
                   : 0.0f;
    engine::GameObject::Id id = overlay.GetId();
    engine::tween::Value(overlay, from, to, PenaltyAnimationDuration)
        .SetDelay(PenaltyAnimationDelay)
        .SetEase(engine::Ease::OutQuad)
        .OnUpdate([id](float edge) {
            if (engine::GameObject* object = engine::GameObject::FromId(id)) {
                engine::RectTransform& rect = object->GetRectTransform();
                rect.SetAnchorMax({edge, rect.GetAnchorMax().y});
            }
        })
        .OnComplete([id] {
            if (engine::GameObject* object = engine::GameObject::FromId(id))
                object->SetActive(false);
        });
}

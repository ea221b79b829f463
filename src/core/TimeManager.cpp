#include "core/TimeManager.h"

#include <algorithm>

#include "engine/Time.h"

TimeManager::TimeManager() = default;

TimeManager::~TimeManager() {
    if (_instance == this)
        _instance = nullptr;
}

void TimeManager::Awake() {
    _instance = this;
}

void TimeManager::OnDestroy() {
    if (_instance == this)
        _instance = nullptr;
}

void TimeManager::StartTimer(float stageTime) {
    float t = stageTime + BonusTimeInSeconds;
    maxTime = t;
    time = t;
    totalTime = t;
    timeFinished = false;
    started = true;
    if (penaltyApplyed) {
        penaltyApplyed = false;
        PlayTimePenaltyAnimation();
    }
}

void TimeManager::Pause() {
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
    penaltyApplyed = true;
    time = std::max(time - PenaltyTime, 0.0f);
    totalTime = std::max(totalTime - PenaltyTime, 0.0f);
}

void TimeManager::AddTime(float timeInSeconds) {
    float before = time;
    time = std::min(time + timeInSeconds, maxTime);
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
    }
}

void TimeManager::RefreshDisplay() {}

void TimeManager::PlayTimePenaltyAnimation() {}

/*
 * Copies the library's running count and capacity on each Update and keeps the highest count seen,
 * so counts of 5, 9 and 4 leave 9.
 */
#include "persistence/TweenMonitor.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"

void TweenMonitor::Awake() {
    if (engine::Application::IsDevelopmentBuild())
        return;
    GetGameObject().SetActive(false);
    engine::GameObject::Destroy(GetGameObject());
}

void TweenMonitor::Update() {
    runningTweens = engine::tween::GetRunningCount();
    mostRunningTweens = std::max(mostRunningTweens, runningTweens);
    capacity = engine::tween::GetCapacity();
}

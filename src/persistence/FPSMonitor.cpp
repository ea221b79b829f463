/*
 * Counts frames until the window is full, then publishes the average and starts over.
 */
#include "persistence/FPSMonitor.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

void FPSMonitor::Awake() {
    if (engine::Application::IsDevelopmentBuild())
        return;
    GetGameObject().SetActive(false);
    engine::GameObject::Destroy(GetGameObject());
}

void FPSMonitor::Update() {
    elapsed += engine::Time::GetUnscaledDeltaTime();
    ++frames;
    if (elapsed < SampleSeconds)
        return;
    // Divides by the time really elapsed, which may overshoot the window: 30 frames in 0.6 s give
    // 50.
    framesPerSecond = static_cast<float>(frames) / elapsed;
    elapsed = 0.0f;
    frames = 0;
}

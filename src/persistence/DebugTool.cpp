/*
 * Collects engine log lines through a sink that Awake registers in development builds and
 * StopListening removes.
 */
#include "persistence/DebugTool.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"

DebugTool::~DebugTool() {
    StopListening();
}

void DebugTool::Awake() {
    if (!engine::Application::IsDevelopmentBuild()) {
        GetGameObject().SetActive(false);
        engine::GameObject::Destroy(GetGameObject());
        return;
    }
    // The sink captures this, so it must be removed before the object dies.
    sinkId = engine::Debug::AddSink([this](engine::LogType type, std::string_view message) {
        lines.push_back(std::string(engine::Debug::TypeName(type)) + ": " + std::string(message));
        if (lines.size() > MaxLines)
            lines.pop_front();
    });
}

void DebugTool::OnDestroy() {
    StopListening();
}

void DebugTool::StopListening() {
    // Both OnDestroy and the destructor come here; the negative id makes the second call do
    // nothing.
    if (sinkId < 0)
        return;
    engine::Debug::RemoveSink(sinkId);
    sinkId = -1;
}

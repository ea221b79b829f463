/*
 * Plays the game as a user would, on a headless backend: tests load a scene, send input, let
 * frames pass and read what the objects show. Objects are looked up by path on each call, so no
 * pointer is kept across frames or scene changes. Each input method runs the backend until idle
 * before returning, so a test can check the outcome straight away. PlayTest gives each test its
 * own player.
 */
#include "support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFrame.h"

namespace sorabi::test {

ScriptedPlayer::ScriptedPlayer(int width, int height)
    : backend(std::make_unique<engine::HeadlessBackend>(width, height)) {}

ScriptedPlayer::~ScriptedPlayer() = default;

bool ScriptedPlayer::LoadScene(const std::string& name) {
    if (!engine::SceneManager::LoadScene(name)) {
        ADD_FAILURE() << "no scene named " << name;
        return false;
    }
    Frames(1);
    return true;
}

void ScriptedPlayer::Frames(int count) {
    backend->RunFrames(count);
}

int ScriptedPlayer::Seconds(float seconds) {
    // Uses the backend's own frame length, so the seconds asked for turn into the matching number
    // of frames.
    return StepSeconds(seconds, engine::HeadlessBackend::FRAME_SECONDS);
}

bool ScriptedPlayer::Until(const std::function<bool()>& condition, int maxFrames) {
    return StepUntil(condition, maxFrames, engine::HeadlessBackend::FRAME_SECONDS);
}

engine::GameObject* ScriptedPlayer::Find(std::string_view path) {
    return engine::GameObject::FindByPath(path);
}

bool ScriptedPlayer::IsVisible(std::string_view path) {
    engine::GameObject* object = Find(path);
    return object != nullptr && object->IsActiveInHierarchy();
}

bool ScriptedPlayer::Tap(std::string_view path) {
    engine::GameObject* object = Find(path);
    // ADD_FAILURE marks the test as failed but lets it go on, so a caller that depends on the tap
    // should check the result.
    if (object == nullptr || !object->IsActiveInHierarchy()) {
        ADD_FAILURE() << "cannot tap " << path << ": "
                      << (object == nullptr ? "no such object" : "not visible");
        return false;
    }
    // Laid out as last drawn, so the tap lands where the player saw the object.
    TapAt(object->GetRectTransform().GetWorldRect().Center());
    return true;
}

void ScriptedPlayer::TapAt(engine::Vector2 canvasPoint) {
    backend->Tap(canvasPoint);
    backend->RunUntilIdle();
}

void ScriptedPlayer::PressKey(int keyCode) {
    backend->PressKey(keyCode);
    backend->RunUntilIdle();
}

void ScriptedPlayer::TypeText(std::string text) {
    backend->TypeText(std::move(text));
    backend->RunUntilIdle();
}

std::string ScriptedPlayer::TextOf(std::string_view path) {
    engine::GameObject* object = Find(path);
    engine::Text* text = object != nullptr ? object->GetComponentInChildren<engine::Text>(true) : nullptr;
    if (text == nullptr) {
        // The empty string returned here could also be a real text; the recorded failure is what
        // tells the two apart.
        ADD_FAILURE() << "no text at " << path;
        return {};
    }
    return text->GetText();
}

bool ScriptedPlayer::Screenshot(const std::filesystem::path& file) const {
    return backend->SaveScreenshot(file);
}

// The base fixture is set up first and the interface state reset before the player creates its
// backend. TearDown goes the other way and leaves the base until last.
void PlayTest::SetUp() {
    EngineTest::SetUp();
    engine::UiFrame::Reset();
    player = std::make_unique<ScriptedPlayer>();
}

void PlayTest::TearDown() {
    // The objects go first, while the backend that draws them still exists.
    engine::Engine::Reset();
    player.reset();
    EngineTest::TearDown();
}

}  // namespace sorabi::test

/*
 * Maps scene names to builder functions and runs a builder to replace the active scene. A load
 * asked for outside a frame builds at once; one asked for during a frame waits in a queue that
 * Tick empties. Asynchronous loads wait in a second queue, where Tick counts frames for the front
 * one before building it.
 */
#include "engine/SceneManager.h"

#include <map>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

namespace engine {
namespace {

struct SceneState {
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::vector<std::shared_ptr<AsyncOperation>> loads;
    std::vector<std::string> deferred;
};

SceneState& State() {
    static SceneState* state = new SceneState;
    return *state;
}

void Build(const std::string& name) {
    auto it = State().builders.find(name);
    if (it == State().builders.end())
        return;
    // Copied: a builder may register scenes while it runs.
    SceneManager::Builder builder = it->second;
    // The old scene is replaced before the builder runs, so an empty builder leaves a scene with
    // nothing added by it.
    Scene& scene = Engine::ReplaceActiveScene(name);
    if (builder)
        builder(scene);
}

bool Known(const std::string& name, const char* method) {
    if (SceneManager::IsRegistered(name))
        return true;
    Debug::LogError(std::string("[SceneManager]: {") + method + "} no scene named \"" + name + "\".");
    return false;
}

}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) {
    State().builders[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) {
    return State().builders.contains(name);
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!Known(name, "LoadScene"))
        return false;
    if (Engine::IsInFrame()) {
        State().deferred.push_back(name);
    } else {
        Build(name);
    }
    return true;
}

std::shared_ptr<const AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!Known(name, "LoadSceneAsync"))
        return nullptr;
    auto operation = std::make_shared<AsyncOperation>();
    operation->sceneName = name;
    // The queue and the caller share the operation; the caller's view is const, and Tick updates
    // it.
    State().loads.push_back(operation);
    return operation;
}

Scene& SceneManager::GetActiveScene() {
    return Engine::GetActiveScene();
}

void SceneManager::Tick() {
    auto& state = State();
    while (!state.deferred.empty()) {
        // Taken out of the queue before building, because a builder may queue another load; this
        // loop then handles that one too.
        std::string name = std::move(state.deferred.front());
        state.deferred.erase(state.deferred.begin());
        Build(name);
    }
    if (state.loads.empty())
        return;
    // One load at a time, in the order asked.
    auto operation = state.loads.front();
    ++operation->frames;
    // If ASYNC_LOAD_FRAMES were 4, progress would read 0.25, 0.5 and 0.75, and the fourth tick
    // would build.
    if (operation->frames < ASYNC_LOAD_FRAMES) {
        operation->progress = static_cast<float>(operation->frames) / ASYNC_LOAD_FRAMES;
        return;
    }
    // Removed first, so a builder can queue further loads; the local pointer keeps the operation
    // alive. It is marked done only once the scene is built.
    state.loads.erase(state.loads.begin());
    Build(operation->sceneName);
    operation->progress = 1.0f;
    operation->done = true;
}

bool SceneManager::IsBusy() {
    return !State().loads.empty() || !State().deferred.empty();
}

// Operations still queued are dropped without being marked done, so a caller must not wait on one
// across a reset.
void SceneManager::Reset() {
    auto& state = State();
    state.builders.clear();
    state.loads.clear();
    state.deferred.clear();
}

}  // namespace engine

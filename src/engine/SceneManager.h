#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Scene;

// A scene load in progress: progress runs from 0 to 1 over a few frames and done turns true when the new
// scene has replaced the old one.
class AsyncOperation {
public:
    float GetProgress() const { return progress; }
    bool IsDone() const { return done; }
    const std::string& GetSceneName() const { return sceneName; }

private:
    friend class SceneManager;
    std::string sceneName;
    float progress = 0.0f;
    bool done = false;
    int frames = 0;
};

// Scenes are named builders that create the scene's root objects. Loading one destroys the objects of the
// active scene (their OnDisable and OnDestroy run) and builds the new one; objects made by the builder get
// Awake and OnEnable at once and Start in the next frame. Objects moved to the persistent scene survive.
class SceneManager {
public:
    using Builder = std::function<void(Scene& scene)>;
    // An asynchronous load takes this many frames; the scene changes at the end of the last.
    static constexpr int ASYNC_LOAD_FRAMES = 4;

    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);

    // Loads now when called between frames; during a frame, at the end of it (the hooks walking the old
    // scene finish first). False, with an error in the log, for a scene that was never registered.
    static bool LoadScene(const std::string& name);
    // Starts a load spread over frames; nullptr, with an error in the log, for an unknown scene.
    static std::shared_ptr<const AsyncOperation> LoadSceneAsync(const std::string& name);

    static Scene& GetActiveScene();

    // The engine's end-of-frame step: advances loads and carries out deferred ones.
    static void Tick();
    // A load or a deferred scene change waits for coming frames.
    static bool IsBusy();
    // Forgets every builder and pending load; the engine's reset calls it.
    static void Reset();
};

}  // namespace engine

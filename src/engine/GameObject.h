#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Scene;
class GameObject;

// A designer template: builds its object under the parent and returns it.
using Prefab = std::function<GameObject&(GameObject& parent)>;

// A node of the scene tree. A scene owns its root objects, an object owns its children and components.
// A reference kept from one object to another (or to a component of another) is an engine::Ref, which
// reads as empty once the target is swept; a plain pointer only lives within one call.
class GameObject {
public:
    // Stable for the object's life and never reused; 0 is no object.
    using Id = std::uint64_t;

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // A new root object of the active scene.
    static GameObject& Create(std::string name);
    // A new object, last child of the parent.
    static GameObject& Create(std::string name, GameObject& parent);
    GameObject& CreateChild(std::string name) { return Create(std::move(name), *this); }
    // "Create from template" is a call.
    static GameObject& Instantiate(const Prefab& prefab, GameObject& parent) { return prefab(parent); }

    // Marks the object and its subtree; they stop getting hooks at once and are swept (OnDisable, OnDestroy,
    // freed) at the end of the frame, so a caller in the middle of a callback keeps a valid object.
    static void Destroy(GameObject* object);
    static void Destroy(GameObject& object) { Destroy(&object); }
    // Runs the destroy hooks and frees now. Only outside a frame (scene changes, tests).
    static void DestroyImmediate(GameObject& object);
    // Moves a root object to the scene that survives scene loads.
    static void DontDestroyOnLoad(GameObject& object);

    // Weak references: the live object of an id, nullptr once swept.
    static GameObject* FromId(Id id);
    // True while the object exists and has not been marked for destruction.
    static bool IsAlive(Id id);

    Id GetId() const { return id; }
    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    bool IsDestroyed() const { return destroyed; }

    // Activation: disabling an object silences its whole subtree; enabling runs the enable hooks again.
    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    // Hierarchy. Later siblings draw on top and are hit first.
    GameObject* GetParent() const { return parent; }
    Scene& GetScene() const { return *scene; }
    // Moves the object under a new parent (as its last child), or to the roots of its scene with nullptr.
    void SetParent(GameObject* newParent);
    int GetChildCount() const { return static_cast<int>(children.size()); }
    GameObject* GetChild(int index) const {
        if (index < 0 || index >= GetChildCount())
            return nullptr;
        return children[static_cast<std::size_t>(index)].get();
    }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const GameObject& ancestor) const;
    // A descendant by path of names relative to this object ("InGame/Board"), active or not.
    GameObject* Find(std::string_view path) const;
    // An object by path from the roots of the loaded scenes ("UIManager/InGame/Board").
    static GameObject* FindByPath(std::string_view path);
    // "Root/Child/This", for messages.
    std::string GetPath() const;

    RectTransform& GetRectTransform() { return rectTransform; }
    const RectTransform& GetRectTransform() const { return rectTransform; }

    // Adds a component built from the arguments; Awake and OnEnable run now when the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Attach(std::move(owned));
        return component;
    }
    // The first component of that type (or deriving from it, or implementing that interface), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components) {
            if (auto* found = dynamic_cast<T*>(component.get()))
                return found;
        }
        return nullptr;
    }
    // The first such component on this object or a descendant, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy)
            return nullptr;
        if (auto* found = GetComponent<T>())
            return found;
        for (const auto& child : children) {
            if (auto* found = child->GetComponentInChildren<T>(includeInactive))
                return found;
        }
        return nullptr;
    }
    int GetComponentCount() const { return static_cast<int>(components.size()); }
    Component* GetComponentAt(int index) const { return components[static_cast<std::size_t>(index)].get(); }

private:
    friend class Engine;
    friend class Scene;
    friend class Component;

    GameObject(std::string name, Scene& scene, GameObject* parent);
    static GameObject& Make(std::string name, Scene& scene, GameObject* parent);

    void Attach(std::unique_ptr<Component> component);
    void MarkDestroyed();
    void RunDestroyHooks();
    void SetScene(Scene& newScene);
    std::vector<std::unique_ptr<GameObject>>& Siblings() const;
    std::unique_ptr<GameObject> Detach();
    void RefreshActive();
    void ApplyActive(bool active);
    void RunEnableHooks();
    void RunDisableHooks();

    std::string name;
    Id id = 0;
    Scene* scene = nullptr;
    GameObject* parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    RectTransform rectTransform{*this};
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyed = false;
    bool destroyHooksRun = false;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}

}  // namespace engine

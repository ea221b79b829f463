/*
 * Builds, moves, switches and destroys the nodes of the scene tree. A node sits in one owning
 * list, its parent's children or its scene's roots, and a move takes it out of that list before
 * parent or scene changes, because those two fields tell which list it is in. Activation goes in
 * two passes, first the flags of the whole subtree and then the hooks, so hooks start from settled
 * flags. Destruction marks the subtree at once and leaves the freeing to a sweep by Engine. Hooks
 * may change the tree under a walk, so the walks that run them go by index.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

namespace engine {
namespace {

// Calls the visit for each child, even when the hooks it runs reorder, add or move children of this list:
// after any change the list is read again from the start. Every visit below is idempotent (a hook runs
// once), so reading again only finds the children still waiting.
template <class Visit>
void EachChild(std::vector<std::unique_ptr<GameObject>>& children, Visit visit) {
    // The size is read again on every pass, so a child that a hook appends is reached as well.
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject* child = children[i].get();
        visit(*child);
        // The old pointer is compared but not followed, since the visit may have moved the child
        // away. With [A, B, C], if visiting B puts it first, slot 1 now holds A, so i becomes the
        // largest size_t and ++i wraps it to 0.
        if (i >= children.size() || children[i].get() != child)
            i = static_cast<std::size_t>(-1);
    }
}

}  // namespace

GameObject::GameObject(std::string name, Scene& scene, GameObject* parent)
    : name(std::move(name)), scene(&scene), parent(parent) {
    id = Engine::RegisterObject(*this);
    // activeSelf starts out true, so the parent alone decides here.
    activeInHierarchy = parent == nullptr || parent->activeInHierarchy;
}

GameObject::~GameObject() {
    // Components first: they may still look at their children while they go.
    components.clear();
    // Cleared in the body, while this object's name, parent and rectTransform still exist; left to
    // the members' own destruction, rectTransform would go before the children.
    children.clear();
    Engine::UnregisterObject(id);
}

GameObject& GameObject::Make(std::string name, Scene& scene, GameObject* parent) {
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), scene, parent));
    GameObject& object = *owned;
    if (parent != nullptr) {
        parent->children.push_back(std::move(owned));
    } else {
        scene.roots.push_back(std::move(owned));
    }
    // Born under a doomed parent: goes with it.
    if (parent != nullptr && parent->destroyed)
        object.MarkDestroyed();
    return object;
}

GameObject& GameObject::Create(std::string name) {
    return Make(std::move(name), Engine::GetActiveScene(), nullptr);
}

GameObject& GameObject::Create(std::string name, GameObject& parent) {
    return Make(std::move(name), *parent.scene, &parent);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject = this;
    // Stored before the hooks run, so an Awake that calls GetComponent already finds it. The raw
    // pointer stays good if a hook adds more components and the vector grows.
    components.push_back(std::move(component));
    // Marking for destruction leaves activeInHierarchy as it was, so both flags are tested. On an
    // inactive object the hooks wait for RunEnableHooks.
    if (destroyed || !activeInHierarchy)
        return;
    raw->RunAwake();
    raw->RunEnable();
}

void GameObject::Destroy(GameObject* object) {
    // An object already marked, directly or through an ancestor, is not queued a second time.
    if (object == nullptr || object->destroyed)
        return;
    object->MarkDestroyed();
    Engine::QueueDestroy(*object);
}

void GameObject::MarkDestroyed() {
    destroyed = true;
    for (auto& child : children)
        child->MarkDestroyed();
}

void GameObject::DestroyImmediate(GameObject& object) {
    if (Engine::IsInFrame()) {
        // Freeing now would pull the object out from under the hooks that are walking it.
        Debug::LogWarning("[GameObject]: {DestroyImmediate} called during a frame for " + object.GetPath() +
                          "; destroying at the end of the frame instead.");
        Destroy(object);
        return;
    }
    Destroy(object);
    Engine::SweepDestroyed();
}

void GameObject::RunDestroyHooks() {
    if (destroyHooksRun)
        return;
    // Set before the hooks, so a call that comes back here from one of them returns at once.
    destroyHooksRun = true;
    // By index, because a hook may add a component and reallocate the vector, which would break an
    // iterator.
    for (std::size_t i = 0; i < components.size(); ++i)
        components[i]->RunDestroy();
    EachChild(children, [](GameObject& child) { child.RunDestroyHooks(); });
}

void GameObject::DontDestroyOnLoad(GameObject& object) {
    if (object.parent != nullptr) {
        Debug::LogWarning("[GameObject]: {DontDestroyOnLoad} only root objects survive scene loads: " +
                          object.GetPath());
        return;
    }
    Scene& persistent = Engine::GetPersistentScene();
    if (object.scene == &persistent)
        return;
    // Detach looks in the roots of the current scene, so it has to come before SetScene; the other
    // way round it would search the persistent roots and not find the object.
    auto owned = object.Detach();
    persistent.roots.push_back(std::move(owned));
    object.SetScene(persistent);
}

GameObject* GameObject::FromId(Id id) {
    return Engine::LookupObject(id);
}

bool GameObject::IsAlive(Id id) {
    auto* object = Engine::LookupObject(id);
    // Between the mark and the sweep an object can still be looked up but no longer counts as
    // alive.
    return object != nullptr && !object->destroyed;
}

void GameObject::SetScene(Scene& newScene) {
    scene = &newScene;
    for (auto& child : children)
        child->SetScene(newScene);
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() const {
    return parent != nullptr ? parent->children : scene->roots;
}

// Takes the object out of its owning list and hands ownership to the caller, who must store it
// again or it is freed. The object must be in the list that Siblings names, as the search result
// is used unchecked; parent and scene keep their old values.
std::unique_ptr<GameObject> GameObject::Detach() {
    auto& list = Siblings();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    // Moved out first, so that erase removes an empty slot instead of deleting the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    return owned;
}

// --- activation -----------------------------------------------------------------------------------

void GameObject::SetActive(bool value) {
    if (activeSelf == value)
        return;
    activeSelf = value;
    // The wish is recorded, but a doomed object gets no hooks from it.
    if (destroyed)
        return;
    RefreshActive();
}

void GameObject::RefreshActive() {
    bool should = activeSelf && (parent == nullptr || parent->activeInHierarchy);
    // Unchanged, the hooks still run: an object taken out of a subtree that is being switched on or off
    // has its flag already set but may not have had its hooks yet. Each runs once, so this is otherwise
    // a walk that does nothing.
    if (should != activeInHierarchy)
        ApplyActive(should);
    if (should) {
        RunEnableHooks();
    } else {
        RunDisableHooks();
    }
}

void GameObject::ApplyActive(bool active) {
    activeInHierarchy = active;
    // A child switched off by itself stays off when its parent comes on, and so does everything
    // below it.
    for (auto& child : children)
        child->ApplyActive(active && child->activeSelf);
}

void GameObject::RunEnableHooks() {
    // Tested again at each level, so the walk stops at a branch that is off or that an earlier
    // hook has just switched off or destroyed.
    if (!activeInHierarchy || destroyed)
        return;
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        component->RunAwake();
        component->RunEnable();
    }
    EachChild(children, [](GameObject& child) { child.RunEnableHooks(); });
}

void GameObject::RunDisableHooks() {
    for (std::size_t i = 0; i < components.size(); ++i)
        components[i]->RunDisable();
    EachChild(children, [](GameObject& child) { child.RunDisableHooks(); });
}

// --- hierarchy ------------------------------------------------------------------------------------

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == parent)
        return;
    // IsChildOf does not count the object itself, hence the separate test. A cycle would make the
    // subtree own itself and send the walks up the parent chain round forever.
    if (newParent == this || (newParent != nullptr && newParent->IsChildOf(*this))) {
        Debug::LogError("[GameObject]: {SetParent} cannot move " + GetPath() + " under itself.");
        return;
    }
    // Must precede the change of parent, which Siblings reads to find the old list.
    auto owned = Detach();
    parent = newParent;
    if (newParent != nullptr) {
        newParent->children.push_back(std::move(owned));
        if (newParent->scene != scene)
            SetScene(*newParent->scene);
        if (newParent->destroyed && !destroyed)
            MarkDestroyed();
    } else {
        scene->roots.push_back(std::move(owned));
    }
    // Doomed with an old ancestor: it leaves that subtree, so it must be swept on its own.
    if (destroyed) {
        Engine::QueueDestroy(*this);
        return;
    }
    // The new parent may differ in activity: an active object moved under an inactive one is
    // switched off here, subtree included.
    RefreshActive();
}

int GameObject::GetSiblingIndex() const {
    const auto& list = Siblings();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this)
            return static_cast<int>(i);
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = Siblings();
    int current = GetSiblingIndex();
    // The list holds at least this object, so the upper bound is not below 0. In a list of four,
    // index 9 becomes 3 and -5 becomes 0.
    int target = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (current < 0 || current == target)
        return;
    auto first = list.begin();
    if (current < target) {
        // Moving A from 0 to 2 in [A, B, C, D] rotates the first three slots and gives [B, C, A,
        // D].
        std::rotate(first + current, first + current + 1, first + target + 1);
    } else {
        // Moving D from 3 to 1 in [A, B, C, D] rotates the last three slots and gives [A, D, B,
        // C].
        std::rotate(first + target, first + current, first + current + 1);
    }
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings().size()) - 1);
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* p = parent; p != nullptr; p = p->parent) {
        if (p == &ancestor)
            return true;
    }
    return false;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Doubled, leading and trailing slashes are skipped: "InGame//Board" finds the same object
        // as "InGame/Board".
        if (part.empty())
            continue;
        const GameObject* next = nullptr;
        // Among children of the same name the first one wins, with no second try: if the first "A"
        // has no "B", "A/B" gives nullptr even when a later "A" has one.
        for (const auto& child : current->children) {
            if (child->name == part) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr)
            return nullptr;
        current = next;
    }
    // An empty path, or one of slashes alone, gives nullptr and not this object.
    return current == this ? nullptr : const_cast<GameObject*>(current);
}

GameObject* GameObject::FindByPath(std::string_view path) {
    // The active scene goes first, so its object hides a persistent one with the same path.
    if (auto* found = Engine::GetActiveScene().Find(path))
        return found;
    return Engine::GetPersistentScene().Find(path);
}

std::string GameObject::GetPath() const {
    std::string path = name;
    for (const GameObject* p = parent; p != nullptr; p = p->parent)
        path = p->name + "/" + path;
    return path;
}

}  // namespace engine

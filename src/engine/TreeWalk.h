#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Component;
class GameObject;

// The components of every active object of the loaded scenes (the active scene first, then the one that
// survives loads), in hierarchy order, as the tree stood when the walk began. Hooks called along the walk
// may move objects (SetParent, SetSiblingIndex), create or destroy them: the walk itself never changes, so
// no sibling is skipped or met twice. What a hook creates waits for the next walk; what it destroys or
// disables stays in memory until the end-of-frame sweep (which waits while any walk is open), so the
// caller only has to check the component can still run before it calls a hook.
//
//     TreeWalk walk;
//     for (Component* c : walk) c->Tick(frame);
//
// Walks nest (a hook may start another); each depth keeps its own list, so a steady frame allocates nothing.
class TreeWalk {
public:
    TreeWalk();
    ~TreeWalk();
    TreeWalk(const TreeWalk&) = delete;
    TreeWalk& operator=(const TreeWalk&) = delete;

    Component* const* begin() const { return list->data(); }
    Component* const* end() const { return list->data() + list->size(); }
    std::size_t size() const { return list->size(); }

    // True while a walk is open: freeing objects now would pull them out from under it.
    static bool IsWalking();

private:
    std::vector<Component*>* list;
};

}  // namespace engine

#include "engine/TreeWalk.h"

#include <deque>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {
namespace {

struct WalkState {
    // One list per nesting depth; a deque keeps the outer lists in place while an inner walk adds one.
    std::deque<std::vector<Component*>> lists;
    int depth = 0;
};

// Never freed, like the engine's own state.
WalkState& State() {
    static WalkState* state = new WalkState;
    return *state;
}

void Collect(const GameObject& object, std::vector<Component*>& out) {
    if (object.IsDestroyed() || !object.IsActiveInHierarchy())
        return;
    for (int i = 0; i < object.GetComponentCount(); ++i)
        out.push_back(object.GetComponentAt(i));
    for (int i = 0; i < object.GetChildCount(); ++i)
        Collect(*object.GetChild(i), out);
}

void Collect(const Scene& scene, std::vector<Component*>& out) {
    for (int i = 0; i < scene.GetRootCount(); ++i)
        Collect(*scene.GetRoot(i), out);
}

}  // namespace

TreeWalk::TreeWalk() {
    auto& state = State();
    if (static_cast<int>(state.lists.size()) <= state.depth)
        state.lists.emplace_back();
    list = &state.lists[static_cast<std::size_t>(state.depth)];
    ++state.depth;
    list->clear();
    Collect(Engine::GetActiveScene(), *list);
    Collect(Engine::GetPersistentScene(), *list);
}

TreeWalk::~TreeWalk() {
    list->clear();
    --State().depth;
}

bool TreeWalk::IsWalking() {
    return State().depth > 0;
}

}  // namespace engine

/*
 * Looks up objects in a scene's list of roots and adds new ones.
 */
#include "engine/Scene.h"

#include "engine/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : name(std::move(name)) {}

// Defined here because destroying the roots needs the complete GameObject type.
Scene::~Scene() = default;

GameObject* Scene::GetRoot(int index) const {
    if (index < 0 || index >= GetRootCount())
        return nullptr;
    return roots[static_cast<std::size_t>(index)].get();
}

GameObject* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    auto first = path.substr(0, slash);
    // Roots may share a name: if "InGame/Board" is not under the first "UIManager", the next one
    // is tried.
    for (const auto& root : roots) {
        if (root->GetName() != first)
            continue;
        if (slash == std::string_view::npos)
            return root.get();
        if (auto* found = root->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

GameObject& Scene::CreateRoot(std::string objectName) {
    return GameObject::Make(std::move(objectName), *this, nullptr);
}

}  // namespace engine

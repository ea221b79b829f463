#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: a name and the root objects it owns.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return name; }
    int GetRootCount() const { return static_cast<int>(roots.size()); }
    GameObject* GetRoot(int index) const;
    // A root by name, or an object under one by path ("UIManager/InGame/Board").
    GameObject* Find(std::string_view path) const;
    GameObject& CreateRoot(std::string objectName);

private:
    friend class GameObject;
    friend class Engine;

    std::string name;
    std::vector<std::unique_ptr<GameObject>> roots;
};

}  // namespace engine

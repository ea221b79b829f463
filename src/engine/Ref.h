#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/GameObject.h"

namespace engine {

// A weak handle to an object, or to a component of one, held across objects and frames: the id of the
// object plus a pointer that is only handed out while that id still resolves. Empty once the object is
// swept, so a widget whose target graphic lives on another object never reads freed memory. Components
// live exactly as long as their object, so the object's id answers for them too.
//
//     Ref<Graphic> target = image;         // from a pointer or a reference
//     if (Graphic* g = target.Get()) ...   // nullptr once the image's object is gone
//
// Get() still answers between Destroy and the end-of-frame sweep (the object is whole until then);
// GetAlive() does not.
template <class T>
class Ref {
public:
    Ref() = default;
    // Implicit on purpose: a handle stands in for a pointer wherever one is assigned.
    Ref(T* target) { Reset(target); }   // NOLINT(google-explicit-constructor)
    Ref(T& target) { Reset(&target); }  // NOLINT(google-explicit-constructor)

    void Reset(T* target = nullptr) {
        pointer = target;
        id = target != nullptr ? ObjectOf(*target).GetId() : 0;
    }

    // The target, or nullptr once its object has been swept.
    T* Get() const { return id != 0 && GameObject::FromId(id) != nullptr ? pointer : nullptr; }
    // The target while its object exists and has not been marked for destruction.
    T* GetAlive() const { return id != 0 && GameObject::IsAlive(id) ? pointer : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // The id it was set to, whether or not that object still exists; 0 when never set.
    GameObject::Id GetObjectId() const { return id; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.id == b.id && a.pointer == b.pointer; }
    // Against nullptr it asks whether there is a target now, as a pointer check would.
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    static const GameObject& ObjectOf(const T& target) {
        if constexpr (std::is_base_of_v<GameObject, T>)
            return target;
        else
            return target.GetGameObject();
    }

    T* pointer = nullptr;
    GameObject::Id id = 0;
};

}  // namespace engine

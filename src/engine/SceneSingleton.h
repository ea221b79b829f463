#pragma once

#include "engine/Component.h"

namespace engine {

// The one way to be a scene singleton: the instance is registered when the component is created (so an
// object placed inactive still answers GetInstance) and cleared when that same component goes away.
template <class T>
class SceneSingleton : public Component {
public:
    static T* GetInstance() { return static_cast<T*>(instance); }

protected:
    SceneSingleton() { instance = this; }
    ~SceneSingleton() override {
        if (instance == this)
            instance = nullptr;
    }

private:
    // Held as the base: the derived part does not exist yet while the base constructor runs.
    static inline SceneSingleton* instance = nullptr;
};

}  // namespace engine

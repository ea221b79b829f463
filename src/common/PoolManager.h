#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "common/PoolableObject.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/SceneSingleton.h"

// One kind of pooled object: its identifier, the template copies are made from, and how many the pool
// makes up front.
class PoolableObjectConfig {
public:
    PoolableObjectConfig(std::string identifier, engine::Prefab poolableObjectTemplate, int amount)
        : identifier(std::move(identifier)),
          poolableObjectTemplate(std::move(poolableObjectTemplate)),
          amount(amount) {}

    const std::string& GetIdentifier() const { return identifier; }
    int GetAmount() const { return amount; }
    // A copy of the template under the parent, put away at once when asked. Nullptr (with an error in the
    // engine log) when the template makes no PoolableObject.
    PoolableObject* CreateObject(engine::GameObject& parent, bool disableObject = false) const;

private:
    std::string identifier;
    engine::Prefab poolableObjectTemplate;
    int amount;
};

// Objects made once and lent out by identifier, so a list that shows many items keeps reusing the same few.
// One per application; Game::Init fills it after start-up.
class PoolManager : public engine::SceneSingleton<PoolManager> {
public:
    explicit PoolManager(std::vector<PoolableObjectConfig> poolConfig) : poolConfig(std::move(poolConfig)) {}

    void Init();
    bool IsInitialized() const { return initialized; }
    // The first available object of that kind, or a new one when all are lent; nullptr (with a warning)
    // before Init or for an unknown identifier.
    PoolableObject* GetObjectById(const std::string& id);
    void ReleaseToPool(PoolableObject& poolableObject);
    // Objects of that kind the pool has made so far.
    int GetCount(const std::string& id) const;

private:
    const PoolableObjectConfig* FindConfig(const std::string& id) const;

    std::vector<PoolableObjectConfig> poolConfig;
    std::unordered_map<std::string, std::vector<engine::Ref<PoolableObject>>> poolableObjects;
    bool initialized = false;
};

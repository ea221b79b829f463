/*
 * Init builds one list per identifier from the configs, GetObjectById lends from it and
 * ReleaseToPool takes back. Lent objects stay in their list; the flag each object carries tells
 * whether it is free. Lists grow on demand and are never trimmed here, so a kind holds as many
 * objects as were once needed together.
 */
#include "common/PoolManager.h"

#include "engine/Debug.h"

PoolableObject* PoolableObjectConfig::CreateObject(engine::GameObject& parent, bool disableObject) const {
    engine::GameObject& object = engine::GameObject::Instantiate(poolableObjectTemplate, parent);
    auto* poolable = object.GetComponent<PoolableObject>();
    if (poolable == nullptr) {
        engine::Debug::LogError("[PoolManager]: {CreateObject} O template de \"" + identifier +
                                "\" não tem PoolableObject.");
        engine::GameObject::Destroy(object);
        return nullptr;
    }
    // This is also what makes a fresh copy available; without it the pool would take the copy for
    // one already lent.
    if (disableObject)
        poolable->OnDeactivate();
    return poolable;
}

void PoolManager::Init() {
    if (initialized) {
        engine::Debug::LogWarning(
            "[PoolManager]: {Init} PoolManager já foi inicializado. A nova inicialização foi interrompida.");
        return;
    }
    for (const PoolableObjectConfig& config : poolConfig) {
        // The list is created even for an amount of 0, so the identifier is known and its first
        // object is made on request. Configs that repeat an identifier fill one shared list.
        auto& list = poolableObjects[config.GetIdentifier()];
        for (int i = 0; i < config.GetAmount(); ++i) {
            if (PoolableObject* object = config.CreateObject(GetGameObject(), true))
                list.emplace_back(object);
        }
    }
    initialized = true;
}

const PoolableObjectConfig* PoolManager::FindConfig(const std::string& id) const {
    // With a repeated identifier the first config wins, so later growth uses its template.
    for (const PoolableObjectConfig& config : poolConfig) {
        if (config.GetIdentifier() == id)
            return &config;
    }
    return nullptr;
}

PoolableObject* PoolManager::GetObjectById(const std::string& id) {
    if (!initialized) {
        engine::Debug::LogWarning(
            "[PoolManager]: {GetObjectById} PoolManager não foi inicializado. Utilize o método \"Init()\" "
            "antes "
            "de tentar obter um objeto do Pool.");
        return nullptr;
    }
    auto found = poolableObjects.find(id);
    const PoolableObjectConfig* config = FindConfig(id);
    if (found == poolableObjects.end() || config == nullptr) {
        engine::Debug::LogWarning(
            "[PoolManager]: {GetObjectById} Não foi possível encontrar objeto a partir do ID \"" + id +
            "\". Nenhum objeto foi criado.");
        return nullptr;
    }
    PoolableObject* taken = nullptr;
    // Stops at the first free object; with the first lent and the next two free, the second goes
    // out.
    for (const auto& object : found->second) {
        if (object && object->IsAvailable()) {
            taken = object.Get();
            break;
        }
    }
    if (taken == nullptr) {
        // Not put away first, because it goes straight to the caller through OnActivate below.
        taken = config->CreateObject(GetGameObject(), false);
        if (taken == nullptr)
            return nullptr;
        // Kept in the list so that it can be lent again once released.
        found->second.emplace_back(taken);
    }
    taken->OnActivate();
    return taken;
}

void PoolManager::ReleaseToPool(PoolableObject& poolableObject) {
    poolableObject.OnDeactivate();
    // A borrower may have moved the object under its own parent; this brings it back under the
    // pool's.
    poolableObject.SetParent(GetGameObject());
}

int PoolManager::GetCount(const std::string& id) const {
    auto found = poolableObjects.find(id);
    return found == poolableObjects.end() ? 0 : static_cast<int>(found->second.size());
}

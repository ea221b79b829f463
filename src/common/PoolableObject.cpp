/*
 * Availability and visibility change together: a lent object is active, one put away is inactive.
 */
#include "common/PoolableObject.h"

void PoolableObject::OnActivate() {
    available = false;
    GetGameObject().SetActive(true);
}

void PoolableObject::OnDeactivate() {
    GetGameObject().SetActive(false);
    available = true;
}

void PoolableObject::SetParent(engine::GameObject& parent) {
    GetGameObject().SetParent(&parent);
}

#include "ui/TableScreens.h"

void TableScreens::DestroyChildren(engine::GameObject& container) {
    for (int i = container.GetChildCount() - 1; i >= 0; --i) {
        engine::GameObject* child = container.GetChild(i);
        // A destroyed child stays in the list until the sweep; it must not hold up the new list's layout.
        child->SetActive(false);
        engine::GameObject::Destroy(child);
    }
}

void TableScreens::FitContent(engine::GameObject& content, float height) {
    content.GetRectTransform().SetSizeDeltaY(height);
}

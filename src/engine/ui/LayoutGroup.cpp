/*
 * Positions the children of layout groups by rewriting their anchors and offsets. LayoutAll walks
 * the tree and has each active group place its own children, in horizontal, vertical or grid
 * order. Children that are inactive or destroyed take up no room.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/TreeWalk.h"

namespace engine {

namespace {

// Places a child by its top-left corner in the parent's rect measured from the parent's top-left.
void PlaceTopLeft(RectTransform& child, float x, float y) {
    Vector2 size = child.GetSizeDelta();
    Vector2 pivot = child.GetPivot();
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    child.SetAnchoredPosition({x + pivot.x * size.x, -(y + (1.0f - pivot.y) * size.y)});
}

// A child destroyed this frame is no longer drawn, so it must not keep its place until the sweep.
bool TakesPart(const GameObject& child) {
    return child.IsActiveSelf() && !child.IsDestroyed();
}

}  // namespace

// Number of enabled groups, shared by all kinds.
int LayoutGroup::live = 0;

void LayoutGroup::OnEnable() {
    ++live;
}

void LayoutGroup::OnDisable() {
    --live;
}

void LayoutGroup::LayoutAll() {
    if (live <= 0)
        return;
    // A group of the game's own may do more than place children; the walk holds whatever it moves.
    TreeWalk walk;
    for (Component* component : walk) {
        auto* group = dynamic_cast<LayoutGroup*>(component);
        if (group != nullptr && group->IsActiveAndEnabled())
            group->ApplyLayout();
    }
}

void HorizontalLayoutGroup::ApplyLayout() {
    float x = GetPadding().left;
    GameObject& self = GetGameObject();
    for (int i = 0; i < self.GetChildCount(); ++i) {
        GameObject* child = self.GetChild(i);
        if (!TakesPart(*child))
            continue;
        RectTransform& rect = child->GetRectTransform();
        Vector2 size = rect.GetSizeDelta();
        Vector2 pivot = rect.GetPivot();
        // Anchoring to a single point makes the size delta the child's full size, which the
        // positions here rely on.
        rect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        rect.SetAnchoredPosition({x + pivot.x * size.x, (pivot.y - 0.5f) * size.y});
        // With left padding 10, spacing 5 and a first child 100 wide, the second starts at 115.
        x += size.x + GetSpacing();
    }
}

void VerticalLayoutGroup::ApplyLayout() {
    float y = GetPadding().top;
    GameObject& self = GetGameObject();
    // Uses the group's present width, so a parent group that resizes this one has to run first.
    float width = GetRectTransform().GetSize().x - GetPadding().left - GetPadding().right;
    for (int i = 0; i < self.GetChildCount(); ++i) {
        GameObject* child = self.GetChild(i);
        if (!TakesPart(*child))
            continue;
        RectTransform& rect = child->GetRectTransform();
        if (expandWidth) {
            // Set before placing, because PlaceTopLeft reads the size to work out the pivot
            // offset.
            rect.SetSizeDeltaX(width);
            PlaceTopLeft(rect, GetPadding().left, y);
        } else {
            Vector2 size = rect.GetSizeDelta();
            Vector2 pivot = rect.GetPivot();
            rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
            // Uneven padding shifts the middle: 20 on the left and 0 on the right moves it 10 to
            // the right.
            float centre = (GetPadding().left - GetPadding().right) * 0.5f;
            rect.SetAnchoredPosition({centre + (pivot.x - 0.5f) * size.x, -(y + (1.0f - pivot.y) * size.y)});
        }
        y += rect.GetSizeDelta().y + GetSpacing();
    }
}

void GridLayoutGroup::ApplyLayout() {
    GameObject& self = GetGameObject();
    // Counts placed children rather than siblings, so a hidden child leaves no empty cell.
    int index = 0;
    for (int i = 0; i < self.GetChildCount(); ++i) {
        GameObject* child = self.GetChild(i);
        if (!TakesPart(*child))
            continue;
        RectTransform& rect = child->GetRectTransform();
        rect.SetSizeDelta({cellWidth, cellHeight});
        // SetColumns keeps the count at 1 or more, so this never divides by zero. With 3 columns,
        // index 4 lands in column 1 of row 1, both counted from 0.
        int column = index % columns;
        int row = index / columns;
        PlaceTopLeft(rect, GetPadding().left + static_cast<float>(column) * (cellWidth + spacingX),
                     GetPadding().top + static_cast<float>(row) * (cellHeight + spacingY));
        ++index;
    }
}

}  // namespace engine

/*
 * Collects screen rectangles that a redraw of the background may skip, because opaque children
 * will paint over them. Find takes the root's direct children in order, discards any whose final
 * look could let the background show, and turns the rest into whole-pixel rectangles. Results are
 * added to what is already stored, so Clear has to come before a new search.
 */
#include "engine/render/Occluders.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/WidgetLook.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

void Occluders::Find(GameObject& root) {
    if (root.GetComponent<RectMask2D>() != nullptr)
        return;
    Placement base = RectTransform::Place(RectTransform::Root(), root.GetRectTransform());
    if (!(base.scale == Vector2::One()))
        return;
    float scale = Canvas::GetScaleFactor();
    // One child can yield three rectangles. This guarantees room for two, and the third checks for
    // itself: at a count of 22 the body and top strip fit and the bottom strip is dropped, which
    // only means more background gets painted.
    for (int i = 0; i < root.GetChildCount() && count + 2 <= CAPACITY; ++i) {
        GameObject& child = *root.GetChild(i);
        if (!child.IsActiveInHierarchy() || child.IsDestroyed() ||
            child.GetComponent<CanvasGroup>() != nullptr)
            continue;
        const auto* image = child.GetComponent<Image>();
        if (image == nullptr || !image->IsEnabled() || image->GetFillMethod() != Image::FillMethod::None ||
            WidgetLook::ToSdl(image->GetColor() * image->GetTint(), 1.0f).a != 255)
            continue;
        Sprite::Shape shape = image->GetSprite()->GetShape();
        if (shape != Sprite::Shape::Rectangle && shape != Sprite::Shape::RoundedRectangle)
            continue;
        Placement placement = RectTransform::Place(base, child.GetRectTransform());
        if (!(placement.scale == Vector2::One()))
            continue;
        SDL_FRect rect = WidgetLook::ToScreen(placement);
        int x0 = static_cast<int>(std::lround(rect.x));
        int y0 = static_cast<int>(std::lround(rect.y));
        int x1 = static_cast<int>(std::lround(rect.x + rect.w));
        int y1 = static_cast<int>(std::lround(rect.y + rect.h));
        int r = shape == Sprite::Shape::Rectangle
                    ? 0
                    : std::max(
                          0, std::min({static_cast<int>(std::lround(image->GetSprite()->GetRadius() * scale)),
                                       (x1 - x0) / 2, (y1 - y0) / 2}));
        // Corner squares stay out, since the background shows around the curve. A 100 x 40 child
        // with r = 8 gives a 100 x 24 body and two 84 x 8 strips.
        Add({x0, y0 + r, x1 - x0, y1 - y0 - 2 * r});
        if (r > 0)
            Add({x0 + r, y0, x1 - x0 - 2 * r, r});
        if (r > 0 && count < CAPACITY)
            Add({x0 + r, y1 - r, x1 - x0 - 2 * r, r});
    }
}

}  // namespace engine

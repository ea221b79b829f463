#include "engine/render/DamageTracker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/render/WidgetLook.h"

namespace engine {

namespace {

// Anti-aliased rims and filtered scaling reach a pixel past a shape's rectangle; damage takes two.
constexpr int DAMAGE_MARGIN = 2;
// Past this many separate rectangles, one around them all is cheaper to redraw than to walk for each.
constexpr std::size_t MAX_DAMAGE_RECTS = 8;
// Past this share of the canvas a partial redraw saves nothing.
constexpr float FULL_REDRAW_SHARE = 0.5f;

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect result;
    SDL_UnionRect(&a, &b, &result);
    return result;
}

// Overlapping or touching: drawing them as one costs no more than drawing both.
bool Touch(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// How far the farthest edge moved from one rectangle to the other.
float EdgeStep(const SDL_Rect& a, const SDL_Rect& b) {
    int step = std::max({std::abs(a.x - b.x), std::abs(a.y - b.y), std::abs(a.x + a.w - b.x - b.w),
                         std::abs(a.y + a.h - b.y - b.h)});
    return static_cast<float>(step);
}

template <class Drawn>
bool OnlyTheRightEdgeMoved(const Drawn& was, const Drawn& now) {
    return was.rightEdgeReach >= 0 && was.rightEdgeReach == now.rightEdgeReach &&
           was.lookBesidesRightEdge == now.lookBesidesRightEdge && was.before == now.before &&
           was.bounds.x == now.bounds.x && was.bounds.y == now.bounds.y && was.bounds.h == now.bounds.h &&
           was.bounds.w != now.bounds.w;
}

long long Area(const SDL_Rect& rect) {
    return static_cast<long long>(rect.w) * rect.h;
}

}  // namespace

DamageTracker::DamageTracker() {
    drawn.reserve(512);
    lastDrawn.reserve(512);
    damage.reserve(64);
}

void DamageTracker::Note(const void* what, const SDL_FRect& area, std::uint64_t look, const SDL_Rect& clip,
                         std::optional<RightEdge> edge) {
    SDL_Rect wanted{static_cast<int>(std::floor(area.x)) - DAMAGE_MARGIN,
                    static_cast<int>(std::floor(area.y)) - DAMAGE_MARGIN, 0, 0};
    wanted.w = static_cast<int>(std::ceil(area.x + area.w)) + DAMAGE_MARGIN - wanted.x;
    wanted.h = static_cast<int>(std::ceil(area.y + area.h)) + DAMAGE_MARGIN - wanted.y;
    SDL_Rect bounds;
    if (!SDL_IntersectRect(&wanted, &clip, &bounds))
        return;
    Digest digest;
    digest.Add(look);
    digest.Add(clip);
    std::uintptr_t before = drawn.empty() ? 0 : drawn.back().what;
    std::uint64_t besides = 0;
    if (edge) {
        Digest other;
        other.Add(edge->lookBesides);
        other.Add(clip);
        besides = other.Get();
    }
    drawn.push_back({reinterpret_cast<std::uintptr_t>(what), before, bounds, digest.Get(), besides,
                     edge ? std::max(edge->reach, 0) : -1});
}

void DamageTracker::Finish(bool compare) {
    std::sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) { return a.what < b.what; });
    damage.clear();
    largestStep = compare ? 0.0f : FAR_STEP;
    if (compare)
        Compare();
    lastDrawn.swap(drawn);
}

// Both lists are sorted by what was drawn: one pass finds what came, went or changed.
void DamageTracker::Compare() {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < lastDrawn.size() || j < drawn.size()) {
        if (j == drawn.size() || (i < lastDrawn.size() && lastDrawn[i].what < drawn[j].what)) {
            Add(lastDrawn[i++].bounds);
            largestStep = FAR_STEP;
        } else if (i == lastDrawn.size() || drawn[j].what < lastDrawn[i].what) {
            Add(drawn[j++].bounds);
            largestStep = FAR_STEP;
        } else {
            const Drawn& was = lastDrawn[i++];
            const Drawn& now = drawn[j++];
            if (OnlyTheRightEdgeMoved(was, now)) {
                int from = std::min(was.bounds.x + was.bounds.w, now.bounds.x + now.bounds.w);
                int to = std::max(was.bounds.x + was.bounds.w, now.bounds.x + now.bounds.w);
                // Back past the margin the bounds reach beyond the edge, its rim and its corners.
                int left = std::max(from - 2 * DAMAGE_MARGIN - now.rightEdgeReach, now.bounds.x);
                Add({left, now.bounds.y, to - left, now.bounds.h});
                largestStep = std::max(largestStep, static_cast<float>(to - from));
            } else if (was.look != now.look || was.before != now.before ||
                       !SDL_RectEquals(&was.bounds, &now.bounds)) {
                Add(was.bounds);
                Add(now.bounds);
                largestStep = std::max(largestStep, EdgeStep(was.bounds, now.bounds));
            }
        }
    }
}

void DamageTracker::Add(const SDL_Rect& rect) {
    if (rect.w <= 0 || rect.h <= 0)
        return;
    for (SDL_Rect& known : damage) {
        if (Touch(known, rect)) {
            known = Union(known, rect);
            return;
        }
    }
    if (damage.size() < damage.capacity()) {
        damage.push_back(rect);
        return;
    }
    damage.back() = Union(damage.back(), rect);
}

bool DamageTracker::SettleAgainst(long long area) {
    Merge();
    long long damaged = 0;
    for (const SDL_Rect& rect : damage)
        damaged += Area(rect);
    return static_cast<float>(damaged) > FULL_REDRAW_SHARE * static_cast<float>(area);
}

// Joins rectangles that grew into each other, then settles for one around all when too many remain.
void DamageTracker::Merge() {
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t a = 0; a < damage.size() && !joined; ++a) {
            for (std::size_t b = a + 1; b < damage.size(); ++b) {
                if (Touch(damage[a], damage[b])) {
                    damage[a] = Union(damage[a], damage[b]);
                    damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(b));
                    joined = true;
                    break;
                }
            }
        }
    }
    if (damage.size() <= MAX_DAMAGE_RECTS)
        return;
    SDL_Rect all = damage.front();
    for (const SDL_Rect& rect : damage)
        all = Union(all, rect);
    damage.assign(1, all);
}

void DamageTracker::SetWhole(int width, int height) {
    damage.assign(1, {0, 0, width, height});
    largestStep = FAR_STEP;
}

}  // namespace engine

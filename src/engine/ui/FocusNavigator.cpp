/*
 * Moves a keyboard focus among the widgets on screen and frames the focused one. HandleKeys turns
 * the frame's keys into a focus change, a slider nudge or a click; PlaceRing, run after layout,
 * replaces a focus that can no longer be reached and fits the ring to it. Both share one
 * FocusState, whose references do not keep widgets alive. Candidates are gathered from the tree
 * for each search, so no screen has to register its widgets.
 */
#include "engine/ui/FocusNavigator.h"

#include "engine/ui/InputField.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/TreeWalk.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

constexpr Color RING_COLOR = Color::FromHex(0xF5C242);
// Centres closer than this in height count as one line for the reading order.
constexpr float SAME_LINE = 24.0f;

struct FocusState {
    Ref<Selectable> focused;
    Ref<GameObject> ring;
    // Gates the ring, not the focus: a pointer press clears this but leaves the focus, so the next
    // key brings the ring back to the same widget if it can still be reached.
    bool keyboardActive = false;
    // Press count at the last HandleKeys; a different count now means a press came in between.
    unsigned pressesSeen = 0;
    // A move that found nothing because the list had to scroll first; tried again next frame.
    Vector2 retryDirection;
    bool retry = false;
    // Where the focus was last seen, for finding a neighbour when its widget goes away.
    Vector2 lastCentre;
    bool hasLastCentre = false;
    // The focus was put on a shown screen's main action, which may still be sliding into place.
    bool awaitingMain = false;
    // Kept between key presses so the search allocates only while the screen grows.
    std::vector<Selectable*> candidates;
};

FocusState& State() {
    static FocusState state;
    return state;
}

Selectable* LiveFocused() {
    FocusState& s = State();
    return s.focused.GetAlive();
}

Vector2 Centre(const Selectable& selectable) {
    Rect rect = selectable.GetRectTransform().GetWorldRect();
    return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
}

// Refills and returns the one shared list, so the result of an earlier call is overwritten by the
// next.
std::vector<Selectable*>& Candidates() {
    FocusState& s = State();
    s.candidates.clear();
    TreeWalk walk;
    for (Component* component : walk) {
        auto* selectable = dynamic_cast<Selectable*>(component);
        if (selectable != nullptr && FocusNavigator::IsReachable(*selectable))
            s.candidates.push_back(selectable);
    }
    return s.candidates;
}

// Top line first, left to right within a line.
bool ReadsBefore(const Selectable* a, const Selectable* b) {
    Vector2 ca = Centre(*a);
    Vector2 cb = Centre(*b);
    if (std::fabs(ca.y - cb.y) > SAME_LINE)
        return ca.y > cb.y;
    return ca.x < cb.x;
}

Selectable* First(std::vector<Selectable*>& list) {
    auto found = std::min_element(list.begin(), list.end(), ReadsBefore);
    return found == list.end() ? nullptr : *found;
}

// Compares squared distances, which order the same as real ones; an empty list gives nullptr.
Selectable* Closest(Vector2 point, std::vector<Selectable*>& list) {
    Selectable* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Selectable* candidate : list) {
        Vector2 offset = Centre(*candidate) - point;
        float distance = offset.x * offset.x + offset.y * offset.y;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

ScrollRect* ScrollOf(const Selectable& selectable);

// Only widgets inside `within` when it is set.
Selectable* Nearest(const Selectable& from, Vector2 direction, std::vector<Selectable*>& list,
                    const ScrollRect* within = nullptr) {
    Vector2 origin = Centre(from);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* candidate : list) {
        if (candidate == &from || (within != nullptr && ScrollOf(*candidate) != within))
            continue;
        Vector2 offset = Centre(*candidate) - origin;
        float along = offset.x * direction.x + offset.y * direction.y;
        // Drops what lies behind or level with the origin, with one unit of slack for rounding.
        if (along <= 1.0f)
            continue;
        float across = std::fabs(offset.x * direction.y - offset.y * direction.x);
        // Straight ahead beats a closer widget off to the side.
        float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

Selectable* Step(const Selectable& from, int step, std::vector<Selectable*>& list) {
    std::sort(list.begin(), list.end(), ReadsBefore);
    auto at = std::find(list.begin(), list.end(), &from);
    // Also catches the empty list, so the remainder below is never taken by zero.
    if (at == list.end())
        return First(list);
    auto count = static_cast<long>(list.size());
    // Adding the count keeps a step back from the first widget positive: with five widgets, (0 - 1
    // + 5) % 5 = 4, the last one.
    long index = ((at - list.begin()) + step + count) % count;
    return list[static_cast<std::size_t>(index)];
}

// Finds the closest active scroll view above the widget, or nullptr when it sits in none.
ScrollRect* ScrollOf(const Selectable& selectable) {
    for (GameObject* at = selectable.GetGameObject().GetParent(); at != nullptr; at = at->GetParent()) {
        if (auto* scroll = at->GetComponent<ScrollRect>(); scroll != nullptr && scroll->IsActiveAndEnabled())
            return scroll;
    }
    return nullptr;
}

// Leaves keyboardActive alone; callers decide whether the ring shows.
void Focus(Selectable* selectable) {
    FocusState& s = State();
    s.focused = selectable;
}

void Move(Vector2 direction) {
    FocusState& s = State();
    // Cleared first, so a retry lasts one frame unless this move has to scroll again.
    s.retry = false;
    std::vector<Selectable*>& list = Candidates();
    Selectable* from = LiveFocused();
    if (from == nullptr || !FocusNavigator::IsReachable(*from)) {
        Focus(First(list));
        return;
    }
    // In a list, its next row comes before anything outside it: while the list can still scroll that
    // way, it brings the row into view and the move is tried again in the next frame.
    ScrollRect* scroll = direction.y != 0.0f ? ScrollOf(*from) : nullptr;
    if (scroll != nullptr) {
        if (Selectable* next = Nearest(*from, direction, list, scroll)) {
            Focus(next);
            // Being reachable vouches for the row's centre alone, so its edges may still be
            // clipped; the whole rectangle is handed over to be shown.
            scroll->Reveal(next->GetRectTransform().GetWorldRect());
            return;
        }
        Vector2 before = scroll->GetNormalizedPosition();
        PointerEventData data;
        data.position = Centre(*from);
        data.scrollDelta = {0.0f, direction.y};
        scroll->OnScroll(data);
        // A changed position means the list still had room, so the focus stays put for now. Once
        // scrolling changes nothing, the list is at its end and the search below may leave it.
        if (!(scroll->GetNormalizedPosition() == before)) {
            s.retry = true;
            s.retryDirection = direction;
            return;
        }
    }
    if (Selectable* next = Nearest(*from, direction, list))
        Focus(next);
}

// Calls the widget's click handler directly with a pointer resting on its centre, press and
// release at the same point. Other kinds of widget, such as sliders, ignore Enter.
void Activate(Selectable& selectable) {
    PointerEventData data;
    data.position = Centre(selectable);
    data.pressPosition = data.position;
    if (auto* button = dynamic_cast<Button*>(&selectable))
        button->OnPointerClick(data);
    else if (auto* toggle = dynamic_cast<Toggle*>(&selectable))
        toggle->OnPointerClick(data);
    else if (auto* field = dynamic_cast<InputField*>(&selectable))
        field->OnPointerClick(data);
}

// Returns whether the key was used up. A slider at the end of its range still returns true, so
// left and right do not carry the focus off it.
bool NudgeSlider(Selectable& selectable, float sign) {
    auto* slider = dynamic_cast<Slider*>(&selectable);
    if (slider == nullptr || !slider->IsInteractable())
        return false;
    slider->SetNormalizedValue(slider->GetNormalizedValue() + sign * FocusNavigator::SLIDER_STEP);
    return true;
}

GameObject& MakeRing() {
    GameObject& ring = Engine::GetPersistentScene().CreateRoot("FocusRing");
    RectTransform& rect = ring.GetRectTransform();
    // With anchors and pivot at the lower-left corner, a root's anchored position is a canvas
    // point, so PlaceRing can write a world rectangle straight into it.
    rect.SetAnchors(Vector2::Zero(), Vector2::Zero());
    rect.SetPivot(Vector2::Zero());
    // Four bars along the edges: a frame that leaves the widget itself visible.
    constexpr std::array<std::array<float, 4>, 4> edges{{
        {0.0f, 0.0f, 1.0f, 0.0f},  // bottom
        {0.0f, 1.0f, 1.0f, 1.0f},  // top
        {0.0f, 0.0f, 0.0f, 1.0f},  // left
        {1.0f, 0.0f, 1.0f, 1.0f},  // right
    }};
    for (const auto& edge : edges) {
        GameObject& bar = ring.CreateChild("Edge");
        RectTransform& barRect = bar.GetRectTransform();
        barRect.SetAnchors({edge[0], edge[1]}, {edge[2], edge[3]});
        // On the axis where both anchors coincide the bar gets its thickness, and its pivot on
        // that same side makes it grow inwards; on the other axis it stretches with the ring. The
        // left bar has x anchors 0 and 0, so it takes pivot x 0 and width 8.
        barRect.SetPivot({edge[0] == edge[2] ? edge[0] : 0.5f, edge[1] == edge[3] ? edge[1] : 0.5f});
        barRect.SetAnchoredPosition(Vector2::Zero());
        barRect.SetSizeDelta({edge[0] == edge[2] ? FocusNavigator::RING_THICKNESS : 0.0f,
                              edge[1] == edge[3] ? FocusNavigator::RING_THICKNESS : 0.0f});
        auto& image = bar.AddComponent<Image>();
        image.SetSprite(Sprite::Rectangle());
        image.SetColor(RING_COLOR);
        // Reachability is tested by a raycast, so a bar that took pointers could hide a
        // neighbouring widget's centre from the search.
        image.SetRaycastTarget(false);
    }
    // Starts hidden, so it does not show before PlaceRing has given it a position.
    ring.SetActive(false);
    return ring;
}

// Makes the ring on first need, and again if the earlier one is gone.
GameObject& Ring() {
    FocusState& s = State();
    if (GameObject* ring = s.ring.GetAlive())
        return *ring;
    GameObject& ring = MakeRing();
    s.ring = ring;
    return ring;
}

bool AnyKeyDown(std::initializer_list<KeyCode> keys) {
    return std::any_of(keys.begin(), keys.end(), [](KeyCode key) { return Input::GetKeyDown(key); });
}

}  // namespace

bool FocusNavigator::IsReachable(const Selectable& selectable) {
    if (!selectable.IsActiveAndEnabled() || !selectable.IsInteractable())
        return false;
    GameObject* hit = EventSystem::Raycast(Centre(selectable));
    // The ray may hit a part inside the widget, so the test is whether the hit leads back to this
    // very widget, not whether it is the same object.
    return hit != nullptr && EventSystem::FindHandler<Selectable>(hit) == &selectable;
}

void FocusNavigator::HandleKeys() {
    FocusState& s = State();
    // A tap quicker than a frame is down and up again by now: the count still shows it.
    unsigned presses = EventSystem::GetPressCount();
    bool pressed = presses != s.pressesSeen;
    s.pressesSeen = presses;
    if (EventSystem::IsPointerDown() || pressed) {
        s.keyboardActive = false;
        s.retry = false;
        return;
    }
    // Runs before this frame's keys and does not return, so a key pressed now acts from wherever
    // the retried move left the focus.
    if (s.retry) {
        Move(s.retryDirection);
        s.keyboardActive = true;
    }
    bool tab = Input::GetKeyDown(KeyCode::Tab);
    bool enter = Input::GetKeyDown(KeyCode::Return);
    bool arrows = AnyKeyDown({KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow});
    if (!tab && !enter && !arrows)
        return;
    Selectable* focused = LiveFocused();
    // A focus that is covered or clipped counts as none, so Enter cannot press a widget a tap
    // would not reach.
    if (focused != nullptr && !IsReachable(*focused))
        focused = nullptr;
    // The first key only shows where the focus is.
    if (!s.keyboardActive || focused == nullptr) {
        s.keyboardActive = true;
        if (focused == nullptr)
            Focus(First(Candidates()));
        return;
    }
    if (enter) {
        Activate(*focused);
        return;
    }
    if (tab) {
        Focus(Step(*focused, Input::IsShiftHeld() ? -1 : 1, Candidates()));
        return;
    }
    // One arrow moves the focus per frame, the first that matches in this order. When a slider
    // uses up left or right, the later arrows are still tested.
    if (Input::GetKeyDown(KeyCode::LeftArrow) && !NudgeSlider(*focused, -1.0f))
        Move({-1.0f, 0.0f});
    else if (Input::GetKeyDown(KeyCode::RightArrow) && !NudgeSlider(*focused, 1.0f))
        Move({1.0f, 0.0f});
    else if (Input::GetKeyDown(KeyCode::UpArrow))
        Move({0.0f, 1.0f});
    else if (Input::GetKeyDown(KeyCode::DownArrow))
        Move({0.0f, -1.0f});
}

void FocusNavigator::PlaceRing() {
    FocusState& s = State();
    Selectable* focused = s.keyboardActive ? LiveFocused() : nullptr;
    // The focused widget went away (folded, with its screen, under a popup): the focus moves to what now
    // stands nearest to where it was, so a button replaced by others hands on to them.
    if (s.keyboardActive && focused != nullptr && s.awaitingMain) {
        // While the main action is active but not yet reachable, the focus waits on it with the
        // ring hidden; falling through would hand the focus to another widget. If it is no longer
        // active, the wait ends and the search below takes over.
        if (IsReachable(*focused)) {
            s.awaitingMain = false;
        } else if (focused->IsActiveAndEnabled()) {
            if (GameObject* ring = s.ring.Get(); ring != nullptr && ring->IsActiveSelf())
                ring->SetActive(false);
            return;
        }
    }
    if (s.keyboardActive && (focused == nullptr || !IsReachable(*focused))) {
        s.awaitingMain = false;
        std::vector<Selectable*>& list = Candidates();
        // With no candidates the focus becomes empty, and the search runs again next frame from
        // the same remembered centre.
        focused = s.hasLastCentre ? Closest(s.lastCentre, list) : First(list);
        Focus(focused);
    }
    if (focused == nullptr) {
        // Looks at the existing ring rather than calling Ring(), which would make one just to hide
        // it.
        if (GameObject* ring = s.ring.Get(); ring != nullptr && ring->IsActiveSelf())
            ring->SetActive(false);
        return;
    }
    GameObject& ring = Ring();
    Rect rect = focused->GetRectTransform().GetWorldRect();
    // Recorded on each placement, because a widget that has gone can no longer be asked where it
    // was.
    s.lastCentre = Centre(*focused);
    s.hasLastCentre = true;
    RectTransform& ringRect = ring.GetRectTransform();
    ringRect.SetAnchoredPosition({rect.x - RING_MARGIN, rect.y - RING_MARGIN});
    // The margin is added on both sides: a 200 by 60 widget gets a 216 by 76 ring, whose 8-unit
    // bars fill the band around it.
    ringRect.SetSizeDelta({rect.width + 2.0f * RING_MARGIN, rect.height + 2.0f * RING_MARGIN});
    if (!ring.IsActiveSelf())
        ring.SetActive(true);
}

Selectable* FocusNavigator::GetFocused() {
    return LiveFocused();
}

void FocusNavigator::SetFocused(Selectable* selectable) {
    Focus(selectable);
    State().keyboardActive = selectable != nullptr;
}

// Leaves keyboardActive as it was. Forgetting the last centre makes PlaceRing start from the first
// widget in reading order when none is given, instead of one near the old screen's focus.
void FocusNavigator::FocusOnShow(Selectable* selectable) {
    FocusState& s = State();
    Focus(selectable);
    s.awaitingMain = selectable != nullptr;
    s.hasLastCentre = false;
}

bool FocusNavigator::IsRingVisible() {
    GameObject* ring = State().ring.Get();
    return ring != nullptr && ring->IsActiveInHierarchy();
}

GameObject* FocusNavigator::GetRing() {
    return State().ring.Get();
}

void FocusNavigator::Reset() {
    FocusState& s = State();
    s.focused.Reset();
    s.ring.Reset();
    s.keyboardActive = false;
    s.retry = false;
    s.hasLastCentre = false;
    s.awaitingMain = false;
    s.candidates.clear();
    // Takes the current count, so presses made before the reset do not look new to HandleKeys.
    s.pressesSeen = EventSystem::GetPressCount();
}

}  // namespace engine

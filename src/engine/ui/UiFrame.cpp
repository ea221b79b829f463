/*
 * Runs the UI's per-frame steps in a fixed order and resets their shared state.
 */
#include "engine/ui/UiFrame.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Screen.h"

namespace engine {

void UiFrame::BeginInput() {
    Input::BeginFrame();
}

void UiFrame::Layout() {
    FocusNavigator::HandleKeys();
    LayoutGroup::LayoutAll();
    // Placed after the layout, which may have moved the focused object.
    FocusNavigator::PlaceRing();
}

void UiFrame::Reset() {
    Input::Reset();
    EventSystem::Reset();
    FocusNavigator::Reset();
    Screen::Reset();
    Canvas::Reset();
}

}  // namespace engine

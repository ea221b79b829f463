/*
 * Base behaviour of a screen whose visibility is the active state of its object. Show stores the
 * parameter and the frame number before it activates the object, and RefreshUI runs Show again
 * with that stored parameter. The overlap callbacks keep a count that Update reads, together with
 * the frame number, to decide whether the back key may act. Init has to run first, as it hides the
 * screen, clears the count and picks the safe-area target.
 */
#include "uikit/UIScreen.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace Com::BriskoGameStudio::UI::Screens {

void UIScreen::Init() {
    InstantHide();
    overlapCount = 0;
    if (safeAreaEnabled) {
        // A rectangle set before Init is kept; otherwise the screen's own object is fitted.
        if (!safeAreaTransform)
            safeAreaTransform.Reset(&GetGameObject());
        RefreshSafeArea();
    }
}

void UIScreen::Show(UIScreenParameterPtr newParameters) {
    parameters = std::move(newParameters);
    shownFrame = engine::Time::GetFrameCount();
    GetGameObject().SetActive(true);
}

void UIScreen::Hide() {
    InstantHide();
}

void UIScreen::OnOverlappedStart(UIScreen& overlappingScreen) {
    (void)overlappingScreen;
    ++overlapCount;
}

void UIScreen::OnOverlappedEnd(UIScreen& overlappingScreen) {
    (void)overlappingScreen;
    // Stops at zero, so an end without a start cannot go negative and make the next overlap count
    // as none.
    overlapCount = std::max(overlapCount - 1, 0);
}

void UIScreen::InstantHide() {
    GetGameObject().SetActive(false);
}

int UIScreen::GetSiblingIndex() const {
    return GetGameObject().GetSiblingIndex();
}

bool UIScreen::IsVisible() const {
    return GetGameObject().IsActiveInHierarchy();
}

void UIScreen::RefreshUI() {
    if (!IsVisible()) {
        engine::Debug::Log(
            "[UIScreen]: {RefreshUI} Tentando atualizar tela que não está visível. Nenhuma ação será "
            "executada.");
        return;
    }
    // Show is virtual, so a derived screen's override runs here too. The base version also renews
    // shownFrame, which keeps the back key quiet for the rest of this frame.
    Show(parameters);
}

engine::RectTransform* UIScreen::GetSafeAreaTransform() const {
    engine::GameObject* object = safeAreaTransform.Get();
    return object != nullptr ? &object->GetRectTransform() : nullptr;
}

void UIScreen::SetSafeAreaTransform(engine::RectTransform* rect) {
    safeAreaTransform.Reset(rect != nullptr ? &rect->GetGameObject() : nullptr);
}

bool UIScreen::IsOverlapTriggerFired(OverlapTrigger overlapTrigger) const {
    // By the screen's setting (rows) and the trigger asked about (columns), both in enum order: None,
    // Start, End, Both.
    static constexpr bool Fires[4][4] = {
        {false, false, false, false},
        {false, true, false, false},
        {false, false, true, false},
        {false, true, true, true},
    };
    // A negative enum value becomes a huge unsigned one, so the two range checks cover both ends
    // before the table is indexed.
    auto setting = static_cast<std::size_t>(overlapTriggerFired);
    auto asked = static_cast<std::size_t>(overlapTrigger);
    return setting < 4 && asked < 4 && Fires[setting][asked];
}

bool UIScreen::IsShownThisFrame() const {
    return shownFrame == engine::Time::GetFrameCount();
}

void UIScreen::Update() {
    if (safeAreaEnabled)
        RefreshSafeArea();
    if (enableDeviceBackButton && overlapCount <= 0 && !IsShownThisFrame() && TakesInput() &&
        engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        OnBackButtonClick(true);
    }
    OnUpdate();
}

void UIScreen::RefreshSafeArea() {
    engine::RectTransform* rect = GetSafeAreaTransform();
    if (!safeAreaEnabled || rect == nullptr)
        return;
    float width = static_cast<float>(engine::Screen::GetWidth());
    float height = static_cast<float>(engine::Screen::GetHeight());
    // No window yet: try again once there is one.
    if (width <= 0.0f || height <= 0.0f)
        return;
    engine::Rect area = engine::Screen::GetSafeArea();
    if (area == previousSafeArea)
        return;
    // Remembered only once it is applied, so a frame that returned early is tried again. Anchors
    // are fractions of the screen: on a height of 2000, an area from 100 to 1900 gives 0.05 and
    // 0.95.
    previousSafeArea = area;
    rect->SetAnchorMin({area.x / width, area.y / height});
    rect->SetAnchorMax({area.XMax() / width, area.YMax() / height});
}

}  // namespace Com::BriskoGameStudio::UI::Screens

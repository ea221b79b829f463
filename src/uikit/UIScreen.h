#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Selectable.h"
#include "uikit/IUIScreenParameter.h"
#include "uikit/OverlapTrigger.h"
#include "uikit/ScreenName.h"

namespace Com::BriskoGameStudio::UI {
class UIManager;
}

namespace Com::BriskoGameStudio::UI::Screens {

// Base of every full screen and popup. A screen sits once under the UIManager's object, is registered by
// its object name and is visible exactly while its object is active. The designer flags below are set by
// the screen's builder before the manager registers it.
//
// Each frame a visible screen keeps its safe-area rectangle fitted and, when enabled, answers the device
// back key (Escape) with OnBackButtonClick(true) unless another screen overlaps it. Derived screens put
// their own per-frame work in OnUpdate.
class UIScreen : public engine::Component {
public:
    using OverlapTrigger = Triggers::OverlapTrigger;
    // Each screen class names itself: `static constexpr ScreenName Name{"..."};`, the name the scene table
    // gives its object and every Show and Hide uses.
    using ScreenName = Com::BriskoGameStudio::UI::ScreenName;

    virtual void Init();
    virtual void LateInit() {}
    virtual void Show(UIScreenParameterPtr parameters = nullptr);
    virtual void OnBeforeShow() {}
    virtual void OnAfterShow() {}
    virtual void Hide();
    virtual void OnBackButtonClick(bool deviceButton = false) { (void)deviceButton; }
    virtual void OnOverlappedStart(UIScreen& overlappingScreen);
    virtual void OnOverlappedEnd(UIScreen& overlappingScreen);

    // Deactivates the object at once, without any animation.
    void InstantHide();
    bool IsOverlapped() const { return overlapCount > 0; }
    int GetOverlapCount() const { return overlapCount; }
    int GetSiblingIndex() const;
    bool IsPopup() const { return isPopup; }
    bool IsStackable() const { return isStackable; }
    bool IsVisible() const;
    const UIScreenParameterPtr& GetParameters() const { return parameters; }
    // The stored parameter as the screen's own class, or nullptr when it was shown with none or another.
    template <class T>
    const T* GetParametersAs() const {
        return dynamic_cast<const T*>(parameters.get());
    }
    // Shows the screen again with its stored parameter, past the manager: back stack and overlaps stay.
    void RefreshUI();
    bool IsSafeAreaEnabled() const { return safeAreaEnabled; }
    engine::RectTransform* GetSafeAreaTransform() const;
    void SetSafeAreaTransform(engine::RectTransform* rect);
    bool IsOverlapTriggerFired(OverlapTrigger overlapTrigger) const;
    // Where the keyboard's focus goes when the manager shows the screen; nullptr: the first widget.
    virtual engine::Selectable* GetMainAction() const { return mainAction.Get(); }
    void SetMainAction(engine::Selectable* selectable) { mainAction.Reset(selectable); }
    // The key press that showed the screen belongs to the screen before it.
    bool IsShownThisFrame() const;

    // Designer flags.
    bool IsDeviceBackButtonEnabled() const { return enableDeviceBackButton; }
    void SetEnableDeviceBackButton(bool value) { enableDeviceBackButton = value; }
    void SetIsPopup(bool value) { isPopup = value; }
    void SetIsStackable(bool value) { isStackable = value; }
    void SetSafeAreaEnabled(bool value) { safeAreaEnabled = value; }
    OverlapTrigger GetOverlapTriggerFired() const { return overlapTriggerFired; }
    void SetOverlapTriggerFired(OverlapTrigger value) { overlapTriggerFired = value; }

protected:
    void Update() final;
    // A derived screen's per-frame work, after the safe area and the back key.
    virtual void OnUpdate() {}
    // False while the screen is on its way out: its back key does nothing then.
    virtual bool TakesInput() const { return true; }

private:
    void RefreshSafeArea();

    bool enableDeviceBackButton = false;
    bool isPopup = false;
    bool isStackable = true;
    UIScreenParameterPtr parameters;
    bool safeAreaEnabled = false;
    engine::Ref<engine::GameObject> safeAreaTransform;
    engine::Ref<engine::Selectable> mainAction;
    OverlapTrigger overlapTriggerFired = OverlapTrigger::Both;
    engine::Rect previousSafeArea;
    int overlapCount = 0;
    // The key press that showed a screen must not also reach it: a popup opened by the menu's back key
    // would otherwise close again in the same frame.
    int shownFrame = -1;
};

}  // namespace Com::BriskoGameStudio::UI::Screens

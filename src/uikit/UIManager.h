#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"
#include "engine/SceneSingleton.h"
#include "uikit/BackScreenCommand.h"
#include "uikit/IUIScreenParameter.h"
#include "uikit/ScreenName.h"
#include "uikit/UIScreen.h"

namespace Com::BriskoGameStudio::UI {

// The screen manager: every screen under its object, by object name. Game code shows and hides screens by
// name and goes back; nobody holds another screen.
//
// One current full screen at a time; leaving it for another full screen pushes it on the back stack
// (unless it is not stackable), and showing the screen on top of the stack pops it, so "back" and "show
// the previous screen by name" are the same move. Popups show over the current screen and never touch the
// stack. Showing a screen tells the visible screens below it (lower sibling index) that they are
// overlapped, which silences their back key until the overlap ends.
//
// A change asked for while another is under way (a screen's Show showing the next screen) waits until the
// one under way is done, and the waiting ones then run in the order asked: no screen is listed as shown
// after it was hidden halfway through its own Show. Showing a screen that is anywhere in the back stack
// goes back to it, dropping what lies above, so walking in circles keeps the stack as deep as the walk.
//
// Add this component once its screens are in place under its object: it registers and hides them when it
// is created, and late-initialises them when it starts.
class UIManager : public engine::SceneSingleton<UIManager> {
public:
    using UIScreen = Screens::UIScreen;
    using ParameterPtr = Screens::UIScreenParameterPtr;

    static void Show(ScreenName screenName, ParameterPtr parameters = nullptr);
    static void Hide(ScreenName screenName);
    static UIScreen* GetScreenByName(ScreenName screenName);
    // By the screen's class, which names itself: UIManager::Show<Menu>().
    template <class Screen>
    static void Show(ParameterPtr parameters = nullptr) {
        Show(Screen::Name, std::move(parameters));
    }
    template <class Screen>
    static void Hide() {
        Hide(Screen::Name);
    }
    template <class Screen>
    static Screen* GetScreen() {
        return dynamic_cast<Screen*>(GetScreenByName(Screen::Name));
    }
    static void BackToPreviousScreen();
    // The object whose rectangle is the whole user interface; nullptr without a manager.
    static engine::GameObject* GetMainCanvas();
    // Whether the rectangle's pivot lies inside the manager's rectangle.
    static bool IsVisibleInsideScreen(const engine::RectTransform& rect);

    // Read by tests and development tools.
    UIScreen* GetCurrentScreen() const { return currentScreen.Get(); }
    const std::vector<BackScreenCommand>& GetBackScreenStack() const { return backScreenStack; }
    std::vector<UIScreen*> GetActiveScreens() const;
    int GetScreenCount() const { return static_cast<int>(screens.size()); }

protected:
    void Awake() override;
    void Start() override;

private:
    void RegisterScreens(engine::GameObject& object);
    UIScreen* FindScreen(std::string_view screenName) const;
    void ShowScreen(std::string_view screenName, ParameterPtr parameters);
    void HideScreen(std::string_view screenName);
    void HideScreen(UIScreen* screen);
    void SwitchCurrentScreen(UIScreen& screen);
    void UpdateBackStack(UIScreen& screen);
    void NotifyOverlap(UIScreen* screen, bool overlapStart);
    void BackToPrevious();
    struct PendingChange {
        enum class Kind { Show, Hide, Back } kind;
        std::string screenName;
        ParameterPtr parameters;
    };
    // Runs the change now, or after the one under way; the waiting ones follow in order.
    void Request(PendingChange change);
    void Run(PendingChange& change);

    engine::Ref<engine::GameObject> canvas;
    // Looked up by a name's view, so showing a screen makes no string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, engine::Ref<UIScreen>, NameHash, std::equal_to<>> screens;
    // Registration order, for LateInit.
    std::vector<engine::Ref<UIScreen>> registered;
    engine::Ref<UIScreen> currentScreen;
    std::vector<BackScreenCommand> backScreenStack;
    std::vector<engine::Ref<UIScreen>> activeScreens;
    bool changing = false;
    std::deque<PendingChange> pendingChanges;
};

}  // namespace Com::BriskoGameStudio::UI

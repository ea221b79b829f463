/*
 * Registers the screens found beneath its object and carries out show, hide and back requests one
 * at a time. The static calls turn into PendingChange entries, Request queues them, and Run hands
 * each to ShowScreen, HideScreen or BackToPrevious. These share three pieces of state: the current
 * full screen, the back stack of screens left behind, and the list of active screens that overlap
 * notices go to. Awake has to fill the name table before any request can find a screen.
 */
#include "uikit/UIManager.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/FocusNavigator.h"

namespace Com::BriskoGameStudio::UI {

namespace {

// Room for the screens and a deep back stack, so navigation does not grow the lists.
constexpr std::size_t ExpectedScreens = 32;

void WarnMissing(const char* caller, std::string_view screenName) {
    engine::Debug::LogWarning(std::string("[UIManager]: {") + caller + "} Tela " + std::string(screenName) +
                              " nao encontrada.");
}

}  // namespace

void UIManager::Awake() {
    canvas.Reset(&GetGameObject());
    backScreenStack.clear();
    backScreenStack.reserve(ExpectedScreens);
    activeScreens.clear();
    activeScreens.reserve(ExpectedScreens);
    for (int i = 0; i < GetGameObject().GetChildCount(); ++i)
        RegisterScreens(*GetGameObject().GetChild(i));
}

// Walks the tree depth first, a parent before its children, so LateInit later runs in that same
// order. The key is the object's name, not the name the class declares, so the two must match for
// a screen to be found.
void UIManager::RegisterScreens(engine::GameObject& object) {
    for (int i = 0; i < object.GetComponentCount(); ++i) {
        auto* screen = dynamic_cast<UIScreen*>(object.GetComponentAt(i));
        if (screen == nullptr)
            continue;
        // Runs before the name is checked: a screen left out as a duplicate is still initialised,
        // but gets no LateInit.
        screen->Init();
        auto [at, added] = screens.try_emplace(object.GetName(), screen);
        if (!added) {
            // The first keeps the name; the other can never be shown, which the designer must hear of.
            engine::Debug::LogError("[UIManager]: {RegisterScreens} two screens are named " +
                                    object.GetName() + "; " + object.GetPath() + " is left out");
            continue;
        }
        registered.emplace_back(screen);
    }
    for (int i = 0; i < object.GetChildCount(); ++i)
        RegisterScreens(*object.GetChild(i));
}

void UIManager::Start() {
    // By index: a screen's LateInit may show another screen.
    for (std::size_t i = 0; i < registered.size(); ++i) {
        if (UIScreen* screen = registered[i].Get())
            screen->LateInit();
    }
}

// Without a manager no screen has the name either; the same warning says so.
void UIManager::Show(ScreenName screenName, ParameterPtr parameters) {
    if (UIManager* manager = GetInstance())
        manager->Request({PendingChange::Kind::Show, screenName.ToString(), std::move(parameters)});
    else
        WarnMissing("ShowScreen", screenName.View());
}

void UIManager::Hide(ScreenName screenName) {
    if (UIManager* manager = GetInstance())
        manager->Request({PendingChange::Kind::Hide, screenName.ToString(), nullptr});
    else
        WarnMissing("HideScreen", screenName.View());
}

UIManager::UIScreen* UIManager::GetScreenByName(ScreenName screenName) {
    UIManager* manager = GetInstance();
    return manager != nullptr ? manager->FindScreen(screenName.View()) : nullptr;
}

// Gives nullptr both for a name never registered and for a screen destroyed since, as its entry
// stays in the table.
UIManager::UIScreen* UIManager::FindScreen(std::string_view screenName) const {
    auto found = screens.find(screenName);
    return found != screens.end() ? found->second.Get() : nullptr;
}

void UIManager::BackToPreviousScreen() {
    if (UIManager* manager = GetInstance())
        manager->Request({PendingChange::Kind::Back, {}, nullptr});
}

void UIManager::Request(PendingChange change) {
    pendingChanges.push_back(std::move(change));
    // A call made from inside a running change only queues and returns; the loop of the outermost
    // call picks it up. If A's Show asks to show B and then to hide A, both wait until ShowScreen
    // has finished with A, then run in that order.
    if (changing)
        return;
    changing = true;
    while (!pendingChanges.empty()) {
        PendingChange next = std::move(pendingChanges.front());
        pendingChanges.pop_front();
        Run(next);
    }
    changing = false;
}

void UIManager::Run(PendingChange& change) {
    switch (change.kind) {
        case PendingChange::Kind::Show:
            ShowScreen(change.screenName, std::move(change.parameters));
            break;
        case PendingChange::Kind::Hide:
            HideScreen(change.screenName);
            break;
        case PendingChange::Kind::Back:
            BackToPrevious();
            break;
    }
}

engine::GameObject* UIManager::GetMainCanvas() {
    UIManager* manager = GetInstance();
    return manager != nullptr ? manager->canvas.Get() : nullptr;
}

bool UIManager::IsVisibleInsideScreen(const engine::RectTransform& rect) {
    engine::GameObject* main = GetMainCanvas();
    if (main == nullptr)
        return false;
    engine::Rect world = rect.GetWorldRect();
    engine::Vector2 pivot = rect.GetPivot();
    // The pivot is a fraction of the size: a rectangle at x = 100, 200 wide, with pivot 0.5 is
    // tested at x = 200. One that is partly in view with its pivot outside counts as not visible.
    engine::Vector2 position{world.x + world.width * pivot.x, world.y + world.height * pivot.y};
    return main->GetRectTransform().GetWorldRect().Contains(position);
}

std::vector<UIManager::UIScreen*> UIManager::GetActiveScreens() const {
    std::vector<UIScreen*> list;
    for (const auto& screen : activeScreens) {
        if (UIScreen* live = screen.Get())
            list.push_back(live);
    }
    return list;
}

void UIManager::ShowScreen(std::string_view screenName, ParameterPtr parameters) {
    UIScreen* screen = FindScreen(screenName);
    if (screen == nullptr) {
        WarnMissing("ShowScreen", screenName);
        return;
    }
    // For a full screen the old one is hidden before the new one's hooks run. A popup skips this
    // and leaves the current screen in place.
    if (!screen->IsPopup())
        SwitchCurrentScreen(*screen);
    screen->OnBeforeShow();
    screen->Show(std::move(parameters));
    NotifyOverlap(screen, true);
    // A popup shown again while still open is already listed; a second entry would give it each
    // overlap notice twice.
    bool listed = std::any_of(activeScreens.begin(), activeScreens.end(),
                              [screen](const engine::Ref<UIScreen>& s) { return s.Get() == screen; });
    if (!listed)
        activeScreens.emplace_back(screen);
    screen->OnAfterShow();
    // A shown screen starts from its own main action, never from a widget that happens to stand where
    // the last one was (a Retry at the spot of the Retry just pressed).
    engine::FocusNavigator::FocusOnShow(screen->GetMainAction());
}

void UIManager::SwitchCurrentScreen(UIScreen& screen) {
    if (UIScreen* current = currentScreen.Get()) {
        // Must come before HideScreen, which clears currentScreen, the very screen the stack
        // update needs to record.
        UpdateBackStack(screen);
        HideScreen(current);
    }
    currentScreen = &screen;
}

// Decides what leaving the current screen does to the stack. With the stack [A, B] and C current,
// showing D gives [A, B, C], while showing A empties it. Showing C again leaves [A, B] as it is.
void UIManager::UpdateBackStack(UIScreen& screen) {
    UIScreen* current = currentScreen.Get();
    auto entry = std::find_if(backScreenStack.rbegin(), backScreenStack.rend(),
                              [&screen](const BackScreenCommand& c) { return c.Equals(&screen); });
    if (current == &screen) {
        if (entry != backScreenStack.rend() && entry == backScreenStack.rbegin())
            backScreenStack.pop_back();
        return;
    }
    // Returning to a screen further down is going back to it: what lay above it is left behind.
    if (entry != backScreenStack.rend()) {
        // The base of a reverse iterator points one past its element, hence the step back. In [A,
        // B, C] with the entry at B, base() is at C, so the erase starts at B and leaves [A].
        backScreenStack.erase(std::prev(entry.base()), backScreenStack.end());
        return;
    }
    if (current == nullptr || !current->IsStackable())
        return;
    if (!backScreenStack.empty() && backScreenStack.back().Equals(current))
        return;
    // The parameters are stored with the screen, so going back can show it with the same input.
    backScreenStack.emplace_back(*current, current->GetParameters());
}

void UIManager::BackToPrevious() {
    if (backScreenStack.empty())
        return;
    // Copied: the switch pops this very entry.
    BackScreenCommand top = backScreenStack.back();
    // An entry whose screen has been destroyed is just dropped: this request shows nothing, and
    // the next one looks at the entry below.
    if (top.GetScreen() == nullptr) {
        backScreenStack.pop_back();
        return;
    }
    ShowScreen(top.GetScreenName(), top.GetParameters());
}

void UIManager::HideScreen(std::string_view screenName) {
    UIScreen* screen = FindScreen(screenName);
    if (screen == nullptr) {
        WarnMissing("HideScreen", screenName);
        return;
    }
    HideScreen(screen);
}

void UIManager::HideScreen(UIScreen* screen) {
    if (screen == nullptr) {
        engine::Debug::LogWarning("[UIManager]: {HideScreen} Referência para a tela NÃO deve ser nula.");
        return;
    }
    // Hiding a screen that is not visible changes nothing and sends no overlap notice.
    if (!screen->IsVisible())
        return;
    // Once the current screen is hidden this way there is none to leave, so the next full screen
    // shown adds no back entry for it.
    if (!screen->IsPopup() && currentScreen.Get() == screen)
        currentScreen.Reset();
    screen->Hide();
    // An animated popup may still be sliding out here; it leaves the list and the overlap ends at
    // once, not when the slide does.
    std::erase_if(activeScreens, [screen](const engine::Ref<UIScreen>& s) { return s.Get() == screen; });
    NotifyOverlap(screen, false);
}

void UIManager::NotifyOverlap(UIScreen* screen, bool overlapStart) {
    if (screen == nullptr)
        return;
    auto trigger = overlapStart ? Triggers::OverlapTrigger::Start : Triggers::OverlapTrigger::End;
    if (!screen->IsOverlapTriggerFired(trigger))
        return;
    int index = screen->GetSiblingIndex();
    // By index: a screen's overlap hook may show or hide others.
    for (std::size_t i = 0; i < activeScreens.size(); ++i) {
        UIScreen* beneath = activeScreens[i].Get();
        // Only visible screens with a lower sibling index are told: for a popup at index 5, one at
        // 2 hears of it and one at 7 does not. The strict comparison also keeps a screen from
        // being told about itself.
        if (beneath == nullptr || !beneath->IsVisible() || beneath->GetSiblingIndex() >= index)
            continue;
        if (overlapStart)
            beneath->OnOverlappedStart(*screen);
        else
            beneath->OnOverlappedEnd(*screen);
    }
}

}  // namespace Com::BriskoGameStudio::UI

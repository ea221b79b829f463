#include "ui/RecyclerList.h"

#include <cfloat>
#include <cmath>
#include <string>

#include "common/PoolManager.h"
#include "core/PlayerProgressManager.h"
#include "engine/Tween.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Selectable.h"

namespace tween = engine::tween;

void RecyclerList::OnDestroy() {
    if (engine::ScrollRect* scroll = parts.scrollRect.Get())
        scroll->onValueChanged.RemoveSubscriber(this);
}

void RecyclerList::Setup(GameMode newGameMode, StageMode newStageMode, int total, int lastPlayed) {
    gameMode = newGameMode;
    stageMode = newStageMode;
    totalAmountOfItems = total;
    lastStagePlayed = lastPlayed;
    highestStageNumberShown = INT_MIN;
    rows = static_cast<int>(std::ceil(static_cast<float>(total) / static_cast<float>(GetColumns())));
    stageStars.assign(static_cast<std::size_t>(total > 0 ? total : 0), 0);
    for (int stage = 1; stage <= total && stage <= lastPlayed + 1; ++stage)
        stageStars[static_cast<std::size_t>(stage - 1)] =
            PlayerProgressManager::GetStageStars(gameMode, stageMode, stage);
    if (!initialized) {
        CreateStageButtons();
        initialized = true;
    }
    ResizeContainer();
    CalculateRecyclingScrollStep();
    ScrollToNextStage();
}

void RecyclerList::CreateStageButtons() {
    PoolManager* pool = PoolManager::GetInstance();
    if (pool == nullptr || !parts.container)
        return;
    // Start-up fills the pool; a list shown before that (a tester's shortcut) fills it itself.
    if (!pool->IsInitialized())
        pool->Init();
    for (int i = 0; i < parts.amountToInstantiate; ++i) {
        auto* button = dynamic_cast<StageButton*>(pool->GetObjectById(StageButtonPoolId));
        if (button == nullptr)
            continue;
        button->SetParent(*parts.container);
        // Slot names, so a tester's path or a log line tells the buttons apart.
        button->GetGameObject().SetName("StageButton" + std::to_string(i + 1));
        buttons.emplace_back(button);
    }
}

void RecyclerList::ResizeContainer() {
    containerSize = (parts.buttonTemplateSize.y + parts.spacing.y) * static_cast<float>(rows);
    if (parts.container)
        parts.container->GetRectTransform().SetSizeDeltaY(containerSize);
}

void RecyclerList::CalculateRecyclingScrollStep() {
    float viewportHeight = parts.viewport ? parts.viewport->GetRectTransform().GetSize().y : 0.0f;
    if (viewportHeight >= containerSize)
        scrollStepPerLine = FLT_MAX;
    else
        scrollStepPerLine = (parts.buttonTemplateSize.y + parts.spacing.y) / (containerSize - viewportHeight);
}

void RecyclerList::ScrollToNextStage() {
    int last = PlayerProgressManager::GetLastStageNumber(gameMode, stageMode);
    ScrollToStage(last + 1 <= totalAmountOfItems ? last + 1 : last);
}

float RecyclerList::PositionOfStage(int stageNumber) const {
    // A single row cannot scroll: its top is the only place to be.
    if (rows <= 1)
        return 1.0f;
    int row =
        static_cast<int>(std::ceil(static_cast<float>(stageNumber) / static_cast<float>(GetColumns()))) - 1;
    return 1.0f - static_cast<float>(row) / static_cast<float>(rows - 1);
}

void RecyclerList::ScrollToStage(int stageNumber) {
    MoveScrollTo(PositionOfStage(stageNumber));
}

// The opening scroll runs up from the bottom; the buttons are laid out for its first position at once, so
// the frame that shows the screen already shows the right stages.
void RecyclerList::MoveScrollTo(float position) {
    CancelScrollMovement();
    if (parts.scrollRect)
        parts.scrollRect->SetVerticalNormalizedPosition(0.0f);
    UpdateScroll(0.0f);
    tween::TweenHandle handle =
        tween::Value(GetGameObject(), 0.0f, position, ScrollDuration)
            .SetEase(engine::Ease::OutQuad)
            .OnUpdate([this](float value) {
                if (parts.scrollRect)
                    parts.scrollRect->SetVerticalNormalizedPosition(value);
            })
            .OnComplete([this, position] {
                scrollTween = -1;
                // Content that cannot scroll raises no change: lay it out for where the list ended up.
                UpdateScroll(parts.scrollRect ? parts.scrollRect->GetVerticalNormalizedPosition() : position);
            });
    scrollTween = handle.GetId();
}

void RecyclerList::CancelScrollMovement() {
    if (scrollTween > 0)
        tween::Cancel(scrollTween);
    scrollTween = -1;
}

bool RecyclerList::IsScrolling() const {
    return scrollTween > 0 && tween::IsTweening(scrollTween);
}

void RecyclerList::OnHide() {
    CancelScrollMovement();
}

void RecyclerList::OnScrollChange(engine::Vector2 scrollValue) {
    UpdateScroll(scrollValue.y);
}

// The row at the top edge of the window, even when most of it has scrolled out: rounding to the nearest
// row would leave the top of the window empty while a row is more than half way out. The small slack keeps
// a position that lands exactly on a row from flooring to the one before.
int RecyclerList::FirstRowAt(float position) const {
    return static_cast<int>(std::floor((1.0f - position) / scrollStepPerLine + 1e-3f));
}

engine::Vector2 RecyclerList::GetItemPosition(int index) const {
    int column = index % GetColumns();
    int row = index / GetColumns();
    return {static_cast<float>(column) * (parts.buttonTemplateSize.x + parts.spacing.x),
            -static_cast<float>(row) * (parts.buttonTemplateSize.y + parts.spacing.y)};
}

void RecyclerList::UpdateScroll(float position) {
    int focusedStage = FocusedStage();
    int firstRow = FirstRowAt(position);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        StageButton* button = buttons[i].Get();
        if (button == nullptr)
            continue;
        int index = GetColumns() * firstRow + static_cast<int>(i);
        int stageNumber = index + 1;
        if (stageNumber < 1 || stageNumber > totalAmountOfItems) {
            HideStageButton(*button);
            continue;
        }
        UpdateStageButton(*button, stageNumber, GetItemPosition(index));
    }
    if (focusedStage > 0)
        RefocusStage(focusedStage);
}

// A scroll over a row re-labels every button, so the ring would jump with the button it was on.
int RecyclerList::FocusedStage() const {
    engine::Selectable* focused = engine::FocusNavigator::GetFocused();
    if (focused == nullptr || !engine::FocusNavigator::IsRingVisible())
        return 0;
    for (const auto& button : buttons) {
        if (button && &button->GetGameObject() == &focused->GetGameObject())
            return button->GetStageNumber();
    }
    return 0;
}

void RecyclerList::RefocusStage(int stageNumber) {
    for (const auto& button : buttons) {
        if (!button || !button->IsVisible() || button->GetStageNumber() != stageNumber)
            continue;
        if (auto* selectable = button->GetGameObject().GetComponent<engine::Selectable>())
            engine::FocusNavigator::SetFocused(selectable);
        return;
    }
}

void RecyclerList::HideStageButton(StageButton& button) {
    if (button.IsVisible())
        button.Hide();
}

void RecyclerList::UpdateStageButton(StageButton& button, int stageNumber, engine::Vector2 position) {
    if (!button.IsVisible())
        button.Show();
    bool higher = stageNumber > highestStageNumberShown;
    if (higher)
        highestStageNumberShown = stageNumber;
    bool sameStage = button.GetStageNumber() == stageNumber;
    // A button that already shows this stage is only moved: re-labelling it would restart its stars.
    if (!sameStage || higher)
        button.Init(stageNumber, lastStagePlayed + 1 < stageNumber, higher,
                    stageStars[static_cast<std::size_t>(stageNumber - 1)]);
    button.SetPosition(position.x, position.y);
}

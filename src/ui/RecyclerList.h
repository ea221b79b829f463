#pragma once

#include <climits>
#include <vector>

#include "common/GameMode.h"
#include "common/StageMode.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "ui/StageButton.h"

// The stage grid: a fixed set of pooled buttons, re-labelled and moved as the player scrolls so they always
// show the stages in the visible rows. Nothing is made or freed while scrolling.
class RecyclerList : public engine::Component {
public:
    static constexpr const char* StageButtonPoolId = "stageButton";
    static constexpr float ScrollDuration = 0.15f;

    struct Parts {
        engine::Ref<engine::GameObject> container;
        engine::Ref<engine::GameObject> viewport;
        engine::Ref<engine::ScrollRect> scrollRect;
        // The button template's size: the list needs nothing else of it.
        engine::Vector2 buttonTemplateSize;
        engine::Vector2 spacing;
        int amountToInstantiate = 18;
        int columns = 3;
    };
    // Filled once by the builder.
    Parts parts;

    void Setup(GameMode gameMode, StageMode stageMode, int totalAmountOfItems, int lastStagePlayed);
    void OnHide();
    void OnScrollChange(engine::Vector2 scrollValue);

    const std::vector<engine::Ref<StageButton>>& GetButtons() const { return buttons; }
    int GetRows() const { return rows; }
    float GetScrollStepPerLine() const { return scrollStepPerLine; }
    int GetHighestStageNumberShown() const { return highestStageNumberShown; }
    // The row the first button stands in for a normalized position (1 is the top).
    int FirstRowAt(float position) const;
    // The normalized position that shows this stage's row at the top.
    float PositionOfStage(int stageNumber) const;
    bool IsScrolling() const;

protected:
    void OnDestroy() override;

private:
    void CreateStageButtons();
    void ResizeContainer();
    void CalculateRecyclingScrollStep();
    void ScrollToNextStage();
    void ScrollToStage(int stageNumber);
    void MoveScrollTo(float position);
    void CancelScrollMovement();
    void UpdateScroll(float position);
    // The stage the keyboard's ring is on, or 0; and moving the ring to the button now showing it.
    int FocusedStage() const;
    void RefocusStage(int stageNumber);
    void HideStageButton(StageButton& button);
    void UpdateStageButton(StageButton& button, int stageNumber, engine::Vector2 position);
    engine::Vector2 GetItemPosition(int index) const;
    int GetColumns() const { return parts.columns < 1 ? 1 : parts.columns; }

    bool initialized = false;
    float containerSize = 0.0f;
    float scrollStepPerLine = 0.0f;
    int rows = 0;
    int totalAmountOfItems = 0;
    int highestStageNumberShown = INT_MIN;
    int lastStagePlayed = 0;
    GameMode gameMode = GameMode::Hiragana;
    StageMode stageMode = StageMode::Learning;
    std::vector<engine::Ref<StageButton>> buttons;
    // Stars of every stage of the list, read once per setup.
    std::vector<int> stageStars;
    int scrollTween = -1;
};

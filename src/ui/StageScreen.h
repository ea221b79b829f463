#pragma once

#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "game/GameScreens.h"
#include "ui/KanaKanjiTableIconButton.h"
#include "ui/RecyclerList.h"
#include "uikit/UIScreen.h"

// Every stage of the current modes as a grid of numbered buttons, scrolled to the next stage to play.
class StageScreen : public Com::BriskoGameStudio::UI::Screens::UIScreen {
public:
    static constexpr ScreenName Name = GameScreens::Stages;
    using UIScreenParameterPtr = Com::BriskoGameStudio::UI::Screens::UIScreenParameterPtr;

    struct Parts {
        engine::Ref<engine::Text> title;
        engine::Ref<KanaKanjiTableButton> kanaKanjiTableButton;
        engine::Ref<RecyclerList> recyclerList;
    };
    // Filled once by the builder.
    Parts parts;

    void Show(UIScreenParameterPtr parameters = nullptr) override;
    void Hide() override;
    void OnTableButtonClick();
    void OnBackButtonClick(bool deviceButton = false) override;

    RecyclerList* GetRecyclerList() const { return parts.recyclerList.Get(); }
};

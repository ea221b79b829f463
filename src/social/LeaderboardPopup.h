#pragma once

#include <cstdint>
#include <functional>

#include "common/GameMode.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "networking/HTTPResponse.h"
#include "uikit/PopupScreen.h"

// The online leaderboard of one stage in the current game mode: a loading text while the fetch runs,
// then one row per entry, the empty-list message, or the error: the connection's, with a retry, or that
// this copy of the game has no leaderboard set up, where retrying cannot help. Only the answer to the
// current opening, for the stage it asked about, is shown; answers to an earlier opening change nothing.
class LeaderboardPopup : public PopupScreen {
public:
    static constexpr ScreenName Name{"LeaderboardPopup"};

    // The game mode is the game flow's, which sits above this folder: the builder says how to read it.
    using GameModeSource = std::function<GameMode()>;

    struct Parts {
        engine::Prefab leaderboardItemTemplate;
        engine::Ref<engine::GameObject> leaderboardItemsContainer;
        engine::Ref<engine::Text> title;
        engine::Ref<engine::Text> rankingHeaderText;
        engine::Ref<engine::Text> nameHeaderText;
        engine::Ref<engine::Text> scoreHeaderText;
        engine::Ref<engine::Text> timeHeaderText;
        engine::Ref<engine::Text> loadingMessage;
        engine::Ref<engine::Text> errorMessageText;
        engine::Ref<engine::GameObject> errorMessage;
        engine::Ref<engine::Text> emptyLeaderboardTitleText;
        engine::Ref<engine::Text> emptyLeaderboardDescriptionText;
        engine::Ref<engine::GameObject> emptyLeaderboardMessage;
        // Inside the error block; shown only when the network failed.
        engine::Ref<engine::GameObject> retryButton;
        GameModeSource gameMode;
    };
    // Filled once by the builder.
    Parts parts;

    void Show(UIScreenParameterPtr parameters = nullptr) override;
    void Hide() override;
    void OnBackButtonClick(bool deviceButton = false) override;
    void OnShowAnimationComplete() override;
    void OnCloseButtonClick();
    void OnRetryButtonClick();

    void OnLeaderboardLoadComplete(const Com::BriskoGameStudio::Networking::Response::HTTPResponse& response);
    void OnLeaderboardLoadFail();

    int GetStageNumber() const { return stageNumber; }
    int GetRowCount() const;

private:
    void StartUpdateHeaderFontSizeRoutine();
    void StopUpdateHeaderFontSizeRoutine();
    engine::Routine UpdateHeaderFontSize();
    void ClearRows();
    void HideLoading();
    void ShowLoading();
    void Fetch();

    engine::RoutineHandle updateHeaderFontSizeRoutine;

    int stageNumber = 0;
    // Counts openings, so the answer to an earlier one is told apart from the current one.
    std::uint64_t opening = 0;
};

#include "social/LeaderboardPopup.h"

#include <algorithm>
#include <array>

#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"
#include "networking/LeaderboardResponse.h"
#include "networking/WebAPIManager.h"
#include "social/LeaderboardPopupParameter.h"
#include "social/LeaderboardScreenItem.h"
#include "uikit/UIManager.h"

using Com::BriskoGameStudio::Networking::Response::HTTPResponse;
using Com::BriskoGameStudio::UI::UIManager;

namespace {

// Takes a reference whose target may be gone or was never wired, so callers can switch parts
// without checking each one.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.Get())
        target->SetActive(active);
}

void SetUpper(const engine::Ref<engine::Text>& text, const std::string& key) {
    if (engine::Text* target = text.Get())
        target->SetText(TextCase::ToUpper(LocalizationManager::GetText(key)));
}

}  // namespace

void LeaderboardPopup::Show(UIScreenParameterPtr parameters) {
    PopupScreen::Show(parameters);
    ++opening;
    // Shown again in the middle of its slide-out: nothing of the last opening may stay.
    ClearRows();
    const auto* parameter = GetParametersAs<LeaderboardPopupParameter>();
    stageNumber = parameter != nullptr ? parameter->GetStageNumber() : 0;

    SetUpper(parts.nameHeaderText, "common.name");
    SetUpper(parts.scoreHeaderText, "common.score");
    SetUpper(parts.timeHeaderText, "common.time");
    SetUpper(parts.emptyLeaderboardTitleText, "leaderboard.empty-list-title");
    SetUpper(parts.emptyLeaderboardDescriptionText, "leaderboard.empty-list-description");
    ShowLoading();
    if (engine::Text* text = parts.title.Get())
        text->SetText(LocalizationManager::GetText("common.stage-title", std::to_string(stageNumber)));
    StartUpdateHeaderFontSizeRoutine();
}

void LeaderboardPopup::ShowLoading() {
    if (engine::Text* loading = parts.loadingMessage.Get()) {
        loading->SetText(TextCase::ToUpper(LocalizationManager::GetText("common.loading")) + "...");
        loading->GetGameObject().SetActive(true);
    }
    SetActive(parts.errorMessage, false);
    SetActive(parts.emptyLeaderboardMessage, false);
}

void LeaderboardPopup::OnShowAnimationComplete() {
    Fetch();
}

void LeaderboardPopup::OnRetryButtonClick() {
    if (!IsVisible() || IsHidding())
        return;
    // A new try: an answer to the one before it is no longer looked at.
    ++opening;
    ShowLoading();
    Fetch();
}

void LeaderboardPopup::Fetch() {
    GameMode mode = parts.gameMode ? parts.gameMode() : GameMode::Hiragana;
    // The callbacks hold the popup by its object's id and remember which opening they answer.
    engine::Ref<LeaderboardPopup> self(*this);
    const std::uint64_t asked = opening;
    WebAPIManager::LoadLeaderboard(
        mode, stageNumber,
        [self, asked](const HTTPResponse& response) {
            LeaderboardPopup* popup = self.GetAlive();
            if (popup == nullptr || popup->opening != asked)
                return;
            popup->OnLeaderboardLoadComplete(response);
        },
        [self, asked] {
            LeaderboardPopup* popup = self.GetAlive();
            if (popup != nullptr && popup->opening == asked)
                popup->OnLeaderboardLoadFail();
        });
}

void LeaderboardPopup::OnLeaderboardLoadComplete(const HTTPResponse& response) {
    // Once the slide-out began the rows are gone for good: an answer now would outlive them.
    if (!IsVisible() || IsHidding())
        return;
    LeaderboardResponse leaderboard(response);
    // A body for another stage, or no leaderboard at all (an empty page, an error page), is not this
    // stage's list: the player sees the connection error, not a false "no scores yet".
    if (leaderboard.GetStageNumber() != stageNumber) {
        OnLeaderboardLoadFail();
        return;
    }
    HideLoading();
    SetActive(parts.errorMessage, false);
    const auto& items = leaderboard.GetLeaderboardsItems();
    if (items.empty()) {
        SetActive(parts.emptyLeaderboardMessage, true);
        return;
    }
    SetActive(parts.emptyLeaderboardMessage, false);
    engine::GameObject* container = parts.leaderboardItemsContainer.Get();
    if (container == nullptr || !parts.leaderboardItemTemplate)
        return;
    for (const LeaderboardItem& item : items) {
        engine::GameObject& row = engine::GameObject::Instantiate(parts.leaderboardItemTemplate, *container);
        if (auto* screenItem = row.GetComponent<LeaderboardScreenItem>())
            screenItem->Init(item, *container);
    }
}

void LeaderboardPopup::HideLoading() {
    if (engine::Text* loading = parts.loadingMessage.Get())
        loading->GetGameObject().SetActive(false);
}

void LeaderboardPopup::OnLeaderboardLoadFail() {
    HideLoading();
    // Without settings no connection is ever tried: telling the player to check it would mislead.
    const bool configured = WebAPIManager::IsConfigured();
    SetUpper(parts.errorMessageText, configured ? "leaderboard.connection-error" : "leaderboard.not-set-up");
    SetActive(parts.retryButton, configured);
    SetActive(parts.errorMessage, true);
    SetActive(parts.emptyLeaderboardMessage, false);
}

void LeaderboardPopup::Hide() {
    PopupScreen::Hide();
    // The load handler only adds rows, so they must be cleared here or the next opening would list
    // them again above its own.
    ClearRows();
    StopUpdateHeaderFontSizeRoutine();
}

void LeaderboardPopup::ClearRows() {
    engine::GameObject* container = parts.leaderboardItemsContainer.Get();
    if (container == nullptr)
        return;
    for (int i = container->GetChildCount() - 1; i >= 0; --i)
        engine::GameObject::Destroy(container->GetChild(i));
}

int LeaderboardPopup::GetRowCount() const {
    engine::GameObject* container = parts.leaderboardItemsContainer.Get();
    if (container == nullptr)
        return 0;
    int rows = 0;
    for (int i = 0; i < container->GetChildCount(); ++i) {
        if (engine::GameObject::IsAlive(container->GetChild(i)->GetId()))
            ++rows;
    }
    return rows;
}

void LeaderboardPopup::OnBackButtonClick(bool) {
    UIManager::Hide(Name);
}

void LeaderboardPopup::OnCloseButtonClick() {
    UIManager::Hide(Name);
}

void LeaderboardPopup::StartUpdateHeaderFontSizeRoutine() {
    // Stops a routine left from an earlier Show, so no more than one adjusts the headers at a
    // time.
    StopUpdateHeaderFontSizeRoutine();
    updateHeaderFontSizeRoutine = engine::RoutineRunner::Start(UpdateHeaderFontSize(), &GetGameObject());
}

void LeaderboardPopup::StopUpdateHeaderFontSizeRoutine() {
    if (updateHeaderFontSizeRoutine.IsValid())
        engine::RoutineRunner::Stop(updateHeaderFontSizeRoutine);
    // The handle is emptied whether or not a routine was running, which makes a second stop
    // harmless.
    updateHeaderFontSizeRoutine = {};
}

// The four headers shrink to fit their cells on their own; after one layout they all take the
// smallest size any of them needed, so the row of headers reads as one.
engine::Routine LeaderboardPopup::UpdateHeaderFontSize() {
    co_await engine::NextFrame{};
    std::array<engine::Text*, 4> headers = {parts.rankingHeaderText.Get(), parts.nameHeaderText.Get(),
                                            parts.scoreHeaderText.Get(), parts.timeHeaderText.Get()};
    int smallest = 0;
    for (engine::Text* header : headers) {
        if (header == nullptr)
            continue;
        int used = header->GetFontSizeUsedForBestFit();
        smallest = smallest == 0 ? used : std::min(smallest, used);
    }
    if (smallest > 0) {
        for (engine::Text* header : headers) {
            if (header != nullptr)
                header->SetResizeTextMaxSize(smallest);
        }
    }
    updateHeaderFontSizeRoutine = {};
}

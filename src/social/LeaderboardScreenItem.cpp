/*
 * Fills one leaderboard row from an entry. Wire stores the widgets first, then Init writes the
 * texts, hands the star count to the display callback, tints the two images by rank and attaches
 * the row to its container. A widget that was not wired is skipped, so a row may lack some of
 * them.
 */
#include "social/LeaderboardScreenItem.h"

#include "core/TimerUtils.h"
#include "engine/GameObject.h"

void LeaderboardScreenItem::Wire(Parts parts) {
    rankingText.Reset(parts.rankingText);
    nameText.Reset(parts.nameText);
    scoreText.Reset(parts.scoreText);
    timeText.Reset(parts.timeText);
    backgroundImage.Reset(parts.backgroundImage);
    rankBackgroundImage.Reset(parts.rankBackgroundImage);
    showStars = std::move(parts.showStars);
}

// The first colour is for the row background, the second for the rank background. Below the podium
// odd and even ranks alternate so neighbouring rows differ: rank 4 gets OtherPlacesColor, rank 5
// OtherPlacesColorOdd.
std::pair<engine::Color, engine::Color> LeaderboardScreenItem::ColorsOf(int rank) {
    if (rank == 1)
        return {FirstPlaceColor, RankingFirstPlaceColor};
    if (rank == 2)
        return {SecondPlaceColor, RankingSecondPlaceColor};
    if (rank <= 3)
        return {ThirdPlaceColor, RankingThirdPlaceColor};
    if (rank % 2 == 1)
        return {OtherPlacesColorOdd, RankingOtherPlacesColorOdd};
    return {OtherPlacesColor, RankingOtherPlacesColor};
}

void LeaderboardScreenItem::Init(const LeaderboardItem& leaderboardItem, engine::GameObject& parent) {
    if (engine::Text* text = rankingText.Get())
        text->SetText(std::to_string(leaderboardItem.GetRankPosition()));
    if (engine::Text* text = nameText.Get())
        text->SetText(leaderboardItem.GetPlayerName());
    if (engine::Text* text = scoreText.Get())
        text->SetText(std::to_string(leaderboardItem.GetScore()));
    if (engine::Text* text = timeText.Get())
        text->SetText(TimerUtils::GetFormattedTime(leaderboardItem.GetTime()));
    // Calling an empty std::function throws, so a row without a star display skips this.
    if (showStars)
        showStars(leaderboardItem.GetStars());
    auto [background, rank] = ColorsOf(leaderboardItem.GetRankPosition());
    if (engine::Image* image = backgroundImage.Get())
        image->SetColor(background);
    if (engine::Image* image = rankBackgroundImage.Get())
        image->SetColor(rank);
    if (GetGameObject().GetParent() != &parent)
        GetGameObject().SetParent(&parent);
}

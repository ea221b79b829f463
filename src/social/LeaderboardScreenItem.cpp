/*
 * Fills one leaderboard row from its entry: texts, stars and the colours for its rank. Parts that
 * are not set are skipped, so a row may lack some of them.
 */
#include "social/LeaderboardScreenItem.h"

#include "core/TimerUtils.h"
#include "engine/GameObject.h"

// The first colour is for the row's background, the second for the background of the rank.
std::pair<engine::Color, engine::Color> LeaderboardScreenItem::ColorsOf(int rank) {
    if (rank == 1)
        return {FirstPlaceColor, RankingFirstPlaceColor};
    if (rank == 2)
        return {SecondPlaceColor, RankingSecondPlaceColor};
    if (rank <= 3)
        return {ThirdPlaceColor, RankingThirdPlaceColor};
    // Below the podium the colours alternate to keep neighbouring rows apart: rank 4 takes the
    // plain pair, rank 5 the odd one.
    if (rank % 2 == 1)
        return {OtherPlacesColorOdd, RankingOtherPlacesColorOdd};
    return {OtherPlacesColor, RankingOtherPlacesColor};
}

void LeaderboardScreenItem::Init(const LeaderboardItem& leaderboardItem, engine::GameObject& parent) {
    if (engine::Text* text = parts.rankingText.Get())
        text->SetText(std::to_string(leaderboardItem.GetRankPosition()));
    if (engine::Text* text = parts.nameText.Get())
        text->SetText(leaderboardItem.GetPlayerName());
    if (engine::Text* text = parts.scoreText.Get())
        text->SetText(std::to_string(leaderboardItem.GetScore()));
    if (engine::Text* text = parts.timeText.Get())
        text->SetText(TimerUtils::GetFormattedTime(leaderboardItem.GetTime()));
    // An empty function would throw when called, hence the check.
    if (parts.showStars)
        parts.showStars(leaderboardItem.GetStars());
    auto [background, rank] = ColorsOf(leaderboardItem.GetRankPosition());
    if (engine::Image* image = parts.backgroundImage.Get())
        image->SetColor(background);
    if (engine::Image* image = parts.rankBackgroundImage.Get())
        image->SetColor(rank);
    // A row already under this parent is left alone, so it is not attached a second time.
    if (GetGameObject().GetParent() != &parent)
        GetGameObject().SetParent(&parent);
}

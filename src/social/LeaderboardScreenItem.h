#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "networking/LeaderboardItem.h"

// One row of the leaderboard popup.
class LeaderboardScreenItem : public engine::Component {
public:
    static constexpr engine::Color FirstPlaceColor{0.960784f, 0.929412f, 0.431373f, 1.0f};
    static constexpr engine::Color SecondPlaceColor{0.85882f, 0.839216f, 0.788235f, 1.0f};
    static constexpr engine::Color ThirdPlaceColor{0.8196f, 0.615686f, 0.498039f, 1.0f};
    static constexpr engine::Color OtherPlacesColor{0.909803f, 0.815686f, 0.603922f, 1.0f};
    static constexpr engine::Color OtherPlacesColorOdd{0.981132f, 0.911356f, 0.754361f, 1.0f};
    static constexpr engine::Color RankingFirstPlaceColor{0.901961f, 0.839216f, 0.411765f, 1.0f};
    static constexpr engine::Color RankingSecondPlaceColor{0.820755f, 0.801397f, 0.747196f, 1.0f};
    static constexpr engine::Color RankingThirdPlaceColor{0.735849f, 0.559071f, 0.482467f, 1.0f};
    static constexpr engine::Color RankingOtherPlacesColor{0.754717f, 0.646548f, 0.473478f, 1.0f};
    static constexpr engine::Color RankingOtherPlacesColorOdd{0.909804f, 0.784314f, 0.580392f, 1.0f};

    // The three-star display lives with the end of stage, above this folder; the builder hands over
    // how to show a count on it (hidden first, no animation, no sound).
    using StarDisplay = std::function<void(int amount)>;

    struct Parts {
        engine::Ref<engine::Text> rankingText;
        engine::Ref<engine::Text> nameText;
        engine::Ref<engine::Text> scoreText;
        engine::Ref<engine::Text> timeText;
        engine::Ref<engine::Image> backgroundImage;
        engine::Ref<engine::Image> rankBackgroundImage;
        StarDisplay showStars;
    };
    // Filled once by the builder.
    Parts parts;

    // Fills the row from the entry and puts it last under parent, where the container's layout places it.
    void Init(const LeaderboardItem& leaderboardItem, engine::GameObject& parent);

    // The background and rank colours of a rank.
    static std::pair<engine::Color, engine::Color> ColorsOf(int rank);
};

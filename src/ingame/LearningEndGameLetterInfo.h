#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Color.h"

namespace engine {
class Graphic;
class Text;
}  // namespace engine

// One learning letter in the learning result: its symbol and how often it was answered right.
class LearningEndGameLetterInfo : public engine::Component {
public:
    static constexpr int LOW_PERFORMANCE_THRESHOLD = 30;
    static constexpr int HIGH_PERFORMANCE_THRESHOLD = 60;
    static constexpr engine::Color DEFAULT_FONT_COLOR{0.9916365f, 1.0f, 0.6911765f, 1.0f};
    static constexpr engine::Color DEFAULT_OUTLINE_COLOR{1.0f, 0.8313726f, 0.01960784f, 0.5019608f};
    static constexpr engine::Color HIGH_PERFORMANCE_FONT_COLOR{0.3554885f, 0.9339623f, 0.3392221f, 1.0f};
    static constexpr engine::Color HIGH_PERFORMANCE_OUTLINE_COLOR{0.01960784f, 1.0f, 0.1362513f, 0.5019608f};
    // A lighter rose than a pure red-pink, so a low rate reads at 4.5:1 on its dark pill.
    static constexpr engine::Color LOW_PERFORMANCE_FONT_COLOR{1.0f, 0.3764706f, 0.5333334f, 1.0f};
    static constexpr engine::Color LOW_PERFORMANCE_OUTLINE_COLOR{1.0f, 0.01960784f, 0.09704386f, 0.5019608f};

    // The outline is whatever graphic rims the rate (a glow behind it here).
    LearningEndGameLetterInfo(engine::Text& letterText, engine::Text& successRateText,
                              engine::Graphic* successRateTextOutline);

    void Show(const std::string& letter, int successRate);
    void DestroySelf();

private:
    engine::Ref<engine::Text> letterText;
    engine::Ref<engine::Text> successRateText;
    engine::Ref<engine::Graphic> successRateTextOutline;
};

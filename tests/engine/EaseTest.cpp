/*
 * Pins the easing curves to known values at their ends, at the middle and at the overshoot of the
 * back curves.
 */
#include "engine/Ease.h"

#include <gtest/gtest.h>

namespace {

using engine::Ease;
using engine::Easing;

struct Expected {
    Ease ease;
    float atHalf;
};

// f(0) = 0 and f(1) = 1 for every curve; the middle tells the curves apart.
TEST(EaseTest, CurvesAtStartMiddleAndEnd) {
    // By hand: OutQuart is 1 - 0.5^4 = 0.9375, OutSine is sin(45°), and OutBack is 1 minus InBack,
    // 1 + 0.0876975.
    const Expected table[] = {
        {Ease::Linear, 0.5f},        {Ease::InQuad, 0.25f},        {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},     {Ease::OutQuart, 0.9375f},    {Ease::InBack, -0.0876975f},
        {Ease::OutBack, 1.0876975f}, {Ease::OutSine, 0.70710678f},
    };
    for (const auto& [ease, atHalf] : table) {
        EXPECT_NEAR(Easing::Evaluate(ease, 0.0f), 0.0f, 1e-6f) << Easing::GetName(ease);
        EXPECT_NEAR(Easing::Evaluate(ease, 0.5f), atHalf, 1e-5f) << Easing::GetName(ease);
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f), 1.0f, 1e-6f) << Easing::GetName(ease);
    }
}

TEST(EaseTest, BackCurvesOvershootByTheClassicAmount) {
    float peak = 0.0f;
    // The peak lies between the table's points, so it is searched for in steps of a thousandth.
    for (int i = 0; i <= 1000; ++i)
        peak = std::max(peak, Easing::Evaluate(Ease::OutBack, i / 1000.0f));
    // 1.70158 is the overshoot that peaks at 10 %.
    EXPECT_NEAR(peak, 1.1f, 1e-3f);
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.3f), 0.0f);
    // The first half is 2t², so 0.25 gives 0.125; the second half mirrors it, 1 - 0.125 = 0.875.
    EXPECT_NEAR(Easing::Evaluate(Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(Ease::InOutQuad, 0.75f), 0.875f, 1e-6f);
}

}  // namespace

/*
 * Maps each Ease value to a plain function and its name through one table, so both lookups share
 * the same index and fallback.
 */
#include "engine/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float C1 = Easing::BACK_OVERSHOOT;
// One more than C1, so that InBack(1) = C3 - C1 = 1 and OutBack(0) = 1 - C3 + C1 = 0.
constexpr float C3 = C1 + 1.0f;

float Linear(float t) {
    return t;
}
float InQuad(float t) {
    return t * t;
}
float OutQuad(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}
// Both halves give 0.5 at t = 0.5, so the curve has no jump there.
float InOutQuad(float t) {
    if (t < 0.5f)
        return 2.0f * t * t;
    float u = -2.0f * t + 2.0f;
    return 1.0f - u * u / 2.0f;
}
float OutQuart(float t) {
    float u = 1.0f - t;
    return 1.0f - u * u * u * u;
}
// Dips below zero first: t = 0.5 gives about -0.088.
float InBack(float t) {
    return C3 * t * t * t - C1 * t * t;
}
// InBack turned around: equals 1 - InBack(1 - t).
float OutBack(float t) {
    float u = t - 1.0f;
    return 1.0f + C3 * u * u * u + C1 * u * u;
}
float OutSine(float t) {
    return std::sin(t * std::numbers::pi_v<float> / 2.0f);
}

struct Curve {
    Easing::Function function;
    const char* name;
};

// Indexed by the enum's value.
constexpr std::array<Curve, 8> CURVES{{
    {Linear, "Linear"},
    {InQuad, "InQuad"},
    {OutQuad, "OutQuad"},
    {InOutQuad, "InOutQuad"},
    {OutQuart, "OutQuart"},
    {InBack, "InBack"},
    {OutBack, "OutBack"},
    {OutSine, "OutSine"},
}};

// A value outside the table falls back to Linear.
const Curve& CurveOf(Ease ease) {
    auto index = static_cast<std::size_t>(ease);
    return index < CURVES.size() ? CURVES[index] : CURVES[0];
}

}  // namespace

Easing::Function Easing::Get(Ease ease) {
    return CurveOf(ease).function;
}
const char* Easing::GetName(Ease ease) {
    return CurveOf(ease).name;
}

}  // namespace engine

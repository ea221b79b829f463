#pragma once

namespace engine {

// The ease curves the tweens use.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutQuart, InBack, OutBack, OutSine };

// The curves themselves: pure functions of t in [0, 1] with f(0) = 0 and f(1) = 1 (the back curves overshoot
// in between). Nothing else knows the formulas.
class Easing {
public:
    static constexpr float BACK_OVERSHOOT = 1.70158f;
    using Function = float (*)(float t);

    static Function Get(Ease ease);
    static float Evaluate(Ease ease, float t) { return Get(ease)(t); }
    static const char* GetName(Ease ease);
};

}  // namespace engine

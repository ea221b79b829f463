#pragma once

namespace engine {

// Anything whose opacity can be animated: a graphic's colour alpha, a group fader's alpha. The alpha tween
// finds the first component of its object that implements this.
class IAlphaTarget {
public:
    virtual ~IAlphaTarget() = default;
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace engine

#pragma once

#include "engine/Component.h"

namespace engine {

// Clips drawing and pointers below its object to the object's rectangle (a scroll view's viewport).
class RectMask2D final : public Component {};

}  // namespace engine

#include "engine/ui/RectTransform.h"

namespace engine {}  // namespace engine

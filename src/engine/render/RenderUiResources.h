#pragma once

#include "engine/ui/UiResources.h"

namespace engine {

// Serves the widgets' measuring and picture loading from the font library and libpng.
class RenderUiResources : public IUiResources {
public:
    // Makes this the widgets' resources; safe to call again.
    static void Install();

    Vector2 MeasureText(std::string_view text, int size, bool bold, float wrapWidth,
                        bool* brokeWord) override;
    DecodedPicture DecodePicture(const std::filesystem::path& file) override;
};

}  // namespace engine

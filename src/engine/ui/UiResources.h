#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {

struct SpriteImage;

// A picture decoded for drawing, or the reason it could not be.
struct DecodedPicture {
    std::shared_ptr<SpriteImage> image;
    int width = 0;
    int height = 0;
    std::string error;
};

// What widgets need from the render layer, which sits above them: text extents (best fit, preferred
// sizes) and decoded pictures. The render layer installs itself when its fonts come up, which every
// backend does on creation; before that text measures empty and pictures do not load.
class IUiResources {
public:
    virtual ~IUiResources() = default;

    // Extent of the laid-out text in pixels, wrapped at wrapWidth (0: only at line breaks); brokeWord
    // reports a word split between characters.
    virtual Vector2 MeasureText(std::string_view text, int size, bool bold, float wrapWidth,
                                bool* brokeWord) = 0;
    virtual DecodedPicture DecodePicture(const std::filesystem::path& file) = 0;

    static void Install(IUiResources* resources);
    // nullptr until the render layer is up.
    static IUiResources* Get();
};

}  // namespace engine

/*
 * Makes sprites, either shapes or decoded picture files. Shapes without parameters are built once
 * and shared by all callers. Loading never returns nullptr: each failure logs its reason and hands
 * back a picture with no image, so callers can test IsEmpty.
 */
#include "engine/ui/Sprite.h"

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/ui/UiResources.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Rectangle() {
    static const std::shared_ptr<Sprite> rectangle(new Sprite(Shape::Rectangle, 0.0f));
    return rectangle;
}

std::shared_ptr<Sprite> Sprite::RoundedRectangle(float radius) {
    // A new sprite per call, as the radius differs. The private constructor rules out
    // std::make_shared.
    return std::shared_ptr<Sprite>(new Sprite(Shape::RoundedRectangle, radius));
}

std::shared_ptr<Sprite> Sprite::Circle() {
    static const std::shared_ptr<Sprite> circle(new Sprite(Shape::Circle, 0.0f));
    return circle;
}

std::shared_ptr<Sprite> Sprite::Star() {
    static const std::shared_ptr<Sprite> star(new Sprite(Shape::Star, 0.0f));
    return star;
}

std::shared_ptr<Sprite> Sprite::Load(const std::filesystem::path& file) {
    std::shared_ptr<Sprite> sprite(new Sprite(Shape::Picture, 0.0f));
    std::error_code error;
    // With the error code, a failed file query counts as a missing file instead of throwing.
    if (!std::filesystem::is_regular_file(file, error)) {
        Debug::LogError("[Sprite]: cannot load " + file.string() + ": no such file");
        return sprite;
    }
    IUiResources* resources = IUiResources::Get();
    if (resources == nullptr) {
        Debug::LogError("[Sprite]: cannot load " + file.string() + ": nothing draws pictures yet");
        return sprite;
    }
    DecodedPicture picture = resources->DecodePicture(file);
    if (!picture.image) {
        Debug::LogError("[Sprite]: cannot load " + file.string() + ": " + picture.error);
        return sprite;
    }
    // Filled in only after decoding succeeds, so an empty picture keeps size 0.
    sprite->image = std::move(picture.image);
    sprite->width = picture.width;
    sprite->height = picture.height;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string& assetPath) {
    return Load(Resources::PathOf(assetPath));
}

}  // namespace engine

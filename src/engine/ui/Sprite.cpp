#include "engine/ui/Sprite.h"

#include <SDL_image.h>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/sdl/RenderResources.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Rectangle() {
    static const std::shared_ptr<Sprite> rectangle(new Sprite(Shape::Rectangle, 0.0f));
    return rectangle;
}

std::shared_ptr<Sprite> Sprite::RoundedRectangle(float radius) {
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
    if (!std::filesystem::is_regular_file(file, error)) {
        Debug::LogError("[Sprite]: cannot load " + file.string() + ": no such file");
        return sprite;
    }
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (loaded == nullptr) {
        Debug::LogError("[Sprite]: cannot load " + file.string() + ": " + IMG_GetError());
        return sprite;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (converted == nullptr) {
        Debug::LogError("[Sprite]: cannot load " + file.string() + ": " + SDL_GetError());
        return sprite;
    }
    sprite->image = std::make_shared<SpriteImage>();
    sprite->image->surface = converted;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string& assetPath) {
    return Load(Resources::PathOf(assetPath));
}

int Sprite::GetWidth() const {
    return image ? image->surface->w : 0;
}

int Sprite::GetHeight() const {
    return image ? image->surface->h : 0;
}

}  // namespace engine

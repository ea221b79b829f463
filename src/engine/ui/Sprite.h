#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

struct SpriteImage;

// What an image draws: a shape made on the fly (scaled to the rectangle without blurring) or a picture
// from the assets.
class Sprite {
public:
    enum class Shape { Rectangle, RoundedRectangle, Circle, Star, Picture };

    static std::shared_ptr<Sprite> Rectangle();
    // Corner radius in canvas units; clamped to half the shorter side when drawn.
    static std::shared_ptr<Sprite> RoundedRectangle(float radius);
    // A circle, or an ellipse in a rectangle that is not square.
    static std::shared_ptr<Sprite> Circle();
    // A five-pointed star filling the rectangle.
    static std::shared_ptr<Sprite> Star();
    // A PNG file. A missing or malformed file logs an error naming it and gives an empty picture, which
    // draws nothing.
    static std::shared_ptr<Sprite> Load(const std::filesystem::path& file);
    // A PNG under the assets folder ("Sprites/Logo.png").
    static std::shared_ptr<Sprite> LoadAsset(const std::string& assetPath);

    Shape GetShape() const { return shape; }
    float GetRadius() const { return radius; }
    // Pixel size of a picture; 0 for shapes and empty pictures.
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    bool IsEmpty() const { return shape == Shape::Picture && !image; }
    const std::shared_ptr<SpriteImage>& GetImage() const { return image; }

private:
    Sprite(Shape shape, float radius) : shape(shape), radius(radius) {}

    Shape shape;
    float radius;
    std::shared_ptr<SpriteImage> image;
    int width = 0;
    int height = 0;
};

}  // namespace engine

/*
 * Turns a widget's state into the plain values that are both digested for change detection and
 * painted from. The renderer maps a placement to the screen with ToScreen, then builds an image's
 * look from that rectangle, or a text's look from a raster it has already brought up to date.
 * Rounding happens here, before the digest, so movements too small to shift a pixel give equal
 * looks and cause no redraw.
 */
#include "engine/render/WidgetLook.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderResources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

// Whether the image is drawn from whole pixels alone, and the corner radius in pixels it is drawn with.
bool SnapsToPixels(const Image& image, const Sprite& sprite, const Placement& placement,
                   const SDL_FRect& rect, int& radius) {
    if (image.GetFillMethod() != Image::FillMethod::None)
        return false;
    SDL_Rect pixels = WidgetLook::PixelRect(rect);
    int most = std::min(pixels.w / 2, pixels.h / 2);
    switch (sprite.GetShape()) {
        case Sprite::Shape::Rectangle:
            radius = 0;
            return true;
        case Sprite::Shape::RoundedRectangle:
            // The smaller scale keeps corners circular under uneven scaling: radius 12 at canvas
            // scale 1.5 and scales 1 and 0.5 gives 9, which a box 14 pixels high then cuts to 7.
            radius = static_cast<int>(std::lround(sprite.GetRadius() * Canvas::GetScaleFactor() *
                                                  std::min(placement.scale.x, placement.scale.y)));
            radius = std::min(radius, most);
            return true;
        case Sprite::Shape::Circle:
            radius = std::min(static_cast<int>(std::lround(std::min(rect.w, rect.h) * 0.5f)), most);
            return true;
        // Stars and pictures keep their fractional rectangle, so they move smoothly.
        default:
            return false;
    }
}

}  // namespace

namespace {

// A bar filled from the left ends on the pixel its clip rounds to: a fill that grows by less than a pixel
// (a recharge shown by tenths) looks the same, and so is not drawn again.
float WholePixelFill(const ImageLook& look) {
    // Needs the look's rectangle, method and fill already set. The width test also guards the
    // division below.
    if (static_cast<Image::FillMethod>(look.fillMethod) != Image::FillMethod::Horizontal ||
        look.fill >= 1.0f || look.rect.w <= 0.0f)
        return look.fill;
    // With x 10 and width 200, fills 0.333 and 0.334 end at 76.6 and 76.8; both give edge 77 and
    // fill 0.3325.
    float edge = std::ceil(look.rect.x + look.rect.w * look.fill);
    // Half a pixel short of that edge, so the clip's own rounding lands on it whatever the float error.
    return std::clamp((edge - 0.5f - look.rect.x) / look.rect.w, 1e-6f, 1.0f);
}

}  // namespace

std::optional<ImageLook> ImageLook::Of(const Image& image, const Placement& placement, float alpha,
                                       const SDL_FRect& rect) {
    SDL_Color color = WidgetLook::ToSdl(image.GetColor() * image.GetTint(), alpha);
    // Tests the rounded channel, so an alpha of 0.001, which becomes 0, counts as invisible too.
    if (color.a == 0)
        return std::nullopt;
    const Sprite& sprite = *image.GetSprite();
    // Without a fill method the amount is ignored, so a leftover 0 does not hide the image.
    float fill = image.GetFillMethod() == Image::FillMethod::None ? 1.0f : image.GetFillAmount();
    if (fill <= 0.0f)
        return std::nullopt;
    ImageLook look{};
    look.picture = sprite.GetImage().get();
    look.fill = fill;
    look.color = color;
    look.shape = static_cast<std::uint16_t>(sprite.GetShape());
    look.fillMethod = static_cast<std::uint16_t>(image.GetFillMethod());
    if (int radius = 0; SnapsToPixels(image, sprite, placement, rect, radius)) {
        SDL_Rect pixels = WidgetLook::PixelRect(rect);
        look.rect = {static_cast<float>(pixels.x), static_cast<float>(pixels.y), static_cast<float>(pixels.w),
                     static_cast<float>(pixels.h)};
        look.radius = static_cast<float>(radius);
        look.fill = WholePixelFill(look);
        return look;
    }
    look.rect = rect;
    look.fill = WholePixelFill(look);
    look.radius =
        sprite.GetShape() == Sprite::Shape::Circle
            ? std::min(rect.w, rect.h) * 0.5f
            : sprite.GetRadius() * Canvas::GetScaleFactor() * std::min(placement.scale.x, placement.scale.y);
    return look;
}

TextLook TextLook::Of(TextTexture& raster, const SDL_FRect& to, Vector2 scale, SDL_Color color) {
    TextLook look{};
    look.raster = &raster;
    look.to = to;
    look.scaleX = scale.x;
    look.scaleY = scale.y;
    look.color = color;
    // A remade raster stays in the same entry, so the pointer alone would not show the change; the
    // version, generation and sizes copied here do.
    look.textVersion = raster.textVersion;
    look.generation = raster.generation;
    look.pixelSize = raster.pixelSize;
    look.wrapPixels = raster.wrapPixels;
    look.lineAlignment = raster.lineAlignment;
    look.windowWidth = raster.windowWidth;
    look.windowHeight = raster.windowHeight;
    look.windowRow = raster.windowRow;
    look.width = raster.width;
    look.height = raster.height;
    look.bold = raster.bold ? 1 : 0;
    return look;
}

Uint8 WidgetLook::Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_Color WidgetLook::ToSdl(const Color& color, float alpha) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a * alpha)};
}

SDL_FRect WidgetLook::ToScreen(const Placement& placement) {
    Rect screen = Canvas::CanvasToScreen(placement.CanvasRect());
    return {screen.x, screen.y, screen.width, screen.height};
}

// Rounds both edges and subtracts, so neighbours sharing an edge meet without gap or overlap: x
// 10.4 and width 5.3 give 10 to 16, width 6. A sliver can come out 0 wide.
SDL_Rect WidgetLook::PixelRect(const SDL_FRect& rect) {
    SDL_Rect pixels{static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)), 0, 0};
    pixels.w = static_cast<int>(std::lround(rect.x + rect.w)) - pixels.x;
    pixels.h = static_cast<int>(std::lround(rect.y + rect.h)) - pixels.y;
    return pixels;
}

// The modulation stays on the texture, so it is set again before each copy.
void WidgetLook::Modulate(SDL_Texture* texture, SDL_Color color) {
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
}

}  // namespace engine

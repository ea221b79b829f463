#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/ui/Color.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Image;
struct SpriteImage;
struct TextTexture;

// A running digest of the values a drawing depends on.
class Digest {
public:
    void Add(std::uint64_t value) {
        hash = (hash ^ value) * 0x100000001B3ull;
        hash ^= hash >> 29;
    }
    void Add(float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Add(static_cast<std::uint64_t>(bits));
    }
    void Add(const void* pointer) {
        Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer)));
    }
    void Add(const SDL_Rect& rect) {
        Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(rect.x)) << 32 |
            static_cast<std::uint32_t>(rect.y));
        Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(rect.w)) << 32 |
            static_cast<std::uint32_t>(rect.h));
    }
    void Add(SDL_Color color) {
        Add(static_cast<std::uint64_t>(color.r) << 24 | static_cast<std::uint64_t>(color.g) << 16 |
            static_cast<std::uint64_t>(color.b) << 8 | color.a);
    }
    // Every field a look lists.
    template <class... Field>
    void AddFields(const std::tuple<Field&...>& fields) {
        std::apply([this](const auto&... field) { (AddField(field), ...); }, fields);
    }
    std::uint64_t Get() const { return hash; }
    // The digest of a look: every field it lists.
    template <class Look>
    static std::uint64_t Of(const Look& look) {
        Digest digest;
        digest.AddFields(look.Fields());
        return digest.Get();
    }

private:
    template <class T>
    void AddField(const T& value) {
        if constexpr (std::is_floating_point_v<T>)
            Add(static_cast<float>(value));
        else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
            Add(static_cast<std::uint64_t>(value));
        else if constexpr (std::is_pointer_v<T>)
            Add(static_cast<const void*>(value));
        else
            Add(value);
    }

    std::uint64_t hash = 0xCBF29CE484222325ull;
};

// Whether a look's Fields() name every byte of it: a member left out of the list, or padding a new
// member would hide in, makes the sizes differ.
template <class Look>
constexpr bool FieldsCoverEveryByte() {
    using Fields = decltype(std::declval<const Look&>().Fields());
    auto bytes = []<class... Field>(std::type_identity<std::tuple<Field...>>) {
        return (std::size_t{0} + ... + sizeof(std::remove_cvref_t<Field>));
    };
    return bytes(std::type_identity<Fields>{}) == sizeof(Look);
}

// Everything the painting of one image reads, taken from the image and its placement once a frame. The
// painting reads this and nothing else of the image, and the partial redraw's digest is made of all of
// it: a property that changes the picture cannot be drawn without being compared.
struct ImageLook {
    // The picture of a picture sprite.
    SpriteImage* picture;
    // On screen; whole pixels for the shapes that land on them, so a move of a fraction of a pixel that
    // leaves every edge in place looks the same (a slowly bobbing balloon costs no redraw).
    SDL_FRect rect;
    // Corner radius in pixels, as the fill rounds it.
    float radius;
    // How much of the shape a fill method leaves (1 without one).
    float fill;
    SDL_Color color;
    std::uint16_t shape;
    std::uint16_t fillMethod;

    // Nothing when the image would draw nothing (clear, or filled to nothing). The rectangle is the
    // image's on screen.
    static std::optional<ImageLook> Of(const Image& image, const Placement& placement, float alpha,
                                       const SDL_FRect& rect);

    auto Fields() const {
        return std::tie(picture, rect.x, rect.y, rect.w, rect.h, radius, fill, color, shape, fillMethod);
    }
};
static_assert(FieldsCoverEveryByte<ImageLook>(), "ImageLook::Fields() must list every member");

// Everything the painting of one text reads: where its raster lands, in what colour and scale, and which
// raster it is (the values it was rasterized from, so a new raster in the same cache entry is a change).
struct TextLook {
    TextTexture* raster;
    SDL_FRect to;
    float scaleX;
    float scaleY;
    SDL_Color color;
    unsigned textVersion;
    unsigned generation;
    int pixelSize;
    int wrapPixels;
    int lineAlignment;
    int windowWidth;
    int windowHeight;
    int windowRow;
    int width;
    int height;
    int bold;

    static TextLook Of(TextTexture& raster, const SDL_FRect& to, Vector2 scale, SDL_Color color);

    auto Fields() const {
        return std::tie(raster, to.x, to.y, to.w, to.h, scaleX, scaleY, color, textVersion, generation,
                        pixelSize, wrapPixels, lineAlignment, windowWidth, windowHeight, windowRow, width,
                        height, bold);
    }
};
static_assert(FieldsCoverEveryByte<TextLook>(), "TextLook::Fields() must list every member");

// The conversions drawing and looks share.
class WidgetLook {
public:
    static Uint8 Channel(float value);
    static SDL_Color ToSdl(const Color& color, float alpha);
    static SDL_FRect ToScreen(const Placement& placement);
    // The whole pixels a rectangle covers, each edge rounded as the fills round it.
    static SDL_Rect PixelRect(const SDL_FRect& rect);
    static void Modulate(SDL_Texture* texture, SDL_Color color);
};

}  // namespace engine

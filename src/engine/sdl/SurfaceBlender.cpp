/*
 * Composites solid rectangles and tinted coverage masks on the CPU into surfaces of 32-bit pixels,
 * alpha in the top byte, then red, green and blue. Both entry points first cut their rectangle to
 * the clip and the target's bounds, so the pixel loops need no bounds checks. Fully opaque pixels
 * are stored directly and the rest go through Blend.
 */
#include "engine/sdl/SurfaceBlender.h"

#include <algorithm>
#include <cwchar>

namespace engine {

namespace {

inline Uint32 Blend(Uint32 dst, Uint32 r, Uint32 g, Uint32 b, Uint32 a) {
    Uint32 inv = 255 - a;
    Uint32 dr = (dst >> 16) & 0xFF;
    Uint32 dg = (dst >> 8) & 0xFF;
    Uint32 db = dst & 0xFF;
    Uint32 da = dst >> 24;
    // Straight alpha over: (src * a + dst * (255 - a)) / 255, rounded.
    auto mix = [&](Uint32 s, Uint32 d) {
        Uint32 v = s * a + d * inv + 128;
        // Adding v >> 8 divides by 255 without a division: s 200 over d 100 at a 128 gives v =
        // 38428, then 38578 >> 8 = 150.
        return (v + (v >> 8)) >> 8;
    };
    // An opaque destination stays opaque, since 255 * inv / 255 + a is 255.
    Uint32 oa = a + ((da * inv + 127) / 255);
    return (std::min<Uint32>(oa, 255) << 24) | (mix(r, dr) << 16) | (mix(g, dg) << 8) | mix(b, db);
}

bool Intersect(const SDL_Surface* target, const SDL_Rect& rect, const SDL_Rect& clip, SDL_Rect& out) {
    SDL_Rect bounds{0, 0, target->w, target->h};
    SDL_Rect clipped;
    return SDL_IntersectRect(&bounds, &clip, &clipped) && SDL_IntersectRect(&clipped, &rect, &out);
}

}  // namespace

void SurfaceBlender::Fill(SDL_Surface* target, const SDL_Rect& rect, const SDL_Rect& clip, SDL_Color color) {
    SDL_Rect area;
    if (color.a == 0 || !Intersect(target, rect, clip, area))
        return;
    const Uint32 opaque = 0xFF000000u | (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b;
    for (int y = area.y; y < area.y + area.h; ++y) {
        // The pitch counts bytes, so the row offset is applied to a Uint8 pointer before the cast
        // to pixels.
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch) + area.x;
        if (color.a == 255) {
            // wchar_t is 32 bits here, and the C library's wmemset is the fastest 32-bit fill at hand.
            static_assert(sizeof(wchar_t) == sizeof(Uint32));
            std::wmemset(reinterpret_cast<wchar_t*>(row), static_cast<wchar_t>(opaque),
                         static_cast<std::size_t>(area.w));
            continue;
        }
        for (int x = 0; x < area.w; ++x)
            row[x] = Blend(row[x], color.r, color.g, color.b, color.a);
    }
}

void SurfaceBlender::Mask(SDL_Surface* target, const SDL_Surface* mask, int x, int y, const SDL_Rect& clip,
                          SDL_Color color) {
    SDL_Rect area;
    if (color.a == 0 || !Intersect(target, {x, y, mask->w, mask->h}, clip, area))
        return;
    for (int ty = area.y; ty < area.y + area.h; ++ty) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + ty * target->pitch);
        // x and y may be negative; area lies inside the mask's rectangle, so ty - y and tx - x
        // stay within the mask.
        const auto* source =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(mask->pixels) + (ty - y) * mask->pitch);
        for (int tx = area.x; tx < area.x + area.w; ++tx) {
            Uint32 coverage = source[tx - x] >> 24;
            if (coverage == 0)
                continue;
            // Coverage scales the tint's alpha: 128 with alpha 128 gives 16511 / 255 = 64.
            Uint32 a = (coverage * color.a + 127) / 255;
            row[tx] = a == 255 ? (0xFF000000u | (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b)
                               : Blend(row[tx], color.r, color.g, color.b, a);
        }
    }
}

}  // namespace engine

/*
 * Draws fills and tinted masks in software, straight into the memory of 32-bit surfaces with alpha
 * in the top byte. The drawing methods first cut their area to the clip and the target through
 * Intersect, which keeps the row pointers inside the pixels. Mask and MaskScaled take only the
 * alpha of the mask as coverage and pass it to Cover, which picks the cheapest blend for the
 * pixel. FillAround is Fill with holes, for opaque colours. Nothing here locks a surface, so the
 * pixels must already be accessible.
 */
#include "engine/render/SurfaceBlender.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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
        // The shifts divide by 255 without a division: s 255 over d 0 at a 128 gives v = 32768,
        // then (32768 + 128) >> 8 = 128.
        Uint32 v = s * a + d * inv + 128;
        return (v + (v >> 8)) >> 8;
    };
    // Coverage adds up without passing 255: a 128 over da 128 gives 128 + 64 = 192.
    Uint32 oa = a + ((da * inv + 127) / 255);
    return (std::min<Uint32>(oa, 255) << 24) | (mix(r, dr) << 16) | (mix(g, dg) << 8) | mix(b, db);
}

// Over an opaque pixel: red and blue mixed in one multiply, green in another.
inline Uint32 BlendOpaque(Uint32 dst, Uint32 rb, Uint32 g, Uint32 a) {
    Uint32 inv = 255 - a;
    // Red and blue sit 16 bits apart. Each sum is at most 255 * 255 + 128 = 65153, below 65536, so
    // blue cannot carry into red and red stays within 32 bits.
    Uint32 outRb = ((rb * a + (dst & 0xFF00FFu) * inv + 0x800080u) >> 8) & 0xFF00FFu;
    Uint32 outG = ((g * a + (dst & 0x00FF00u) * inv + 0x008000u) >> 8) & 0x00FF00u;
    return 0xFF000000u | outRb | outG;
}

// Puts the colour at this coverage over one target pixel.
inline void Cover(Uint32& pixel, Uint32 coverage, SDL_Color color, Uint32 rb, Uint32 g, Uint32 solid) {
    Uint32 a = color.a == 255 ? coverage : (coverage * color.a + 127) / 255;
    // Full coverage needs its own case: BlendOpaque divides by 256, so a 255 channel at a 255
    // would come out as 254.
    if (a == 255)
        pixel = solid;
    else if ((pixel >> 24) == 255)
        pixel = BlendOpaque(pixel, rb, g, a);
    else
        pixel = Blend(pixel, color.r, color.g, color.b, a);
}

// A mask's coverage at (x, y); nothing outside it.
inline Uint32 CoverageAt(const SDL_Surface* mask, int x, int y) {
    // Reading zero past the border lets a scaled mask fade out at its edges.
    if (x < 0 || y < 0 || x >= mask->w || y >= mask->h)
        return 0;
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(mask->pixels) + y * mask->pitch)[x] >>
           24;
}

bool Intersect(const SDL_Surface* target, const SDL_Rect& rect, const SDL_Rect& clip, SDL_Rect& out) {
    SDL_Rect bounds{0, 0, target->w, target->h};
    SDL_Rect clipped;
    // False also when the overlap is empty; out is to be used only after true.
    return SDL_IntersectRect(&bounds, &clip, &clipped) && SDL_IntersectRect(&clipped, &rect, &out);
}

}  // namespace

void SurfaceBlender::Fill(SDL_Surface* target, const SDL_Rect& rect, const SDL_Rect& clip, SDL_Color color) {
    SDL_Rect area;
    if (color.a == 0 || !Intersect(target, rect, clip, area))
        return;
    const Uint32 opaque = 0xFF000000u | (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b;
    for (int y = area.y; y < area.y + area.h; ++y) {
        // The pointer already includes area.x, so x below counts from 0; the mask methods index
        // their rows with target columns instead.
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
    const Uint32 rb = (Uint32{color.r} << 16) | color.b;
    const Uint32 g = Uint32{color.g} << 8;
    const Uint32 solid = 0xFF000000u | rb | g;
    for (int ty = area.y; ty < area.y + area.h; ++ty) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + ty * target->pitch);
        const auto* source =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(mask->pixels) + (ty - y) * mask->pitch);
        for (int tx = area.x; tx < area.x + area.w; ++tx) {
            // Target column tx lies over mask column tx - x: a mask placed at x = -3 starts with
            // its column 3 at target column 0.
            Uint32 coverage = source[tx - x] >> 24;
            if (coverage != 0)
                Cover(row[tx], coverage, color, rb, g, solid);
        }
    }
}

void SurfaceBlender::MaskScaled(SDL_Surface* target, const SDL_Surface* mask, const SDL_FRect& to,
                                const SDL_Rect& clip, SDL_Color color) {
    // Written as !(w > 0) so that a NaN size is rejected as well.
    if (color.a == 0 || mask->w <= 0 || mask->h <= 0 || !(to.w > 0.0f) || !(to.h > 0.0f))
        return;
    // Rounded outwards to take in partly touched pixels: x 10.3 with width 5.2 reaches from 10 to
    // 16.
    SDL_Rect reach{static_cast<int>(std::floor(to.x)), static_cast<int>(std::floor(to.y)), 0, 0};
    reach.w = static_cast<int>(std::ceil(to.x + to.w)) - reach.x;
    reach.h = static_cast<int>(std::ceil(to.y + to.h)) - reach.y;
    SDL_Rect area;
    if (!Intersect(target, reach, clip, area))
        return;
    const Uint32 rb = (Uint32{color.r} << 16) | color.b;
    const Uint32 g = Uint32{color.g} << 8;
    const Uint32 solid = 0xFF000000u | rb | g;
    // Positions in the mask in 1/65536ths of a pixel, so the inner loop only adds.
    const auto stepX = static_cast<std::int64_t>(std::llround(static_cast<double>(mask->w) / to.w * 65536.0));
    const double stepY = static_cast<double>(mask->h) / to.h;
    // Measured from area.x, not to.x, so clipping does not shift the sampling. Half a pixel is
    // taken off because mask samples sit at pixel centres. A mask 4 wide drawn 8 wide at x 0
    // starts at 0.25 - 0.5 = -0.25, so x0 is -1 and wx is 192: a quarter from outside, three
    // quarters from column 0.
    const double firstX = (static_cast<double>(area.x) + 0.5 - to.x) * (static_cast<double>(mask->w) / to.w);
    const auto startX = static_cast<std::int64_t>(std::llround((firstX - 0.5) * 65536.0));
    for (int ty = area.y; ty < area.y + area.h; ++ty) {
        // The mask point under this pixel's centre, and its weights towards the next row and column in
        // 1/256ths.
        double sy = (static_cast<double>(ty) + 0.5 - to.y) * stepY - 0.5;
        int y0 = static_cast<int>(std::floor(sy));
        // Skips the row when both mask rows it would mix lie outside.
        if (y0 + 1 < 0 || y0 >= mask->h)
            continue;
        // Rounding can give 256, which is still valid: the upper row then weighs 0.
        auto wy = static_cast<Uint32>(std::lround((sy - static_cast<double>(y0)) * 256.0));
        const bool rowsInside = y0 >= 0 && y0 + 1 < mask->h;
        const auto* up =
            rowsInside
                ? reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(mask->pixels) + y0 * mask->pitch)
                : nullptr;
        const auto* down = rowsInside ? reinterpret_cast<const Uint32*>(
                                            static_cast<const Uint8*>(mask->pixels) + (y0 + 1) * mask->pitch)
                                      : nullptr;
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + ty * target->pitch);
        std::int64_t sx = startX;
        for (int tx = area.x; tx < area.x + area.w; ++tx, sx += stepX) {
            // The shift rounds down for negative positions too, which keeps wx a positive distance
            // from x0.
            int x0 = static_cast<int>(sx >> 16);
            auto wx = static_cast<Uint32>((sx >> 8) & 0xFF);
            Uint32 a00, a01, a10, a11;
            // With all four neighbours inside, they are read directly; CoverageAt with its bounds
            // checks is left to the border.
            if (rowsInside && x0 >= 0 && x0 + 1 < mask->w) {
                a00 = up[x0] >> 24;
                a01 = up[x0 + 1] >> 24;
                a10 = down[x0] >> 24;
                a11 = down[x0 + 1] >> 24;
            } else {
                a00 = CoverageAt(mask, x0, y0);
                a01 = CoverageAt(mask, x0 + 1, y0);
                a10 = CoverageAt(mask, x0, y0 + 1);
                a11 = CoverageAt(mask, x0 + 1, y0 + 1);
            }
            if ((a00 | a01 | a10 | a11) == 0)
                continue;
            Uint32 top = a00 * (256 - wx) + a01 * wx;
            Uint32 bottom = a10 * (256 - wx) + a11 * wx;
            // The weights total 256 * 256 = 65536, so four neighbours of 255 give 255 again; 32768
            // rounds to nearest.
            Uint32 coverage = (top * (256 - wy) + bottom * wy + 32768) >> 16;
            if (coverage != 0)
                Cover(row[tx], coverage, color, rb, g, solid);
        }
    }
}

void SurfaceBlender::FillAround(SDL_Surface* target, const SDL_Rect& rect, const SDL_Rect& clip,
                                SDL_Color color, const SDL_Rect* covered, int coveredCount) {
    // A translucent colour is painted under the covered rectangles too. An opaque one leaves their
    // pixels untouched, so the result equals Fill's only where something opaque is drawn over
    // them.
    if (color.a != 255 || coveredCount <= 0) {
        Fill(target, rect, clip, color);
        return;
    }
    SDL_Rect area;
    if (!Intersect(target, rect, clip, area))
        return;
    const Uint32 opaque = 0xFF000000u | (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b;
    constexpr int MAX_SPANS = 32;
    int starts[MAX_SPANS];
    int ends[MAX_SPANS];
    for (int y = area.y; y < area.y + area.h; ++y) {
        // The covered spans of this row, sorted by their start.
        int spans = 0;
        // Rectangles beyond 32 spans in a row are not left out; their part is filled like the
        // rest.
        for (int i = 0; i < coveredCount && spans < MAX_SPANS; ++i) {
            const SDL_Rect& c = covered[i];
            if (y < c.y || y >= c.y + c.h || c.w <= 0)
                continue;
            int at = spans++;
            // Insertion sort: later starts move up one place until the new span fits.
            while (at > 0 && starts[at - 1] > c.x) {
                starts[at] = starts[at - 1];
                ends[at] = ends[at - 1];
                --at;
            }
            starts[at] = c.x;
            ends[at] = c.x + c.w;
        }
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
        int x = area.x;
        const int end = area.x + area.w;
        // The extra round, i == spans, fills from the last span to the end of the row. For a row 0
        // to 100 with spans 10 to 30 and 20 to 50, it fills 0 to 10, nothing at the second span,
        // then 50 to 100.
        for (int i = 0; i <= spans && x < end; ++i) {
            int stop = i < spans ? std::clamp(starts[i], x, end) : end;
            if (stop > x)
                std::wmemset(reinterpret_cast<wchar_t*>(row + x), static_cast<wchar_t>(opaque),
                             static_cast<std::size_t>(stop - x));
            // The max keeps x from moving back when a span ends inside an earlier one: after 10 to
            // 60, a span 20 to 30 leaves x at 60.
            if (i < spans)
                x = std::max(x, std::min(ends[i], end));
        }
    }
}

}  // namespace engine

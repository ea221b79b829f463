#include "engine/render/SurfaceBlender.h"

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
        return (v + (v >> 8)) >> 8;
    };
    Uint32 oa = a + ((da * inv + 127) / 255);
    return (std::min<Uint32>(oa, 255) << 24) | (mix(r, dr) << 16) | (mix(g, dg) << 8) | mix(b, db);
}

// Over an opaque pixel: red and blue mixed in one multiply, green in another.
inline Uint32 BlendOpaque(Uint32 dst, Uint32 rb, Uint32 g, Uint32 a) {
    Uint32 inv = 255 - a;
    Uint32 outRb = ((rb * a + (dst & 0xFF00FFu) * inv + 0x800080u) >> 8) & 0xFF00FFu;
    Uint32 outG = ((g * a + (dst & 0x00FF00u) * inv + 0x008000u) >> 8) & 0x00FF00u;
    return 0xFF000000u | outRb | outG;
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
            Uint32 coverage = source[tx - x] >> 24;
            if (coverage == 0)
                continue;
            Uint32 a = color.a == 255 ? coverage : (coverage * color.a + 127) / 255;
            Uint32 dst = row[tx];
            if (a == 255)
                row[tx] = solid;
            else if ((dst >> 24) == 255)
                row[tx] = BlendOpaque(dst, rb, g, a);
            else
                row[tx] = Blend(dst, color.r, color.g, color.b, a);
        }
    }
}

void SurfaceBlender::FillAround(SDL_Surface* target, const SDL_Rect& rect, const SDL_Rect& clip,
                                SDL_Color color, const SDL_Rect* covered, int coveredCount) {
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
        for (int i = 0; i < coveredCount && spans < MAX_SPANS; ++i) {
            const SDL_Rect& c = covered[i];
            if (y < c.y || y >= c.y + c.h || c.w <= 0)
                continue;
            int at = spans++;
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
        for (int i = 0; i <= spans && x < end; ++i) {
            int stop = i < spans ? std::clamp(starts[i], x, end) : end;
            if (stop > x)
                std::wmemset(reinterpret_cast<wchar_t*>(row + x), static_cast<wchar_t>(opaque),
                             static_cast<std::size_t>(stop - x));
            if (i < spans)
                x = std::max(x, std::min(ends[i], end));
        }
    }
}

}  // namespace engine

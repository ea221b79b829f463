/*
 * Draws the filled shapes of the UI along one of two routes: through SDL's renderer, or straight
 * into a surface when a direct target is set. Rounded rectangles are split into plain rectangles,
 * which go through Pixels, and four corner masks cached by radius. Stars and radial sweeps are
 * built as triangle fans in a shared vertex buffer and go through SDL on both routes. Direct
 * writes bypass SDL's queue, so the queue is flushed before each of them.
 */
#include "engine/render/ShapeFills.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/SurfaceBlender.h"
#include "engine/render/WidgetLook.h"

namespace engine {

namespace {

constexpr int RADIAL_SEGMENTS = 64;
constexpr float STAR_INNER = 0.45f;

SDL_Vertex Vertex(float x, float y, SDL_Color color) {
    return {{x, y}, color, {0.0f, 0.0f}};
}

// A one-pixel fringe fading out beyond the edge a-b of a fan around (cx, cy), for a smooth rim.
void AddFringe(std::vector<SDL_Vertex>& vertices, float cx, float cy, SDL_FPoint a, SDL_FPoint b,
               SDL_Color color) {
    // Only the alpha changes, so the rim fades without shifting towards another colour.
    SDL_Color clear = color;
    clear.a = 0;
    auto out = [&](const SDL_FPoint& p) {
        float dx = p.x - cx;
        float dy = p.y - cy;
        // The floor avoids dividing by zero when a point coincides with the centre, as in an empty
        // rectangle.
        float length = std::max(0.001f, std::sqrt(dx * dx + dy * dy));
        return SDL_FPoint{p.x + dx / length, p.y + dy / length};
    };
    SDL_FPoint oa = out(a);
    SDL_FPoint ob = out(b);
    vertices.push_back(Vertex(a.x, a.y, color));
    vertices.push_back(Vertex(b.x, b.y, color));
    vertices.push_back(Vertex(ob.x, ob.y, clear));
    vertices.push_back(Vertex(a.x, a.y, color));
    vertices.push_back(Vertex(ob.x, ob.y, clear));
    vertices.push_back(Vertex(oa.x, oa.y, clear));
}

// A quarter disc centred on the surface's inner corner (corner 0 top-left, 1 top-right, 2 bottom-left,
// 3 bottom-right of the shape); each edge pixel's coverage is its alpha. One per corner, as flipping on the
// fly is slow in software.
SDL_Surface* MakeCorner(int radius, int corner) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, radius, radius, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr)
        return nullptr;
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const float r = static_cast<float>(radius);
    // The disc's centre lies on the surface corner that faces the middle of the shape: for corner
    // 0 that is the bottom-right, at (r, r).
    const float centreX = corner % 2 == 0 ? r : 0.0f;
    const float centreY = corner < 2 ? r : 0.0f;
    for (int y = 0; y < radius; ++y) {
        for (int x = 0; x < radius; ++x) {
            float dx = centreX - (static_cast<float>(x) + 0.5f);
            float dy = centreY - (static_cast<float>(y) + 0.5f);
            // Distance is measured from the pixel's centre, giving a ramp one pixel wide across
            // the rim. With radius 4 and corner 0, pixel (0, 0) is 4.95 away and gets 0, pixel (1,
            // 0) is 4.30 away and gets about 0.2, and pixel (2, 2) is 2.12 away and is clamped to
            // 1.
            float coverage = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            pixels[y * surface->pitch / 4 + x] =
                (static_cast<Uint32>(WidgetLook::Channel(coverage)) << 24) | 0x00FFFFFFu;
        }
    }
    return surface;
}

}  // namespace

ShapeFills::ShapeFills(SDL_Renderer* renderer) : renderer(renderer) {
    // Enough for the largest fan at an amount up to 1: a full ellipse has 64 slices of 9 vertices,
    // 576 in all.
    vertices.reserve(1024);
}

ShapeFills::~ShapeFills() {
    Release();
}

void ShapeFills::Release() {
    for (auto& [key, texture] : corners) {
        if (texture != nullptr)
            SDL_DestroyTexture(texture);
    }
    for (auto& [key, surface] : cornerSurfaces) {
        if (surface != nullptr)
            SDL_FreeSurface(surface);
    }
    // Emptying the maps makes a second Release, such as the destructor's, harmless, and lets
    // corners be built again on demand.
    corners.clear();
    cornerSurfaces.clear();
}

void ShapeFills::Rect(const SDL_FRect& rect, SDL_Color color, const SDL_Rect& clip) {
    // Whole pixels, so neighbouring pieces of one shape neither overlap nor leave seams.
    Pixels(WidgetLook::PixelRect(rect), color, clip);
}

void ShapeFills::Pixels(const SDL_Rect& pixels, SDL_Color color, const SDL_Rect& clip) {
    if (pixels.w <= 0 || pixels.h <= 0)
        return;
    if (direct != nullptr) {
        // Shapes still queued in SDL would otherwise be drawn later and land on top of this fill.
        SDL_RenderFlush(renderer);
        SurfaceBlender::Fill(direct, pixels, clip, color);
        return;
    }
    // The clip argument is read on the direct route only; here SDL applies the clip set on the
    // renderer. Opaque colours skip blending because the result would be the same.
    SDL_SetRenderDrawBlendMode(renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer, &pixels);
}

void ShapeFills::Around(const SDL_Rect& pixels, SDL_Color color, const SDL_Rect& clip,
                        const SDL_Rect* occluders, int occluderCount) {
    // There is no SDL route here, so a direct target must be set before the call.
    SDL_RenderFlush(renderer);
    SurfaceBlender::FillAround(direct, pixels, clip, color, occluders, occluderCount);
}

SDL_Surface* ShapeFills::CornerSurface(int radius, int corner) {
    // Corners run from 0 to 3, so radius and corner share one key without clashes: radius 5,
    // corner 2 gives 22. Colour is not part of it, as the masks are white.
    int key = radius * 4 + corner;
    if (auto it = cornerSurfaces.find(key); it != cornerSurfaces.end())
        return it->second;
    SDL_Surface* surface = MakeCorner(radius, corner);
    // A failed surface is stored as null too, so it is not attempted again until Release.
    cornerSurfaces.emplace(key, surface);
    return surface;
}

SDL_Texture* ShapeFills::Corner(int radius, int corner) {
    int key = radius * 4 + corner;
    if (auto it = corners.find(key); it != corners.end())
        return it->second;
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* surface = CornerSurface(radius, corner)) {
        texture = SDL_CreateTextureFromSurface(renderer, surface);
        if (texture != nullptr)
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    corners.emplace(key, texture);
    return texture;
}

void ShapeFills::Rounded(const SDL_FRect& rect, float radius, SDL_Color color, const SDL_Rect& clip) {
    // Both edges are rounded, rather than position and width, so shapes that share an edge still
    // meet. With x = 10.4 and w = 20.3 the edges are 10 and 31, so the width is 21.
    int x0 = static_cast<int>(std::lround(rect.x));
    int y0 = static_cast<int>(std::lround(rect.y));
    int x1 = static_cast<int>(std::lround(rect.x + rect.w));
    int y1 = static_cast<int>(std::lround(rect.y + rect.h));
    // Opposite corners may not overlap, so the radius stops at half the shorter side: 100 x 40
    // with radius 30 gives 20. The side pieces then have no height and Pixels skips them.
    int r = std::min({static_cast<int>(std::lround(radius)), (x1 - x0) / 2, (y1 - y0) / 2});
    if (r < 1 || CornerSurface(r, 0) == nullptr) {
        Rect(rect, color, clip);
        return;
    }
    // The three pieces and four corners tile the shape without overlap; a translucent colour would
    // show darker or denser wherever two of them met.
    const SDL_Rect middle[3] = {{x0 + r, y0, x1 - x0 - 2 * r, y1 - y0},
                                {x0, y0 + r, r, y1 - y0 - 2 * r},
                                {x1 - r, y0 + r, r, y1 - y0 - 2 * r}};
    for (const SDL_Rect& piece : middle)
        Pixels(piece, color, clip);
    const SDL_Rect at[4] = {{x0, y0, r, r}, {x1 - r, y0, r, r}, {x0, y1 - r, r, r}, {x1 - r, y1 - r, r, r}};
    for (int i = 0; i < 4; ++i) {
        if (direct != nullptr) {
            if (SDL_Surface* mask = CornerSurface(r, i)) {
                SDL_RenderFlush(renderer);
                SurfaceBlender::Mask(direct, mask, at[i].x, at[i].y, clip, color);
            }
            continue;
        }
        if (SDL_Texture* corner = Corner(r, i)) {
            // The cached texture is shared by every colour, so the colour has to be set again
            // before each copy.
            WidgetLook::Modulate(corner, color);
            SDL_RenderCopy(renderer, corner, nullptr, &at[i]);
        }
    }
}

void ShapeFills::Star(const SDL_FRect& rect, SDL_Color color) {
    // Sized so the five points touch the rectangle's edges.
    const float pi = std::numbers::pi_v<float>;
    // Outer points sit 72 degrees apart starting at the top. The widest pair spans 2 cos 18°
    // radii, and the lowest pair lies cos 36° radii below the centre. A 100 x 100 rectangle gives
    // radii of about 52.6 and 55.3, which puts the centre a little below the middle.
    float radiusX = rect.w / (2.0f * std::cos(pi / 10.0f));
    float radiusY = rect.h / (1.0f + std::cos(pi / 5.0f));
    float cx = rect.x + rect.w * 0.5f;
    float cy = rect.y + radiusY;
    vertices.clear();
    SDL_FPoint points[10];
    for (int i = 0; i < 10; ++i) {
        float angle = static_cast<float>(i) * pi / 5.0f;
        // Even points are the tips and odd ones the notches between them, 36 degrees apart.
        float k = i % 2 == 0 ? 1.0f : STAR_INNER;
        points[i] = {cx + radiusX * k * std::sin(angle), cy - radiusY * k * std::cos(angle)};
    }
    for (int i = 0; i < 10; ++i) {
        const SDL_FPoint& a = points[i];
        const SDL_FPoint& b = points[(i + 1) % 10];
        vertices.push_back(Vertex(cx, cy, color));
        vertices.push_back(Vertex(a.x, a.y, color));
        vertices.push_back(Vertex(b.x, b.y, color));
        AddFringe(vertices, cx, cy, a, b, color);
    }
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void ShapeFills::Radial(const SDL_FRect& rect, bool ellipse, float amount, SDL_Color color) {
    const float pi = std::numbers::pi_v<float>;
    float cx = rect.x + rect.w * 0.5f;
    float cy = rect.y + rect.h * 0.5f;
    float rx = rect.w * 0.5f;
    float ry = rect.h * 0.5f;
    // Clockwise from twelve o'clock on screen.
    auto edge = [&](float angle) {
        float sx = std::sin(angle);
        float sy = -std::cos(angle);
        if (ellipse)
            return SDL_FPoint{cx + rx * sx, cy + ry * sy};
        // Follows the ray to whichever side it meets first; 1e9 stands for a side it runs parallel
        // to. With half-sizes 50 and 30 at 45 degrees, the distances are 70.7 and 42.4, so the
        // point is 30 right and 30 up.
        float t = std::min(std::fabs(sx) > 1e-6f ? rx / std::fabs(sx) : 1e9f,
                           std::fabs(sy) > 1e-6f ? ry / std::fabs(sy) : 1e9f);
        return SDL_FPoint{cx + t * sx, cy + t * sy};
    };
    float end = 2.0f * pi * amount;
    // Slices scale with the swept part of the turn: 0.3 needs 20 of the 64.
    int segments = std::max(2, static_cast<int>(std::ceil(RADIAL_SEGMENTS * amount)));
    // A rectangle's corners must be vertices, or the sweep would cut them off.
    float cornerAngle = std::atan2(rx, ry);
    const float cornerAngles[4] = {cornerAngle, pi - cornerAngle, pi + cornerAngle, 2.0f * pi - cornerAngle};
    vertices.clear();
    float previous = 0.0f;
    int nextCorner = 0;
    for (int i = 1; i <= segments; ++i) {
        float angle = end * static_cast<float>(i) / static_cast<float>(segments);
        // Splits a slice at a corner inside it. With half-sizes 50 and 30 the first corner is near
        // 59 degrees, so at amount 0.25 the slice from 56.25 to 61.875 becomes two triangles.
        while (!ellipse && nextCorner < 4 && cornerAngles[nextCorner] < angle) {
            float corner = cornerAngles[nextCorner++];
            if (corner <= previous)
                continue;
            SDL_FPoint a = edge(previous);
            SDL_FPoint b = edge(corner);
            vertices.push_back(Vertex(cx, cy, color));
            vertices.push_back(Vertex(a.x, a.y, color));
            vertices.push_back(Vertex(b.x, b.y, color));
            previous = corner;
        }
        SDL_FPoint a = edge(previous);
        SDL_FPoint b = edge(angle);
        vertices.push_back(Vertex(cx, cy, color));
        vertices.push_back(Vertex(a.x, a.y, color));
        vertices.push_back(Vertex(b.x, b.y, color));
        // A rectangle's outer edges are straight and parallel to the axes, so only the ellipse
        // gets the soft rim.
        if (ellipse)
            AddFringe(vertices, cx, cy, a, b, color);
        previous = angle;
    }
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

}  // namespace engine

/*
 * Builds the logo as one box holding the tile, its stroke and the name, so a caller can handle
 * them together through the returned object. None of its images and texts takes raycasts.
 */
#include "scene/Logo.h"

#include "engine/ui/Sprite.h"
#include "scene/kit/Kit.h"

engine::GameObject& Logo::Build(engine::GameObject& parent) {
    constexpr float Tile = 360.0f;
    engine::GameObject& logo = Kit::Box(parent, "Logo", 0.0f, TOP, WIDTH, HEIGHT);
    // Centred horizontally whatever the parent's width.
    engine::RectTransform& rect = logo.GetRectTransform();
    // Replaces the placing done by Kit::Box: anchor and pivot are both at the top middle, and y
    // points up, so -TOP moves the logo down.
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetAnchoredPosition({0.0f, -TOP});

    engine::GameObject& tile = Kit::Card(logo, "Tile", (WIDTH - Tile) / 2.0f, 0.0f, Tile, Tile);
    tile.GetComponent<engine::Image>()->SetRaycastTarget(false);
    engine::Text& symbol = Kit::Label(tile, "あ", 220, Palette::INK, engine::TextAnchor::MiddleCenter);
    symbol.SetFontStyle(engine::FontStyle::Bold);
    symbol.SetRaycastTarget(false);
    engine::GameObject& stroke = Kit::Box(tile, "Stroke", 80.0f, 318.0f, 200.0f, 16.0f);
    Kit::Paint(stroke, engine::Sprite::RoundedRectangle(8.0f), Palette::ACCENT).SetRaycastTarget(false);

    // Starts at 360 + 40 = 400 and ends at 600, inside HEIGHT.
    engine::GameObject& name = Kit::Box(logo, "Name", 0.0f, Tile + 40.0f, WIDTH, 200.0f);
    engine::Text& title =
        Kit::Label(name, "Sorabi", 120, Palette::TEXT_ON_BACKGROUND, engine::TextAnchor::MiddleCenter);
    title.SetFontStyle(engine::FontStyle::Bold);
    title.SetRaycastTarget(false);
    return logo;
}

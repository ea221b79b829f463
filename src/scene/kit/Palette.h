#pragma once

#include <cstdint>

#include "engine/ui/Color.h"

// The game's colours and corner radius. Screens use these names, never their own hex values, so the look
// stays one.
class Palette {
public:
    // Deep indigo: every screen's background and the bars around it when the window is not 9:16.
    static constexpr std::uint32_t BACKGROUND_RGB = 0x1F2544;
    static constexpr engine::Color BACKGROUND = engine::Color::FromHex(BACKGROUND_RGB);
    // Cream cards, with a darker cream for tiles on them and the other rows of a list.
    static constexpr engine::Color CARD = engine::Color::FromHex(0xFFF3DC);
    static constexpr engine::Color CELL = engine::Color::FromHex(0xF4E2BF);
    static constexpr engine::Color CELL_ALTERNATE = engine::Color::FromHex(0xFBEBCF);
    // Text on cards; text on the background is white.
    static constexpr engine::Color INK = engine::Color::FromHex(0x2B2D42);
    static constexpr engine::Color TEXT_ON_BACKGROUND = engine::Color::White();
    // Vermilion: primary buttons, slider fills, what the eye should go to first.
    static constexpr engine::Color ACCENT = engine::Color::FromHex(0xE4572E);
    // Stars.
    static constexpr engine::Color GOLD = engine::Color::FromHex(0xF5C242);
    // Right and wrong answers.
    static constexpr engine::Color RIGHT = engine::Color::FromHex(0x4CAF50);
    static constexpr engine::Color WRONG = engine::Color::FromHex(0xD64545);
    // The empty part of sliders, bars and check boxes.
    static constexpr engine::Color TRACK = engine::Color::FromHex(0xD9C9A8);
    // What a button looks like while a finger is on it.
    static constexpr engine::Color PRESSED_TINT{0.78f, 0.78f, 0.78f, 1.0f};

    // Corner radius of cards and buttons, in canvas units.
    static constexpr float RADIUS = 28.0f;
};

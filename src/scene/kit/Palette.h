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
    // Lighter indigo: buttons and tiles that sit on the background.
    static constexpr engine::Color BACKGROUND_LIGHT = engine::Color::FromHex(0x2E3766);
    // What cannot be used yet (a locked stage, a switch that is off limits), and its muted text.
    static constexpr engine::Color LOCKED = engine::Color::FromHex(0x8A8FA8);
    static constexpr engine::Color MUTED = engine::Color::FromHex(0xB9BDD3);
    // Cream cards, with a darker cream for tiles on them and the other rows of a list.
    static constexpr engine::Color CARD = engine::Color::FromHex(0xFFF3DC);
    static constexpr engine::Color CELL = engine::Color::FromHex(0xF4E2BF);
    static constexpr engine::Color CELL_ALTERNATE = engine::Color::FromHex(0xFBEBCF);
    // Text on cards; text on the background is white.
    static constexpr engine::Color INK = engine::Color::FromHex(0x2B2D42);
    static constexpr engine::Color TEXT_ON_BACKGROUND = engine::Color::White();
    // Vermilion: primary buttons, slider fills, what the eye should go to first. Deep enough that white on it
    // and it on the cream cards both read at 4.5:1.
    static constexpr engine::Color ACCENT = engine::Color::FromHex(0xC44420);
    // Stars on the background; on the cream cards a deeper gold and a brown outline of a star not earned,
    // so both stand out from the cream at 3:1.
    static constexpr engine::Color GOLD = engine::Color::FromHex(0xF5C242);
    static constexpr engine::Color GOLD_ON_CARD = engine::Color::FromHex(0xA0680A);
    static constexpr engine::Color STAR_EMPTY_ON_CARD = engine::Color::FromHex(0x8F7F62);
    // A star not earned, on the background.
    static constexpr engine::Color STAR_EMPTY = engine::Color::FromHex(0x737CB0);
    // Small print on the cream cards.
    static constexpr engine::Color INK_MUTED = engine::Color::FromHex(0x666B84);
    // Right and wrong answers: fills of buttons and bars.
    static constexpr engine::Color RIGHT = engine::Color::FromHex(0x4CAF50);
    static constexpr engine::Color WRONG = engine::Color::FromHex(0xD64545);
    // Right and wrong answers as text on the cream cards. The fills above are too light to be read there
    // (2.5:1 and 4:1); these deeper ones read at 4.7:1 and 5.1:1.
    static constexpr engine::Color RIGHT_ON_CARD = engine::Color::FromHex(0x2E7D32);
    static constexpr engine::Color WRONG_ON_CARD = engine::Color::FromHex(0xC62828);
    // A wrong pick under ink letters (the practice options): lighter than WRONG, so the ink reads at 4.7:1.
    static constexpr engine::Color WRONG_PICK = engine::Color::FromHex(0xF07070);
    // Letters on the play screen's letter boxes, whose wrong tap turns them pure red: deeper than INK, so
    // they read there at 4.8:1, and on white and green far above.
    static constexpr engine::Color INK_ON_LETTER_BOX = engine::Color::FromHex(0x0E0F1A);
    // A wrong pick or a warning on the background: a pale red that reads there.
    static constexpr engine::Color WRONG_ON_BACKGROUND = engine::Color::FromHex(0xFFB3A7);
    // The empty part of sliders, bars and check boxes.
    static constexpr engine::Color TRACK = engine::Color::FromHex(0xD9C9A8);
    // What a button looks like while a finger is on it.
    static constexpr engine::Color PRESSED_TINT{0.78f, 0.78f, 0.78f, 1.0f};

    // Corner radius of cards and buttons, in canvas units.
    static constexpr float RADIUS = 28.0f;
};

/*
 * Gathers named compile-time colours, so a screen picks a shade by its role.
 */
#pragma once

#include "engine/ui/Color.h"

// The colours the screens share.
struct ScreenColors {
    static constexpr engine::Color Background = engine::Color::FromHex(0x1F2544);
    static constexpr engine::Color BackgroundLight = engine::Color::FromHex(0x2E3766);
    static constexpr engine::Color Card = engine::Color::FromHex(0xFFF3DC);
    static constexpr engine::Color CardShade = engine::Color::FromHex(0xF4E2BF);
    static constexpr engine::Color Ink = engine::Color::FromHex(0x2B2D42);
    // The selected statistics tab uses a darker shade of its own, 0xA63A1E, so that the white
    // symbol on it stays readable.
    static constexpr engine::Color Accent = engine::Color::FromHex(0xC44420);
    static constexpr engine::Color Locked = engine::Color::FromHex(0x8A8FA8);
    static constexpr engine::Color Muted = engine::Color::FromHex(0xB9BDD3);
};

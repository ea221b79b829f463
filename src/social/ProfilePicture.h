#pragma once

#include <cstdint>
#include <vector>

// A player's picture as the platform hands it over: RGBA pixels, rows from the top.
struct ProfilePicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The whole picture as a sprite: its rectangle and a pivot at the lower-left corner.
struct ProfilePictureSprite {
    const ProfilePicture* picture = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float pivotX = 0.0f;
    float pivotY = 0.0f;
};

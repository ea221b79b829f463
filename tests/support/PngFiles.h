#pragma once

#include <SDL.h>

#include <filesystem>

namespace sorabi::test {

// A PNG file as an ARGB8888 surface (the caller frees it), or nullptr; read as the game reads pictures.
SDL_Surface* LoadPng(const std::filesystem::path& file);
// Writes the surface as PNG as the game writes screenshots; false when it could not.
bool SavePng(const SDL_Surface* surface, const std::filesystem::path& file);

}  // namespace sorabi::test

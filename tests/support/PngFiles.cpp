/*
 * Hands PNG loading and saving to the engine's reader and writer and drops their error text, so
 * callers learn only whether it worked.
 */
#include "support/PngFiles.h"

#include <string>

#include "engine/render/PngReader.h"
#include "engine/render/PngWriter.h"

namespace sorabi::test {

SDL_Surface* LoadPng(const std::filesystem::path& file) {
    std::string error;
    return engine::PngReader::Read(file, error);
}

bool SavePng(const SDL_Surface* surface, const std::filesystem::path& file) {
    std::string error;
    return engine::PngWriter::Write(surface, file, error);
}

}  // namespace sorabi::test

/*
 * Runs programs through the shell for their status and output, and reads single pixels from the
 * pictures they leave behind.
 */
#include "support/ProgramRun.h"

#include <sys/wait.h>

#include <SDL.h>
#include "support/PngFiles.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace sorabi::test {

ProgramRun RunShell(const std::string& command, const std::filesystem::path& scratch) {
    std::filesystem::path out = scratch / "output.txt";
    // The redirections bind to the last command of a list, so "a; b" would capture only b.
    std::string line = command + " > '" + out.string() + "' 2>&1 < /dev/null";
    int raw = std::system(line.c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
}

std::uint32_t PixelAt(const std::filesystem::path& file, int x, int y) {
    SDL_Surface* loaded = sorabi::test::LoadPng(file);
    if (loaded == nullptr)
        return 0xFFFFFFFFu;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    std::uint32_t pixel = 0xFFFFFFFFu;
    // Rows may be padded, so the row step comes from pitch, not width. Masking off alpha keeps a
    // real white pixel, 0xFFFFFF, distinct from the failure value.
    if (surface != nullptr && x >= 0 && y >= 0 && x < surface->w && y < surface->h)
        pixel = static_cast<const std::uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0xFFFFFFu;
    SDL_FreeSurface(surface);
    return pixel;
}

}  // namespace sorabi::test

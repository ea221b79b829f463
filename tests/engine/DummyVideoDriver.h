#pragma once

#include <SDL.h>

#include <string>

namespace sorabi::test {

// SDL on its dummy video driver for as long as this lives: a real window and software renderer without a
// screen. The driver asked for before comes back afterwards.
class DummyVideoDriver {
public:
    DummyVideoDriver() {
        const char* current = SDL_getenv("SDL_VIDEODRIVER");
        previous = current != nullptr ? current : "";
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    ~DummyVideoDriver() { SDL_setenv("SDL_VIDEODRIVER", previous.c_str(), 1); }
    DummyVideoDriver(const DummyVideoDriver&) = delete;
    DummyVideoDriver& operator=(const DummyVideoDriver&) = delete;

private:
    std::string previous;
};

}  // namespace sorabi::test

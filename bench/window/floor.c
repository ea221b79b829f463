// The floor the game's start is measured against: the least an SDL2 program does to show a 540 x 960
// window on the software path the game takes without a GPU (the window's own surface in plain memory),
// filled with the game's background, a card and a button, so it shows content of three colours, then
// presented. It then waits for events, as a still game does, until it is closed or sent SIGTERM.
//
//   cc -O2 floor.c $(pkg-config --cflags --libs sdl2) -o floor
#include <SDL.h>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        SDL_Log("floor: %s", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == NULL) {
        SDL_Log("floor: %s", SDL_GetError());
        return 1;
    }
    int running = 1;
    while (running) {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (surface == NULL)
            return 1;
        SDL_Rect card = {surface->w / 8, surface->h / 4, surface->w * 3 / 4, surface->h / 3};
        SDL_Rect button = {surface->w / 4, surface->h * 2 / 3, surface->w / 2, surface->h / 12};
        SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, 0x1F, 0x25, 0x44));
        SDL_FillRect(surface, &card, SDL_MapRGB(surface->format, 0xFF, 0xF3, 0xDC));
        SDL_FillRect(surface, &button, SDL_MapRGB(surface->format, 0xE4, 0x57, 0x2E));
        SDL_UpdateWindowSurface(window);
        SDL_Event event;
        // Sleeps until something happens; a redraw only when the window was uncovered or resized.
        for (int redraw = 0; running && !redraw && SDL_WaitEvent(&event);) {
            if (event.type == SDL_QUIT)
                running = 0;
            else if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                                        event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
                redraw = 1;
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

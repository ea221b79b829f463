// Starts a program and prints the milliseconds from its start to the first pixel it changes on the X
// screen, and to the first content (the changed pixels in at least three colours: more than a window's
// plain background painted by the server when it maps), then stops it. The screen is sampled on a grid
// of rows, so any window anywhere is seen.
//
//   first_pixels [--colour RRGGBB] TIMEOUT_MS PROGRAM [ARGS...]   prints "CHANGE_MS CONTENT_MS [COLOUR_MS]"
//
// With --colour it goes on until that colour covers at least COLOUR_SAMPLES of the sampled pixels (a
// screen of the program's that the colour marks: the game's menu is the first to show its gold).
#define _DEFAULT_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { ROW_STEP = 40, MAX_ROWS = 256, COLOUR_SAMPLES = 20 };

static double Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

static int Sample(Display* display, Window root, int width, int rows, unsigned long* out) {
    for (int r = 0; r < rows; ++r) {
        XImage* image = XGetImage(display, root, 0, r * ROW_STEP, (unsigned)width, 1, AllPlanes, ZPixmap);
        if (image == NULL)
            return 0;
        for (int x = 0; x < width; x += 4)
            out[r * (width / 4 + 1) + x / 4] = XGetPixel(image, x, 0) & 0xFFFFFF;
        XDestroyImage(image);
    }
    return 1;
}

int main(int argc, char** argv) {
    long wanted = -1;
    if (argc > 2 && strcmp(argv[1], "--colour") == 0) {
        wanted = strtol(argv[2], NULL, 16);
        argv += 2;
        argc -= 2;
    }
    if (argc < 3) {
        fprintf(stderr, "usage: first_pixels [--colour RRGGBB] TIMEOUT_MS PROGRAM [ARGS...]\n");
        return 2;
    }
    double timeout = atof(argv[1]);
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "first_pixels: cannot open the display\n");
        return 2;
    }
    Window root = DefaultRootWindow(display);
    int width = DisplayWidth(display, DefaultScreen(display));
    int height = DisplayHeight(display, DefaultScreen(display));
    int rows = height / ROW_STEP;
    if (rows > MAX_ROWS)
        rows = MAX_ROWS;
    size_t count = (size_t)rows * (size_t)(width / 4 + 1);
    unsigned long* before = calloc(count, sizeof *before);
    unsigned long* now = calloc(count, sizeof *now);
    if (before == NULL || now == NULL || !Sample(display, root, width, rows, before))
        return 2;
    double start = Now();
    pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        perror("first_pixels: exec");
        _exit(127);
    }
    int status = 1;
    double changed = -1.0;
    double content = -1.0;
    while (Now() - start < timeout) {
        if (Sample(display, root, width, rows, now)) {
            unsigned long colours[3];
            int distinct = 0;
            int marked = 0;
            for (size_t i = 0; i < count && wanted >= 0; ++i)
                marked += now[i] == (unsigned long)wanted;
            for (size_t i = 0; i < count && distinct < 3; ++i) {
                if (now[i] == before[i])
                    continue;
                int seen = 0;
                for (int c = 0; c < distinct; ++c)
                    seen |= colours[c] == now[i];
                if (!seen)
                    colours[distinct++] = now[i];
            }
            if (distinct > 0 && changed < 0.0)
                changed = Now() - start;
            if (distinct >= 3 && content < 0.0)
                content = Now() - start;
            if (content >= 0.0 && wanted < 0) {
                printf("%.1f %.1f\n", changed, content);
                status = 0;
                break;
            }
            if (content >= 0.0 && marked >= COLOUR_SAMPLES) {
                printf("%.1f %.1f %.1f\n", changed, content, Now() - start);
                status = 0;
                break;
            }
        }
        if (waitpid(child, NULL, WNOHANG) == child) {
            fprintf(stderr, "first_pixels: %s ended before drawing\n", argv[2]);
            return 1;
        }
        struct timespec pause = {0, 1000000};
        nanosleep(&pause, NULL);
    }
    if (status != 0)
        fprintf(stderr, "first_pixels: nothing drawn within %.0f ms\n", timeout);
    kill(child, SIGTERM);
    waitpid(child, NULL, 0);
    // Let the window leave the screen before the next run samples it.
    usleep(300000);
    return status;
}

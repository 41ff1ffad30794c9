/* Loaded with LD_PRELOAD into the real program by bench/window_figures.sh;
 * the program itself is unchanged. It logs to the file named by
 * SID_FRAME_LOG:
 *   "first REALTIME_NS"  when the first frame has been presented (and the
 *                        process ends there when SID_PROBE_EXIT_AFTER_FIRST_FRAME
 *                        is set);
 *   "key NS"             for each key press: from the moment SDL hands the
 *                        program the key event to the moment the next frame
 *                        has been handed to the display (CLOCK_MONOTONIC):
 *                        SDL_UpdateWindowSurface(Rects), which the window
 *                        uses, or SDL_RenderPresent, returns.
 * SDL itself is opened by the program's window module, privately: the real
 * functions are looked up in the already loaded libSDL2. */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static long long key_arrival_ns = -1;
static int frames = 0;

static long long now_ns(clockid_t clock) {
    struct timespec t;
    clock_gettime(clock, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static void* real(const char* name) {
    void* f = dlsym(RTLD_NEXT, name);
    if (f) return f;
    void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    return sdl ? dlsym(sdl, name) : NULL;
}

static void log_line(const char* what, long long value) {
    static int fd = -2;
    if (fd == -2) {
        const char* path = getenv("SID_FRAME_LOG");
        fd = path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }
    if (fd < 0) return;
    char line[64];
    int length = snprintf(line, sizeof line, "%s %lld\n", what, value);
    if (write(fd, line, (size_t)length) != length) return;
}

static void note_event(int got, const SDL_Event* event) {
    if (got > 0 && event && event->type == SDL_KEYDOWN && key_arrival_ns < 0)
        key_arrival_ns = now_ns(CLOCK_MONOTONIC);
}

int SDL_PollEvent(SDL_Event* event) {
    static int (*f)(SDL_Event*) = NULL;
    if (!f) f = (int (*)(SDL_Event*))real("SDL_PollEvent");
    int got = f(event);
    note_event(got, event);
    return got;
}

int SDL_WaitEvent(SDL_Event* event) {
    static int (*f)(SDL_Event*) = NULL;
    if (!f) f = (int (*)(SDL_Event*))real("SDL_WaitEvent");
    int got = f(event);
    note_event(got, event);
    return got;
}

int SDL_WaitEventTimeout(SDL_Event* event, int timeout_ms) {
    static int (*f)(SDL_Event*, int) = NULL;
    if (!f) f = (int (*)(SDL_Event*, int))real("SDL_WaitEventTimeout");
    int got = f(event, timeout_ms);
    note_event(got, event);
    return got;
}

// A frame has reached the display: the window's surface (or a renderer) has
// been handed to it.
static void frame_presented(void) {
    long long done_ns = now_ns(CLOCK_MONOTONIC);
    if (frames++ == 0) {
        log_line("first", now_ns(CLOCK_REALTIME));
        if (getenv("SID_PROBE_EXIT_AFTER_FIRST_FRAME")) _exit(0);
    }
    if (key_arrival_ns >= 0) {
        log_line("key", done_ns - key_arrival_ns);
        key_arrival_ns = -1;
    }
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    static int (*f)(SDL_Window*) = NULL;
    if (!f) f = (int (*)(SDL_Window*))real("SDL_UpdateWindowSurface");
    int status = f(window);
    frame_presented();
    return status;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static int (*f)(SDL_Window*, const SDL_Rect*, int) = NULL;
    if (!f) f = (int (*)(SDL_Window*, const SDL_Rect*, int))real("SDL_UpdateWindowSurfaceRects");
    int status = f(window, rects, count);
    frame_presented();
    return status;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*f)(SDL_Renderer*) = NULL;
    if (!f) f = (void (*)(SDL_Renderer*))real("SDL_RenderPresent");
    f(renderer);
    frame_presented();
}

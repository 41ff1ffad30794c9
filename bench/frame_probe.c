/* Loaded with LD_PRELOAD into the real program by bench/window_figures.sh:
 * appends the time of every presented frame (CLOCK_REALTIME, nanoseconds)
 * to the file named by SID_FRAME_LOG, then presents as usual. The program
 * itself is unchanged. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct SDL_Renderer SDL_Renderer;

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*real_present)(SDL_Renderer*) = NULL;
    if (!real_present) real_present = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real_present(renderer);
    const char* path = getenv("SID_FRAME_LOG");
    if (!path) return;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    FILE* log = fopen(path, "a");
    if (!log) return;
    fprintf(log, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    fclose(log);
}

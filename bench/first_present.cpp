// Loaded into a program by startup.sh (LD_PRELOAD): writes the wall-clock time of its first
// SDL_RenderPresent, in nanoseconds, to the file FIRST_PRESENT_FILE names, then presents as SDL
// does. So a start is timed to its first frame shown, not to the end of its teardown.

#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static bool written = false;
    real(renderer);
    if (!written) {
        written = true;
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        if (const char* path = std::getenv("FIRST_PRESENT_FILE")) {
            if (FILE* out = std::fopen(path, "w")) {
                std::fprintf(out, "%lld\n",
                             static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fclose(out);
            }
        }
    }
}

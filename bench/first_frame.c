/* Preloaded into the game by launch.sh: at the first presented frame it prints the time since
   the process began (from the clock that launch.sh also reads) and ends the process. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

void SDL_RenderPresent(void* renderer) {
  static void (*real)(void*) = NULL;
  if (!real) {
    real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  }
  real(renderer);
  struct timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  fprintf(stderr, "first frame at %.6f\n", (double)t.tv_sec + (double)t.tv_nsec * 1e-9);
  _exit(0);
}

/* Preloaded into the game by window_route.py: the game's own clock seen from outside, and a gate
   that holds the game at a given tick until the input due then has been sent.

   It counts the physics steps (one a tick while a run is on) and writes one line for each event
   to the file named by TICK_GATE_LOG, with the time on the monotonic clock in seconds:
     audio T              the sound device was opened (the disk driver's file starts here)
     step T               the first physics step (the loading card is over, the title begins)
     present T STEPS HELD a frame was shown; HELD is the time the gates have held the game
     play T STEPS NAME    a sound was started on a channel
     late TICK            the input of that tick reached the game a tick or more late
   The steps of the run are counted from the one in which the start box's boom is played, the
   route's first tick. When that count reaches the next gate, the number is written to the pipe
   TICK_GATE_OUT and the game waits until the next gate's number (or -1 for none) comes back on
   TICK_GATE_IN; meanwhile the driver sends the input of that tick, which the game polls at its
   next frame, before the next tick, as playtest hands a script's input to the next tick. The
   game's loop reads its time from SDL_GetPerformanceCounter, which leaves the held time out, so
   that holding the game changes neither its pacing nor its clock. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#define MOST_SOUNDS 64

static FILE* logFile;
static long steps;
static long boomStep = -1;
static long nextGate;
static int gateOut = -1, gateIn = -1;
static long releasedAt = -1; /* the steps at the last gate, until the next frame is shown */
static double heldSeconds;
static struct {
  void* chunk;
  char name[64];
} sounds[MOST_SOUNDS];
static int soundCount;

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

static FILE* out(void) {
  if (!logFile) {
    const char* name = getenv("TICK_GATE_LOG");
    logFile = fopen(name ? name : "/dev/null", "w");
  }
  return logFile;
}

static void* real(const char* name) {
  void* f = dlsym(RTLD_NEXT, name);
  if (!f) {
    fprintf(stderr, "tick_gate: no %s\n", name);
    _exit(1);
  }
  return f;
}

static long readGate(void) {
  char line[32];
  size_t n = 0;
  while (n + 1 < sizeof line && read(gateIn, line + n, 1) == 1 && line[n] != '\n') ++n;
  line[n] = '\0';
  return n ? strtol(line, NULL, 10) : -1;
}

/* Tells the driver that the run is at tick `at`, and waits for the next gate. */
static void gate(long at) {
  if (gateOut < 0) {
    const char* o = getenv("TICK_GATE_OUT");
    const char* i = getenv("TICK_GATE_IN");
    if (!o || !i) return;
    gateOut = open(o, O_WRONLY);
    gateIn = open(i, O_RDONLY);
    if (gateOut < 0 || gateIn < 0) return;
  }
  fflush(out());
  const double start = now();
  dprintf(gateOut, "%ld\n", at);
  nextGate = readGate();
  heldSeconds += now() - start;
  releasedAt = steps;
}

uint64_t SDL_GetPerformanceCounter(void) {
  static uint64_t (*counter)(void), (*frequency)(void);
  if (!counter) {
    counter = (uint64_t (*)(void))real("SDL_GetPerformanceCounter");
    frequency = (uint64_t (*)(void))real("SDL_GetPerformanceFrequency");
  }
  return counter() - (uint64_t)(heldSeconds * (double)frequency());
}

/* b2World::Step(float, int, int) */
void _ZN7b2World4StepEfii(void* world, float dt, int velocityIterations, int positionIterations) {
  static void (*step)(void*, float, int, int);
  if (!step) step = (void (*)(void*, float, int, int))real("_ZN7b2World4StepEfii");
  step(world, dt, velocityIterations, positionIterations);
  if (++steps == 1) fprintf(out(), "step %.6f\n", now());
  if (boomStep >= 0 && nextGate >= 0 && steps - boomStep == nextGate) gate(nextGate);
}

void SDL_RenderPresent(void* renderer) {
  static void (*present)(void*);
  if (!present) present = (void (*)(void*))real("SDL_RenderPresent");
  present(renderer);
  fprintf(out(), "present %.6f %ld %.6f\n", now(), steps, heldSeconds);
  if (releasedAt >= 0 && steps != releasedAt) fprintf(out(), "late %ld\n", releasedAt - boomStep);
  releasedAt = -1;
}

int Mix_OpenAudio(int frequency, unsigned short format, int channels, int chunkSize) {
  static int (*open)(int, unsigned short, int, int);
  if (!open) open = (int (*)(int, unsigned short, int, int))real("Mix_OpenAudio");
  const int result = open(frequency, format, channels, chunkSize);
  fprintf(out(), "audio %.6f\n", now());
  return result;
}

void* Mix_LoadWAV(const char* file) {
  static void* (*load)(const char*);
  if (!load) load = (void* (*)(const char*))real("Mix_LoadWAV");
  void* chunk = load(file);
  if (chunk && soundCount < MOST_SOUNDS) {
    const char* slash = strrchr(file, '/');
    sounds[soundCount].chunk = chunk;
    snprintf(sounds[soundCount].name, sizeof sounds[0].name, "%s", slash ? slash + 1 : file);
    ++soundCount;
  }
  return chunk;
}

int Mix_PlayChannel(int channel, void* chunk, int loops) {
  static int (*play)(int, void*, int);
  if (!play) play = (int (*)(int, void*, int))real("Mix_PlayChannel");
  const char* name = "?";
  for (int i = 0; i < soundCount; ++i) {
    if (sounds[i].chunk == chunk) name = sounds[i].name;
  }
  /* Played inside the step that finds her on the start box, before it is counted. */
  if (boomStep < 0 && strcmp(name, "boom.wav") == 0) boomStep = steps + 1;
  fprintf(out(), "play %.6f %ld %s\n", now(), steps, name);
  return play(channel, chunk, loops);
}

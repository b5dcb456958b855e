/* Preloaded into the game by window_route.py: the game's own clock seen from outside, and a gate
   that holds the game at a given tick until the input due then has been sent.

   It counts the physics steps (one a tick while a run is on) and writes one line for each event
   to the file named by TICK_GATE_LOG, with the time on the monotonic clock in seconds:
     audio T RATE FORMAT CHANNELS  the sound device was opened (the disk driver's file starts
                          here, in SDL's sample FORMAT as a number)
     step T               the first physics step (the loading card is over, the title begins)
     present T STEPS HELD a frame was shown; HELD is the time the gates have held the game
     play T STEPS NAME    a sound was started on a channel
     late TICK            the input of that tick reached the game a tick or more late
     unseen TICK          the input of that tick was not in SDL's queue within a second
     waited TICK MS       the input of that tick reached SDL's queue MS after it was sent
     capped TICK MS       the frame before that gate was held back by MS, so that the gate's
                          tick is the last of its frame
   The steps of the run are counted from the tick in which the start box's boom is played, after
   which the route's tick 0 begins, as in playtest's `until run.started true`. When that count reaches the next gate, the number is written to the pipe
   TICK_GATE_OUT and the game waits until the next gate's number (or -1 for none) comes back on
   TICK_GATE_IN with the count of button and key events sent; meanwhile the driver sends the
   input of that tick. The X server hands those events on in its own time, so the hold lasts
   until SDL's queue holds them all; the game polls them at its next frame, before the next
   tick, as playtest hands a script's input to the next tick. The game polls once a frame, and a
   slow frame is followed by one that runs two ticks or more: a gate on the first of them would
   see its input only after the second. So a frame that could run past the next gate is given no
   more real time than its ticks up to the gate ask for, and the rest is held, as a gate holds.
   The game's loop reads its time from SDL_GetPerformanceCounter, which leaves the held time out,
   so that holding the game changes neither its pacing nor its clock. */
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
#define MOST_QUEUED 256
#define SEEN_WITHIN_S 1.0
#define TICK_S (1.0 / 60)
#define MOST_TICKS_PER_FRAME 4 /* the game's own cap on catching up */

/* From SDL's headers, which this file does without so that it builds with a bare compiler. */
enum { KEYDOWN = 0x300, KEYUP = 0x301, MOUSEBUTTONDOWN = 0x401, MOUSEBUTTONUP = 0x402 };
enum { PEEK = 1 };
typedef union {
  uint32_t type;
  struct {
    uint32_t type, timestamp, windowID;
    uint8_t state, repeat;
  } key;
  uint8_t padding[56];
} Event;

static FILE* logFile;
static long steps;
static long boomStep = -1;
static long nextGate;
static int gateOut = -1, gateIn = -1;
static long releasedAt = -1; /* the steps at the last gate, until the next frame is shown */
static double heldSeconds;
static long capTicks; /* the most ticks the next frame may run, or 0 for any */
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

/* The next gate, and how many button and key events were sent for this one. */
static long readGate(long* sent) {
  char line[48];
  size_t n = 0;
  while (n + 1 < sizeof line && read(gateIn, line + n, 1) == 1 && line[n] != '\n') ++n;
  line[n] = '\0';
  char* rest = line;
  const long next = n ? strtol(line, &rest, 10) : -1;
  *sent = strtol(rest, NULL, 10);
  return next;
}

/* Button and key events in SDL's queue, the key's repeats left out. */
static long queuedInput(void) {
  static void (*pump)(void);
  static int (*peep)(Event*, int, int, uint32_t, uint32_t);
  if (!pump) {
    pump = (void (*)(void))real("SDL_PumpEvents");
    peep = (int (*)(Event*, int, int, uint32_t, uint32_t))real("SDL_PeepEvents");
  }
  static Event queued[MOST_QUEUED];
  pump();
  long count = peep(NULL, 0, PEEK, MOUSEBUTTONDOWN, MOUSEBUTTONUP);
  const int keys = peep(queued, MOST_QUEUED, PEEK, KEYDOWN, KEYUP);
  for (int i = 0; i < keys; ++i) count += !queued[i].key.repeat;
  return count;
}

/* Holds the game until SDL has the input sent for this gate. */
static void awaitInput(long at, long sent) {
  const double start = now();
  if (queuedInput() >= sent) return;
  while (queuedInput() < sent) {
    if (now() - start > SEEN_WITHIN_S) {
      fprintf(out(), "unseen %ld\n", at);
      return;
    }
    usleep(200);
  }
  fprintf(out(), "waited %ld %.3f\n", at, 1000 * (now() - start));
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
  long sent = 0;
  nextGate = readGate(&sent);
  awaitInput(at, sent);
  heldSeconds += now() - start;
  releasedAt = steps;
}

uint64_t SDL_GetPerformanceCounter(void) {
  static uint64_t (*counter)(void), (*frequency)(void);
  if (!counter) {
    counter = (uint64_t (*)(void))real("SDL_GetPerformanceCounter");
    frequency = (uint64_t (*)(void))real("SDL_GetPerformanceFrequency");
  }
  static uint64_t lastSeen;
  uint64_t seen = counter() - (uint64_t)(heldSeconds * (double)frequency());
  if (capTicks > 0 && lastSeen) {
    const double over = (double)(seen - lastSeen) / (double)frequency() - capTicks * TICK_S;
    if (over > 0) {
      heldSeconds += over;
      seen -= (uint64_t)(over * (double)frequency());
      fprintf(out(), "capped %ld %.3f\n", nextGate, 1000 * over);
    }
  }
  capTicks = 0;
  lastSeen = seen;
  return seen;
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
  const long toGate = boomStep >= 0 && nextGate >= 0 ? nextGate - (steps - boomStep) : 0;
  capTicks = toGate >= 1 && toGate <= MOST_TICKS_PER_FRAME ? toGate : 0;
  /* Until the boom, any tick may be the route's tick 0, the first gate's: one a frame, once the
     loading card is over. */
  if (boomStep < 0 && steps > 0 && getenv("TICK_GATE_OUT")) capTicks = 1;
}

/* Logs the format the mixer opened with, once; the disk driver writes the mix in it, since it
   takes whatever it is asked for. */
static void logAudio(int result) {
  static int logged;
  if (logged || result != 0) return;
  logged = 1;
  static int (*query)(int*, unsigned short*, int*);
  if (!query) query = (int (*)(int*, unsigned short*, int*))real("Mix_QuerySpec");
  int rate = 0, channels = 0;
  unsigned short sampleFormat = 0;
  query(&rate, &sampleFormat, &channels);
  fprintf(out(), "audio %.6f %d %u %d\n", now(), rate, (unsigned)sampleFormat, channels);
}

int Mix_OpenAudio(int frequency, unsigned short format, int channels, int chunkSize) {
  static int (*open)(int, unsigned short, int, int);
  if (!open) open = (int (*)(int, unsigned short, int, int))real("Mix_OpenAudio");
  const int result = open(frequency, format, channels, chunkSize);
  logAudio(result);
  return result;
}

int Mix_OpenAudioDevice(int frequency, unsigned short format, int channels, int chunkSize,
                        const char* device, int changes) {
  static int (*open)(int, unsigned short, int, int, const char*, int);
  if (!open) {
    open = (int (*)(int, unsigned short, int, int, const char*, int))real("Mix_OpenAudioDevice");
  }
  const int result = open(frequency, format, channels, chunkSize, device, changes);
  logAudio(result);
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
  fprintf(out(), "play %.6f %ld %s\n", now(), steps, name);
  const int played = play(channel, chunk, loops);
  /* The game hears of the physics step's contacts after the step, in the same tick: the boom
     comes in the tick that the route's tick 0 ends, so its first gate is held here. */
  if (boomStep < 0 && strcmp(name, "boom.wav") == 0) {
    boomStep = steps;
    if (nextGate == 0) gate(0);
  }
  return played;
}

/* Preloaded into the game by window_route.py: the game's own clock seen from outside, and a gate
   that holds the game at a given tick until the input due then has been sent.

   It counts the physics steps (one a tick while a run is on) and the frames of sound the mixer
   has made (its callback, wrapped here), and writes one line for each event to the file named by
   TICK_GATE_LOG, with the time on the monotonic clock in seconds. MIXED is the count of frames
   mixed so far, the position in the mix of what happens then; LF LR DEEPEST are the limiter's
   own counts (frames let out, frames turned down by more than 1 dB, the deepest cut in dB), read
   from the game through the function it exports for this, or -1 -1 0 where it has none:
     audio T RATE FORMAT CHANNELS  the sound device was opened (the disk driver's file starts
                          here, in SDL's sample FORMAT as a number)
     step T               the first physics step (the loading card is over, the title begins)
     present T STEPS HELD MIXED LF LR DEEPEST  a frame was shown; HELD is the time the gates have
                          held the game
     play T STEPS NAME MIXED  a sound was started on a channel: it is mixed from frame MIXED on,
                          read with the mixer locked, so that no buffer is mixed in between
     held TICK MIXED0 MIXED1  the gate of that tick held the game, and the mix with it (the
                          mixer's lock is held): MIXED1 is MIXED0, nothing was mixed meanwhile
     late TICK            the input of that tick reached the game a tick or more late
     unseen TICK          the input of that tick was not in SDL's queue within a second
     waited TICK MS       the input of that tick reached SDL's queue MS after it was sent
     capped TICK MS MIXED  the frame before that gate was held back by MS, so that the
                          gate's tick is the last of its frame
     closed MIXED         the sound device was closed, after MIXED frames
   The steps of the run are counted from the tick in which the start box's boom is played, after
   which the route's tick 0 begins, as in playtest's `until run.started true`. When that count
   reaches the next gate, the number is written to the pipe TICK_GATE_OUT and the game waits until
   the next gate's number (or -1 for none) comes back on TICK_GATE_IN with the count of button and
   key events sent; meanwhile the driver sends the input of that tick. The X server hands those
   events on in its own time, so the hold lasts until SDL's queue holds them all; the game polls
   them at its next frame, before the next tick, as playtest hands a script's input to the next
   tick. The game polls once a frame, and a slow frame is followed by one that runs two ticks or
   more: a gate on the first of them would see its input only after the second. So a frame that
   could run past the next gate is given no more real time than its ticks up to the gate ask for,
   and the rest is left out of the game's clock, as a gate's hold is; the mix went on meanwhile,
   so window_route.py cuts that much out of the recording where the line says. The game's loop
   reads its time from SDL_GetPerformanceCounter, which leaves the held time out, so that holding
   the game changes neither its pacing nor its clock.

   With TICK_GATE_ONLY set to a sound's file name (boom.wav), every other sound and the music are
   played silent, so that the mix holds that one sound alone, where and as the game played it. */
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
  void* silent; /* the same length of silence, played in its place when another plays alone */
  char name[64];
} sounds[MOST_SOUNDS];
static int soundCount;

/* Also from SDL's headers: the format a device opens in, with the callback making the mix. */
typedef void (*AudioCallback)(void*, uint8_t*, int);
typedef struct {
  int freq;
  uint16_t format;
  uint8_t channels, silence;
  uint16_t samples, padding;
  uint32_t size;
  AudioCallback callback;
  void* userdata;
} DeviceFormat;

static AudioCallback mixerCallback;
static uint32_t audioDevice;
static long long mixedFrames; /* added to by the audio thread */
static int frameBytes = 1;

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

static long long mixed(void) { return __atomic_load_n(&mixedFrames, __ATOMIC_RELAXED); }

/* The limiter's counts, from the function the game exports for measuring tools. */
static void limiterCounts(long long* frames, long long* reduced, double* deepest) {
  static int (*counts)(long long*, long long*, double*);
  static int looked;
  if (!looked) {
    looked = 1;
    counts = (int (*)(long long*, long long*, double*))dlsym(RTLD_DEFAULT, "rooftop_mix_counts");
  }
  if (!counts || !counts(frames, reduced, deepest)) {
    *frames = *reduced = -1;
    *deepest = 0;
  }
}

/* While locked, the mixer makes no buffer: what is read then and what is started belong together.
 */
static void lockMix(int lock) {
  static void (*lockDevice)(uint32_t), (*unlockDevice)(uint32_t);
  if (!lockDevice) {
    lockDevice = (void (*)(uint32_t))real("SDL_LockAudioDevice");
    unlockDevice = (void (*)(uint32_t))real("SDL_UnlockAudioDevice");
  }
  if (audioDevice) {
    (lock ? lockDevice : unlockDevice)(audioDevice);
  }
}

static const char* aloneSound(void) { return getenv("TICK_GATE_ONLY"); }

/* The next gate, and how many button and key events were sent for this one. */
static long readGate(long* sent) {
  char line[48];
  size_t n = 0;
  while (n + 1 < sizeof line && read(gateIn, line + n, 1) == 1 && line[n] != '\n') {
    ++n;
  }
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
  for (int i = 0; i < keys; ++i) {
    count += !queued[i].key.repeat;
  }
  return count;
}

/* Holds the game until SDL has the input sent for this gate. */
static void awaitInput(long at, long sent) {
  const double start = now();
  if (queuedInput() >= sent) {
    return;
  }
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
    if (!o || !i) {
      return;
    }
    gateOut = open(o, O_WRONLY);
    gateIn = open(i, O_RDONLY);
    if (gateOut < 0 || gateIn < 0) {
      return;
    }
  }
  fflush(out());
  const double start = now();
  /* The mix is held with the game: the sounds would otherwise play on while the game stands. */
  lockMix(1);
  const long long mixedBefore = mixed();
  dprintf(gateOut, "%ld\n", at);
  long sent = 0;
  nextGate = readGate(&sent);
  awaitInput(at, sent);
  heldSeconds += now() - start;
  fprintf(out(), "held %ld %lld %lld\n", at, mixedBefore, mixed());
  lockMix(0);
  releasedAt = steps;
}

uint64_t SDL_GetPerformanceCounter(void) {
  static uint64_t (*counter)(void), (*frequency)(void);
  if (!counter) {
    counter = (uint64_t(*)(void))real("SDL_GetPerformanceCounter");
    frequency = (uint64_t(*)(void))real("SDL_GetPerformanceFrequency");
  }
  static uint64_t lastSeen;
  uint64_t seen = counter() - (uint64_t)(heldSeconds * (double)frequency());
  if (capTicks > 0 && lastSeen) {
    const double over = (double)(seen - lastSeen) / (double)frequency() - capTicks * TICK_S;
    if (over > 0) {
      heldSeconds += over;
      seen -= (uint64_t)(over * (double)frequency());
      fprintf(out(), "capped %ld %.3f %lld\n", nextGate, 1000 * over, mixed());
    }
  }
  capTicks = 0;
  lastSeen = seen;
  return seen;
}

/* b2World::Step(float, int, int) */
void _ZN7b2World4StepEfii(void* world, float dt, int velocityIterations, int positionIterations) {
  static void (*step)(void*, float, int, int);
  if (!step) {
    step = (void (*)(void*, float, int, int))real("_ZN7b2World4StepEfii");
  }
  step(world, dt, velocityIterations, positionIterations);
  if (++steps == 1) {
    fprintf(out(), "step %.6f\n", now());
  }
  if (boomStep >= 0 && nextGate >= 0 && steps - boomStep == nextGate) {
    gate(nextGate);
  }
}

void SDL_RenderPresent(void* renderer) {
  static void (*present)(void*);
  if (!present) {
    present = (void (*)(void*))real("SDL_RenderPresent");
  }
  present(renderer);
  long long frames, reduced;
  double deepest;
  limiterCounts(&frames, &reduced, &deepest);
  fprintf(out(), "present %.6f %ld %.6f %lld %lld %lld %.3f\n", now(), steps, heldSeconds, mixed(),
          frames, reduced, deepest);
  if (releasedAt >= 0 && steps != releasedAt) {
    fprintf(out(), "late %ld\n", releasedAt - boomStep);
  }
  releasedAt = -1;
  const long toGate = boomStep >= 0 && nextGate >= 0 ? nextGate - (steps - boomStep) : 0;
  capTicks = toGate >= 1 && toGate <= MOST_TICKS_PER_FRAME ? toGate : 0;
  /* Until the boom, any tick may be the route's tick 0, the first gate's: one a frame, once the
     loading card is over. */
  if (boomStep < 0 && steps > 0 && getenv("TICK_GATE_OUT")) {
    capTicks = 1;
  }
}

/* Logs the format the mixer opened with, once; the disk driver writes the mix in it, since it
   takes whatever it is asked for. */
static void logAudio(int result) {
  static int logged;
  if (logged || result != 0) {
    return;
  }
  logged = 1;
  static int (*query)(int*, unsigned short*, int*);
  if (!query) {
    query = (int (*)(int*, unsigned short*, int*))real("Mix_QuerySpec");
  }
  int rate = 0, channels = 0;
  unsigned short sampleFormat = 0;
  query(&rate, &sampleFormat, &channels);
  fprintf(out(), "audio %.6f %d %u %d\n", now(), rate, (unsigned)sampleFormat, channels);
}

/* Counts the frames of each buffer the mixer makes, after it has made it. */
static void countingCallback(void* data, uint8_t* stream, int bytes) {
  mixerCallback(data, stream, bytes);
  __atomic_add_fetch(&mixedFrames, bytes / frameBytes, __ATOMIC_RELAXED);
}

uint32_t SDL_OpenAudioDevice(const char* device, int capture, const DeviceFormat* desired,
                             DeviceFormat* obtained, int changes) {
  static uint32_t (*open)(const char*, int, const DeviceFormat*, DeviceFormat*, int);
  if (!open) {
    open = (uint32_t(*)(const char*, int, const DeviceFormat*, DeviceFormat*, int))real(
        "SDL_OpenAudioDevice");
  }
  if (capture || !desired || !desired->callback || audioDevice) {
    return open(device, capture, desired, obtained, changes);
  }
  DeviceFormat counted = *desired;
  mixerCallback = desired->callback;
  counted.callback = countingCallback;
  const uint32_t id = open(device, capture, &counted, obtained, changes);
  if (id) {
    /* The callback is first called once the device is unpaused, after this. */
    const DeviceFormat* opened = obtained ? obtained : desired;
    frameBytes = opened->channels * (opened->format & 0xFF) / 8;
    audioDevice = id;
  }
  return id;
}

void SDL_CloseAudioDevice(uint32_t id) {
  static void (*close)(uint32_t);
  if (!close) {
    close = (void (*)(uint32_t))real("SDL_CloseAudioDevice");
  }
  close(id);
  if (id == audioDevice) {
    fprintf(out(), "closed %lld\n", mixed());
    fflush(out());
    audioDevice = 0;
  }
}

int Mix_OpenAudio(int frequency, unsigned short format, int channels, int chunkSize) {
  static int (*open)(int, unsigned short, int, int);
  if (!open) {
    open = (int (*)(int, unsigned short, int, int))real("Mix_OpenAudio");
  }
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

/* The game reads each sound file whole, then hands the mixer its samples converted: the file
   last opened for reading names the sound that is loaded next. */
static char lastOpened[64];

FILE* fopen64(const char* file, const char* mode) {
  static FILE* (*open)(const char*, const char*);
  if (!open) {
    open = (FILE * (*)(const char*, const char*)) real("fopen64");
  }
  const char* slash = strrchr(file, '/');
  snprintf(lastOpened, sizeof lastOpened, "%s", slash ? slash + 1 : file);
  return open(file, mode);
}

void* Mix_QuickLoad_RAW(uint8_t* samples, uint32_t bytes) {
  static void* (*load)(uint8_t*, uint32_t);
  if (!load) {
    load = (void* (*)(uint8_t*, uint32_t))real("Mix_QuickLoad_RAW");
  }
  void* chunk = load(samples, bytes);
  if (chunk && soundCount < MOST_SOUNDS) {
    sounds[soundCount].chunk = chunk;
    snprintf(sounds[soundCount].name, sizeof sounds[0].name, "%s", lastOpened);
    const char* alone = aloneSound();
    if (alone && strcmp(alone, sounds[soundCount].name) != 0) {
      sounds[soundCount].silent = load(calloc(bytes, 1), bytes);
    }
    ++soundCount;
  }
  return chunk;
}

int Mix_VolumeMusic(int volume) {
  static int (*setVolume)(int);
  if (!setVolume) {
    setVolume = (int (*)(int))real("Mix_VolumeMusic");
  }
  return setVolume(aloneSound() && volume >= 0 ? 0 : volume);
}

int Mix_PlayMusic(void* music, int loops) {
  static int (*play)(void*, int);
  if (!play) {
    play = (int (*)(void*, int))real("Mix_PlayMusic");
  }
  if (aloneSound()) {
    Mix_VolumeMusic(0);
  }
  return play(music, loops);
}

int Mix_PlayChannel(int channel, void* chunk, int loops) {
  static int (*play)(int, void*, int);
  if (!play) {
    play = (int (*)(int, void*, int))real("Mix_PlayChannel");
  }
  const char* name = "?";
  void* heard = chunk;
  for (int i = 0; i < soundCount; ++i) {
    if (sounds[i].chunk == chunk) {
      name = sounds[i].name;
      heard = sounds[i].silent ? sounds[i].silent : chunk;
    }
  }
  lockMix(1);
  fprintf(out(), "play %.6f %ld %s %lld\n", now(), steps, name, mixed());
  const int played = play(channel, heard, loops);
  lockMix(0);
  /* The game hears of the physics step's contacts after the step, in the same tick: the boom
     comes in the tick that the route's tick 0 ends, so its first gate is held here. */
  if (boomStep < 0 && strcmp(name, "boom.wav") == 0) {
    boomStep = steps;
    if (nextGate == 0) {
      gate(0);
    }
  }
  return played;
}

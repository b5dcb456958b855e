/* The loudness meter of window_route.py: a recorded mix measured as the field measures one, with
   the BS.1770 / R128 meter of libebur128.

     loudness FILE FORMAT RATE CHANNELS < WINDOWS

   FILE holds raw interleaved samples in SDL's sample FORMAT, as a number: 0x8120 (32-bit float)
   or 0x8010 (16-bit). It prints one line for the whole file:
     FRAMES INTEGRATED_LUFS TRUE_PEAK_DBTP SAMPLE_PEAK_DBFS FULL_SCALE_SAMPLES
   then, for each line "END MS" read from standard input (END a frame, in rising order), the
   loudness of the MS milliseconds of the mix that end there, K-weighted and ungated, in LUFS, or
   "-inf" for silence. A float sample is not clamped, so "at full scale" is 1 or beyond. */
#include <ebur128.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define FLOAT_FORMAT 0x8120
#define S16_FORMAT 0x8010
#define CHUNK_FRAMES 4096
#define MOST_WINDOW_MS 1000

static void fail(const char* message) {
  fprintf(stderr, "loudness: %s\n", message);
  exit(1);
}

static double decibels(double linear) { return linear > 0 ? 20 * log10(linear) : -INFINITY; }

/* Reads up to `frames` frames as floats, full scale at 1; counts the samples at full scale. */
static size_t readFrames(FILE* in, int format, int channels, float* out, size_t frames,
                         long long* atFullScale) {
  static int16_t raw[CHUNK_FRAMES * 8];
  const size_t samples = frames * (size_t)channels;
  size_t got = 0;
  if (format == FLOAT_FORMAT) {
    got = fread(out, sizeof(float), samples, in);
    for (size_t i = 0; i < got; ++i) {
      *atFullScale += fabsf(out[i]) >= 1.0F;
    }
  } else {
    got = fread(raw, sizeof(int16_t), samples, in);
    for (size_t i = 0; i < got; ++i) {
      *atFullScale += raw[i] >= 32767 || raw[i] <= -32767;
      out[i] = (float)raw[i] / 32768.0F;
    }
  }
  return got / (size_t)channels;
}

int main(int argc, char** argv) {
  if (argc == 2 && (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0)) {
    puts(
        "usage: loudness FILE FORMAT RATE CHANNELS < WINDOWS\n"
        "The integrated loudness and peaks of a raw recorded mix, then the loudness of each "
        "window\n"
        "\"END MS\" read from standard input (see bench/window_route.py).");
    return 0;
  }
  if (argc != 5) {
    fail("usage: loudness FILE FORMAT RATE CHANNELS < WINDOWS");
  }
  const int format = (int)strtol(argv[2], NULL, 0);
  const long rate = strtol(argv[3], NULL, 10);
  const int channels = (int)strtol(argv[4], NULL, 10);
  if (format != FLOAT_FORMAT && format != S16_FORMAT) {
    fail("the sample format is neither 32-bit float nor 16-bit");
  }
  if (channels < 1 || channels > 8 || rate < 8000) {
    fail("the rate or the channels are out of range");
  }
  FILE* in = fopen(argv[1], "rb");
  if (!in) {
    fail("cannot open the recording");
  }
  ebur128_state* meter = ebur128_init((unsigned)channels, (unsigned long)rate,
                                      EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
  if (!meter || ebur128_set_max_window(meter, MOST_WINDOW_MS) != EBUR128_SUCCESS) {
    fail("libebur128 would not start");
  }
  static float chunk[CHUNK_FRAMES * 8];
  static char answers[1 << 20];
  size_t answered = 0;
  long long frames = 0, atFullScale = 0;
  long long end = 0;
  unsigned long ms = 0;
  int asked = scanf("%lld %lu", &end, &ms) == 2;
  for (;;) {
    size_t want = CHUNK_FRAMES;
    if (asked && end - frames < (long long)want) {
      want = end > frames ? (size_t)(end - frames) : 0;
    }
    const size_t got = want ? readFrames(in, format, channels, chunk, want, &atFullScale) : 0;
    ebur128_add_frames_float(meter, chunk, got);
    frames += (long long)got;
    if (asked && frames >= end) {
      double window = -INFINITY;
      if (ms > MOST_WINDOW_MS || ebur128_loudness_window(meter, ms, &window) != EBUR128_SUCCESS) {
        fail("a window is longer than the meter keeps");
      }
      answered += (size_t)snprintf(answers + answered, sizeof answers - answered, "%.3f\n",
                                   isfinite(window) ? window : -INFINITY);
      if (answered >= sizeof answers - 32) {
        fail("too many windows");
      }
      asked = scanf("%lld %lu", &end, &ms) == 2;
      continue;
    }
    if (got < want || want == 0) {
      break;
    }
  }
  fclose(in);
  double integrated = -INFINITY, truePeak = 0, samplePeak = 0;
  ebur128_loudness_global(meter, &integrated);
  for (int c = 0; c < channels; ++c) {
    double peak = 0;
    ebur128_true_peak(meter, (unsigned)c, &peak);
    truePeak = fmax(truePeak, peak);
    ebur128_sample_peak(meter, (unsigned)c, &peak);
    samplePeak = fmax(samplePeak, peak);
  }
  ebur128_destroy(&meter);
  printf("%lld %.3f %.3f %.3f %lld\n", frames, integrated, decibels(truePeak), decibels(samplePeak),
         atFullScale);
  fputs(answers, stdout);
  return 0;
}

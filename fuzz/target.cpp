// One fuzz target: the entry function it feeds is chosen when it is built.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "entries.hpp"

// libFuzzer's own flags take one dash (-help=1); --help and -h would be passed over and the
// fuzzing would start, so they are answered here.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  for (int i = 1; i < *argc; ++i) {
    const std::string_view arg = (*argv)[i];
    if (arg == "--help" || arg == "-h") {
      std::printf(
          "usage: %s [-FLAG=VALUE...] [CORPUS_DIR... | INPUT_FILE...]\n"
          "Fuzzes one reader with libFuzzer (its flags: -help=1), or replays the input files\n"
          "given; fuzz/run runs the targets with their seeds and dictionaries.\n",
          (*argv)[0]);
      std::exit(0);
    }
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ROOFTOP_FUZZ_ENTRY(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}

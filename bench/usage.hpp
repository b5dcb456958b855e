#pragma once
// --help and -h, which each benchmark answers with its usage before it measures anything.

#include <cstdio>
#include <string_view>

/// What the benchmarks that run under Google Benchmark take besides their own options.
#define BENCH_LIBRARY_FLAGS                                          \
  "Google Benchmark's flags, such as --benchmark_filter=REGEX and\n" \
  "--benchmark_repetitions=N (--benchmark_list_tests=true lists the benchmarks)\n"

namespace bench {

/// True, once the usage is printed, when the command line asks for it.
inline bool askedForUsage(int argc, char** argv, const char* usage) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(usage, stdout);
      return true;
    }
  }
  return false;
}

}  // namespace bench

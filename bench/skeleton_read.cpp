// The time to read a skeleton at the file bound: generated skeletons just under 4 MiB, each with
// many of one thing that the reader looks up by name (slots and their bones, bones with a
// timeline each, attachment keys of a slot with many attachments), and the shipped hero. Reading
// happens once, at load; none of this is on a per-frame path.
//
//   bench_skeleton [REPEATS]   (3)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/skeleton/skeleton_data.hpp"
#include "usage.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using platform::skeleton::kMaxSkeletonFileBytes;

/// The list of `count` parts, separated by commas.
std::string list(int count, const std::function<std::string(int)>& part) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    out += (i ? "," : "") + part(i);
  }
  return out;
}

/// The text that `make` writes for the largest count that keeps it under the file bound (found
/// in steps of an eighth).
std::string fill(const std::function<std::string(int)>& make) {
  std::string out;
  for (int count = 1;; count += std::max(1, count / 8)) {
    std::string text = make(count);
    if (text.size() > kMaxSkeletonFileBytes) {
      return out;
    }
    out = std::move(text);
  }
}

std::string name(char prefix, int i) { return std::string(1, prefix) + std::to_string(i); }

std::string manySlots() {
  return fill([](int n) {
    return R"({"bones":[{"name":"r"}],"slots":[)" +
           list(n, [](int i) { return R"({"name":")" + name('s', i) + R"(","bone":"r"})"; }) + "]}";
  });
}

std::string manyBoneTimelines() {
  return fill([](int n) {
    return R"({"bones":[)" +
           list(n, [](int i) { return R"({"name":")" + name('b', i) + R"("})"; }) +
           R"(],"animations":{"a":{"bones":{)" +
           list(n, [](int i) { return "\"" + name('b', i) + R"(":{"rotate":[{"angle":1}]})"; }) +
           "}}}}";
  });
}

std::string manyAttachmentKeys() {
  return fill([](int n) {
    return R"({"bones":[{"name":"r"}],"slots":[{"name":"s","bone":"r","attachments":{)" +
           list(n, [](int i) { return "\"" + name('a', i) + R"(":{"width":1,"height":1})"; }) +
           R"(}}],"animations":{"a":{"slots":{"s":{"attachment":[)" +
           list(n, [](int i) { return R"({"name":")" + name('a', i) + R"("})"; }) + "]}}}}}";
  });
}

std::string fileText(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void measure(const char* what, const std::string& text, int repeats) {
  double best = 1e30;
  std::size_t bones = 0, slots = 0;
  for (int r = 0; r < repeats; ++r) {
    const auto start = Clock::now();
    const auto data = platform::skeleton::parseSkeletonData(text, 1, what);
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    bones = data.bones().size();
    slots = data.slots().size();
  }
  std::printf("%-26s %8zu bytes %7zu bones %7zu slots   %9.1f ms (best of %d)\n", what, text.size(),
              bones, slots, best, repeats);
}

}  // namespace

int main(int argc, char** argv) {
  if (bench::askedForUsage(argc, argv,
                           "usage: bench_skeleton [REPEATS]\n"
                           "Times reading skeletons just under the file bound, each with many\n"
                           "slots, bone timelines or attachment keys, and the shipped hero; the\n"
                           "best of REPEATS readings (3) of each.\n")) {
    return 0;
  }
  const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  measure("the shipped hero", fileText(ROOFTOP_SOURCE_DIR "/assets/skeleton/mavra.json"), repeats);
  measure("many slots", manySlots(), repeats);
  measure("many bone timelines", manyBoneTimelines(), repeats);
  measure("many attachment keys", manyAttachmentKeys(), repeats);
}

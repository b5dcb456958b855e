// Preloaded into one copy of the game by the frozen-game test: that copy stops itself (SIGSTOP)
// inside a rename, just before it is made, as a copy stopped by the system or a hung disk would.
//
// STOP_IN_RENAME=NAME:N stops at the N-th rename (from 1) onto a file called NAME; the others go
// through as usual, and so does that one once the copy is let go.

#include <dlfcn.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string_view>

namespace {

int seen = 0;

void stopIfDue(const char* to) {
  const char* due = std::getenv("STOP_IN_RENAME");
  const std::string_view setting = due != nullptr ? due : "";
  const std::size_t colon = setting.rfind(':');
  if (colon == std::string_view::npos) {
    return;
  }
  std::string_view name = to;
  name.remove_prefix(name.rfind('/') == std::string_view::npos ? 0 : name.rfind('/') + 1);
  if (name == setting.substr(0, colon) && ++seen == std::atoi(due + colon + 1)) {
    std::raise(SIGSTOP);
  }
}

template <class F>
F real(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int rename(const char* from, const char* to) {
  static const auto next = real<int (*)(const char*, const char*)>("rename");
  stopIfDue(to);
  return next(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  static const auto next = real<int (*)(int, const char*, int, const char*)>("renameat");
  stopIfDue(to);
  return next(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  static const auto next = real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
  stopIfDue(to);
  return next(fromDir, from, toDir, to, flags);
}
}

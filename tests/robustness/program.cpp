/*
 * Starts the programs under test with fork and exec and gathers what they print in files instead
 * of pipes, so no reader has to keep up with a running child. runProgram waits for its child under
 * a deadline, and playRoutesTogether runs it on one thread a level; startRoute leaves the waiting
 * to its caller. Routes and assets are found relative to the working directory, which must
 * therefore be the folder that holds both.
 */
#include "program.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace robustness {
namespace fs = std::filesystem;

std::string Finished::lastState() const {
  std::istringstream lines(output);
  std::string line, last;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.front() == '{') {
      last = line;
    }
  }
  return last;
}

pid_t startRoute(const fs::path& data, int level, const fs::path& output,
                 const std::vector<std::pair<std::string, std::string>>& environment) {
  const std::string n = std::to_string(level);
  const std::string route = "tests/routes/level" + n + ".txt";
  const pid_t child = ::fork();
  if (child == 0) {
    // Both descriptors share this one open file and its offset, so output and errors follow each
    // other instead of overwriting.
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(out, 2);
    for (const auto& [name, value] : environment) {
      ::setenv(name.c_str(), value.c_str(), 1);
    }
    ::execl(ROOFTOP_PLAYTEST, ROOFTOP_PLAYTEST, "--level", n.c_str(), "--data", data.c_str(),
            route.c_str(), nullptr);
    ::_exit(127);
  }
  return child;
}

std::vector<Finished> playRoutesTogether(const fs::path& data, int first, int last) {
  // Sized before any thread starts, so each writes its own element without a lock; for levels 2 to
  // 8 there are nine, and 0 and 1 keep exit code -1.
  std::vector<Finished> runs(static_cast<std::size_t>(last) + 1);
  std::vector<std::thread> games;
  for (int level = first; level <= last; ++level) {
    games.emplace_back([&runs, &data, level] {
      const std::string n = std::to_string(level);
      runs[static_cast<std::size_t>(level)] = runProgram(
          ROOFTOP_PLAYTEST,
          {"--level", n, "--data", data.string(), "tests/routes/level" + n + ".txt"}, "");
    });
  }
  for (std::thread& game : games) {
    game.join();
  }
  return runs;
}

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

Finished runProgram(const fs::path& program, const std::vector<std::string>& args,
                    const std::string& script, int seconds) {
  TempFolder io;
  const fs::path input = io.path() / "script", output = io.path() / "output";
  // The unnamed stream closes at the end of this statement, so the script is on disk before the
  // child opens it.
  std::ofstream(input) << script;
  const pid_t child = ::fork();
  if (child == 0) {
    const int in = ::open(input.c_str(), O_RDONLY);
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(out, 2);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) {
      argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  Finished run;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      run.output = readFile(output) + "\n(no end within " + std::to_string(seconds) + " s)";
      return run;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  run.output = readFile(output);
  // A child ended by a signal keeps exit code -1, while one whose exec failed reports 127.
  if (WIFEXITED(status)) {
    run.exitCode = WEXITSTATUS(status);
  }
  return run;
}

TempFolder::TempFolder() {
  std::random_device seed;
  // The folder follows TMPDIR as it is at construction, which also decides where runProgram puts
  // its script and output.
  path_ = fs::temp_directory_path() /
          ("rooftop-robust-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
  fs::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code error;
  fs::remove_all(path_, error);
}

namespace {

/// Links every entry of `from` into `to`, but for `except`, and makes a real folder for the one
/// on the way to it.
void linkAllBut(const fs::path& from, const fs::path& to, const fs::path& except) {
  fs::create_directories(to);
  // With `except` as "a/b.png", "a" becomes a real folder and the call inside it gets "b.png",
  // which matches an entry there and is skipped.
  const fs::path first = *except.begin();
  for (const auto& entry : fs::directory_iterator(from)) {
    const fs::path name = entry.path().filename();
    if (name != first) {
      fs::create_symlink(entry.path(), to / name);
    } else if (fs::is_directory(entry.path()) && except != first) {
      linkAllBut(entry.path(), to / name, except.lexically_relative(first));
    }
  }
}

}  // namespace

fs::path assetsWith(const fs::path& folder, const fs::path& relative,
                    const std::optional<std::string>& content) {
  const fs::path assets = folder / "assets";
  // The links need absolute targets, since a relative one would be resolved from the link's own
  // folder.
  linkAllBut(fs::absolute("assets"), assets, relative);
  if (content) {
    // No link was made at this name, so the write creates a new file instead of going through to
    // the real asset.
    std::ofstream(assets / relative, std::ios::binary) << *content;
  }
  return assets;
}

}  // namespace robustness

/*
 * Searches for a route step by step, looking two moves ahead. `Search` keeps a schedule and a set
 * of live games, one a seed, that stand at its end. For each candidate move the process is forked,
 * and the copy plays the move on its own games, forks again for every second move and sends the
 * best score back through a pipe. The parent plays the winner on the kept games. At a dead end it
 * bans the last choice, cuts the schedule back and replays it from the start. The finished
 * schedule becomes a script, which can then be checked on other seeds.
 */
#include "search.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "platform/tick.hpp"
#include "progress.hpp"
#include "screens/app.hpp"
#include "screens/command_line.hpp"
#include "screens/game_facts.hpp"
#include "screens/play/run_state.hpp"
#include "screens/play_api.hpp"
#include "script.hpp"

namespace routefinder {
namespace {

using nlohmann::json;

/// Below every floor: she cannot come back up.
constexpr double kLostDepth = 640;

// Crosses a pipe as raw bytes, so it may hold plain values only; a string would arrive as a
// pointer into another process. The defaults describe a dead route, which is what a copy that
// sends nothing back counts as.
struct Result {
  double score = -1e9;
  int pills = 0;
  int livesLost = 0;
  bool dead = true;
  bool finished = false;
  bool idle = false;  ///< its jump could not start: the same as waiting, and left out
};

// Not dead, so `idle` alone marks it. Its score equals that of a default Result and lies below any
// judged one, so it never wins a comparison.
const Result kIdle{.score = -1e9, .dead = false, .idle = true};

/// One game for each seed, all played to the same slot of the same schedule.
class Games {
 public:
  explicit Games(const SearchOptions& options) {
    for (const std::uint64_t seed : options.seeds) {
      One& one = games_.emplace_back();
      screens::CommandLine line;
      line.assets = options.assets.string();
      const std::filesystem::path& data = folders_.emplace_back(screens::freshTemporaryFolder());
      platform::HostOptions host = screens::hostOptions(line, data, true);
      host.seed = seed;
      one.app = std::make_unique<screens::App>(host);
      one.app->launch(false);
      one.app->enterLevel(options.level);
      one.script = std::make_unique<playtest::Script>(*one.app, silent_);
      // Brings every game to the start of its run, the moment from which slots are counted and at
      // which the written script starts too.
      one.script->run("until run.started true");
    }
  }
  ~Games() {
    // The apps go before their data folders are removed.
    games_.clear();
    for (const auto& folder : folders_) {
      std::filesystem::remove_all(folder);
    }
  }
  Games(const Games&) = delete;
  Games& operator=(const Games&) = delete;

  void play(const Schedule& schedule, std::size_t slot) {
    // Each line goes to all the games before the next one, which keeps them at the same tick.
    for (const std::string& line : schedule.slotLines(slot)) {
      for (One& one : games_) {
        one.script->run(line);
      }
    }
  }

  [[nodiscard]] json run(std::size_t game) const {
    // Null when the game scene is not there or is no PlayApi; the readers below treat that as no
    // run.
    auto* play = dynamic_cast<screens::PlayApi*>(
        games_[game].app->game().platform.composer.find(screens::scene::kGame));
    return play != nullptr ? play->runState() : json(nullptr);
  }

  /// Where the hero is, in the level's x: the level has scrolled past her place on screen.
  [[nodiscard]] double heroX() const {
    const json r = run(0);
    const double place =
        games_[0].app->game().metrics.screenWidth * screens::play::kHeroScreenShare;
    return r.is_null() ? 0 : r["scroll"].get<double>() + place;
  }

  /// She stands or has not jumped since her last landing, so a touch now starts a jump.
  [[nodiscard]] bool canJump() const {
    const json r = run(0);
    return !r.is_null() && r["onGround"].get<bool>() && !r["dead"].get<bool>() &&
           !r["finished"].get<bool>();
  }

  // Scores the games together: a death in any of them makes the route dead and lost lives add up,
  // but pills and the finish are read from the first game. With 20 pills, one life lost and 2
  // touches the score is 200 - 300 - 2 = -102.
  [[nodiscard]] Result judge(int touches) const {
    Result result;
    result.dead = false;
    for (std::size_t i = 0; i < games_.size(); ++i) {
      const json r = run(i);
      if (r.is_null()) {
        // Without a run there is nothing to judge, so the default Result reports a dead route.
        return {};
      }
      const bool finished = r["finished"].get<bool>();
      // y grows downwards, so a hero deeper than this is lost before the game itself says so. A
      // finished run is exempt.
      result.dead =
          result.dead || r["dead"].get<bool>() || (!finished && r["y"].get<double>() > kLostDepth);
      result.livesLost += 3 - r["lives"].get<int>();
      if (i == 0) {
        result.pills = r["pills"].get<int>();
        result.finished = finished;
      }
    }
    // The weights set the order: survival comes before all else, then the finish. A lost life
    // costs as much as 30 pills bring, and a touch costs a tenth of a pill, so of two equal routes
    // the one with fewer jumps wins.
    result.score = (result.dead ? -1e6 : 0) + (result.finished ? 5000 : 0) + 10.0 * result.pills -
                   300.0 * result.livesLost - touches;
    return result;
  }

 private:
  // The script points to the app, so it is declared after it and destroyed first.
  struct One {
    std::unique_ptr<screens::App> app;
    std::unique_ptr<playtest::Script> script;
  };
  // A stream without a buffer drops what the scripts report. The scripts keep a pointer to it, so
  // it must outlive them.
  std::ostream silent_{nullptr};
  std::vector<One> games_;
  std::vector<std::filesystem::path> folders_;
};

/// Runs each job in a forked copy of this process, at most `workers` at once, and gathers
/// their results; a copy that dies counts as a dead route.
template <class Job>
std::vector<Result> forkEach(std::size_t count, int workers, const Job& job) {
  std::vector<Result> results(count);
  // By process id: the job's index and the read end of its pipe.
  std::map<pid_t, std::pair<std::size_t, int>> running;
  const auto reap = [&] {
    int status = 0;
    // Takes whichever child ends first, so results come in any order; the map puts each back at
    // its job's index.
    const pid_t pid = waitpid(-1, &status, 0);
    const auto it = running.find(pid);
    if (it == running.end()) {
      return;
    }
    Result result;
    // The child has already ended here. That works because a Result is small enough for the pipe
    // to hold without a reader. A short read leaves the default, dead Result in place.
    if (read(it->second.second, &result, sizeof result) == sizeof result) {
      results[it->second.first] = result;
    }
    close(it->second.second);
    running.erase(it);
  };
  for (std::size_t i = 0; i < count; ++i) {
    while (static_cast<int>(running.size()) >= workers) {
      reap();
    }
    std::array<int, 2> fds{};
    if (pipe(fds.data()) != 0) {
      throw std::runtime_error("no pipe");
    }
    // Empties the stdio buffers first, or the child would start with a copy of the parent's
    // pending text.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
      throw std::runtime_error("no fork");
    }
    if (pid == 0) {
      // The copies share the games' data folders; what they save, and say of it, is no matter.
      const int none = open("/dev/null", O_WRONLY);
      dup2(none, STDERR_FILENO);
      dup2(none, STDOUT_FILENO);
      close(fds[0]);
      const Result result = job(i);
      [[maybe_unused]] const auto written = write(fds[1], &result, sizeof result);
      // Ends the copy on the spot. If it returned instead, its `Games` would be destroyed and
      // would remove the folders that the parent still plays in.
      _exit(0);
    }
    // With the parent's write end open, reading from a child that died would block instead of
    // meeting the end of the pipe. Closing it before the next fork also keeps later children from
    // inheriting it.
    close(fds[1]);
    running[pid] = {i, fds[0]};
  }
  while (!running.empty()) {
    reap();
  }
  return results;
}

/// A wait of some slots, then a jump held for some slots (none when `hold` is 0).
struct Move {
  int wait = 0;
  int hold = 0;
  // The order is what lets a std::set hold the banned moves.
  auto operator<=>(const Move&) const = default;
};

/// Plays the slots of a move appended to `schedule`, from slot `from`; false when its jump
/// cannot start.
bool playMove(Games& games, const Schedule& schedule, std::size_t from, const Move& move) {
  // From slot 10 with a wait of 2, the jump starts at slot 12. Whether it can start is asked only
  // then, with the waiting slots already played, since she may land during them.
  const std::size_t jumpAt = from + static_cast<std::size_t>(move.wait);
  for (std::size_t slot = from; slot < schedule.jumpHeld.size(); ++slot) {
    if (slot == jumpAt && move.hold > 0 && !games.canJump()) {
      return false;
    }
    games.play(schedule, slot);
  }
  return true;
}

void append(Schedule& schedule, const Move& move) {
  schedule.jumpHeld.insert(schedule.jumpHeld.end(), move.wait, false);
  schedule.jumpHeld.insert(schedule.jumpHeld.end(), move.hold, true);
}

/// The moves that may follow a schedule: a held finger is lifted for a slot before it comes
/// down again, or the two holds would be one.
std::vector<Move> movesAfter(const Schedule& schedule, int waitSlots) {
  // With `waitSlots` 4, the waits are 0 to 3, or 1 to 4 after a held slot. Three holds for each
  // and the wait without a jump make 13 moves.
  const int least = !schedule.jumpHeld.empty() && schedule.jumpHeld.back() ? 1 : 0;
  std::vector<Move> moves;
  for (int wait = least; wait < waitSlots + least; ++wait) {
    for (int hold = 1; hold <= 3; ++hold) {
      moves.push_back({wait, hold});
    }
  }
  moves.push_back({waitSlots, 0});
  return moves;
}

// Between steps `games_` stands exactly at the end of `plan_`; whatever changes one must bring the
// other along. Candidates never touch the kept games, as they are played in forked copies.
class Search {
 public:
  explicit Search(const SearchOptions& options) : options_(options) {}

  Found run() {
    Found found;
    Progress progress(options_.verbose);
    restart();
    int backtracks = 0;
    while (!finished_) {
      progress.show(status(backtracks));
      found.furthestX = std::max(found.furthestX, games_->heroX());
      const std::size_t start = plan_.jumpHeld.size();
      std::vector<Move> moves = movesAfter(plan_, options_.waitSlots);
      // Moves that led from this slot to a dead end are left out. When none remain, the results
      // are empty and the search goes back a step further.
      std::erase_if(moves, [&](const Move& m) { return bans_[start].contains(m); });
      const std::vector<Result> results =
          moves.empty() ? std::vector<Result>{}
                        : forkEach(moves.size(), options_.workers,
                                   [&](std::size_t i) { return judgeFirst(moves[i]); });
      std::size_t best = 0;
      for (std::size_t i = 1; i < results.size(); ++i) {
        // Strictly greater, so that on a tie the earlier candidate stays, the one with the shorter
        // wait and then the shorter hold.
        if (results[i].score > results[best].score) {
          best = i;
        }
      }
      // The best being dead means that every candidate is dead or idle. The search gives up when
      // there is no step left to undo or the allowance is spent; the schedule kept so far is still
      // returned, for the report of where it ended.
      if (results.empty() || results[best].dead || results[best].idle) {
        if (history_.empty() || ++backtracks > options_.maxBacktracks) {
          break;
        }
        backtrack();
        continue;
      }
      // A wait with no jump is kept only in part: the next look ahead sees further.
      Move move = moves[best];
      if (move.hold == 0) {
        // Rounded up, so a wait of 5 keeps 3 slots and a wait of 1 still moves on.
        move.wait = (move.wait + 1) / 2;
      }
      // Records the candidate as it was offered, not the shortened wait. A ban is matched against
      // the offered moves, so a ban on a wait of 3 would not stop a wait of 5 from being chosen
      // again.
      history_.emplace_back(start, moves[best]);
      commit(move);
      if (options_.verbose) {
        std::fprintf(stderr, "slot %zu: wait %d hold %d -> pills %d, lives lost %d\n", start,
                     move.wait, move.hold, results[best].pills, results[best].livesLost);
      }
    }
    // Asked once more, as the last commit came after the reading at the top of the loop.
    found.furthestX = std::max(found.furthestX, games_->heroX());
    found.schedule = plan_;
    found.finished = finished_;
    const json r = games_->run(0);
    found.pills = r["pills"].get<int>();
    found.pillsTotal = r["pillsTotal"].get<int>();
    return found;
  }

 private:
  /// How far the kept schedule has come, in the run's own seconds and its pills.
  [[nodiscard]] std::string status(int backtracks) const {
    const json r = games_->run(0);
    // At 60 ticks a second, 50 slots are 300 ticks, or 5 s of the run.
    const double seconds =
        static_cast<double>(plan_.jumpHeld.size() * kSlotTicks) / platform::kTicksPerSecond;
    std::array<char, 160> text{};
    std::snprintf(text.data(), text.size(),
                  "level %d: searching, %.1f s of the run found, %d of %d pills, %d of %d steps "
                  "back",
                  options_.level, seconds, r["pills"].get<int>(), r["pillsTotal"].get<int>(),
                  backtracks, options_.maxBacktracks);
    return text.data();
  }

  void restart() {
    // The old games are destroyed before the new ones are made, so two sets never exist at once.
    games_.reset();
    games_ = std::make_unique<Games>(options_);
    finished_ = false;
    // A game cannot be stepped back, so the kept schedule is played again from its first slot; a
    // step back costs more the longer the schedule is.
    for (std::size_t slot = 0; slot < plan_.jumpHeld.size(); ++slot) {
      games_->play(plan_, slot);
    }
  }

  /// Plays a move on the kept games, stopping at the slot that reaches the finishing box.
  void commit(const Move& move) {
    const std::size_t from = plan_.jumpHeld.size();
    append(plan_, move);
    for (std::size_t slot = from; slot < plan_.jumpHeld.size(); ++slot) {
      games_->play(plan_, slot);
      if (games_->run(0)["finished"].get<bool>()) {
        // Drops the slots after the finish: if slot 7 of a move over slots 5 to 9 reaches it, the
        // schedule ends with 8 slots.
        plan_.jumpHeld.resize(slot + 1);
        finished_ = true;
        return;
      }
    }
  }

  void backtrack() {
    const auto [slot, move] = history_.back();
    history_.pop_back();
    // Bans at later slots were found after the move now undone and say nothing about another way
    // there. Those at this slot stay and add up, so each return tries something new.
    bans_.erase(bans_.upper_bound(slot), bans_.end());
    bans_[slot].insert(move);
    plan_.jumpHeld.resize(slot);
    if (options_.verbose) {
      std::fprintf(stderr, "back to slot %zu\n", slot);
    }
    restart();
  }

  /// In a forked copy: plays the first move, then judges it by its best second move.
  Result judgeFirst(const Move& first) {
    Schedule plan = plan_;
    const std::size_t from = plan.jumpHeld.size();
    append(plan, first);
    if (!playMove(*games_, plan, from, first)) {
      return kIdle;
    }
    const int touches = first.hold > 0 ? 1 : 0;
    Result here = games_->judge(touches);
    // No second move can change this outcome, so none is played.
    if (here.dead || here.finished) {
      return here;
    }
    const std::vector<Move> seconds = movesAfter(plan, options_.waitSlots);
    // One at a time: this already runs in one of the `workers` copies, and more would multiply the
    // processes.
    const std::vector<Result> results = forkEach(seconds.size(), 1, [&](std::size_t i) {
      Schedule more = plan;
      append(more, seconds[i]);
      // Plays on with the jump finger lifted, so that a jump which ends in a fall shows as dead
      // before it is judged.
      more.jumpHeld.insert(more.jumpHeld.end(), options_.tailSlots, false);
      if (!playMove(*games_, more, plan.jumpHeld.size(), seconds[i])) {
        return kIdle;
      }
      return games_->judge(touches + (seconds[i].hold > 0 ? 1 : 0));
    });
    Result best;
    for (const Result& result : results) {
      // Starts from a dead Result, so the first move counts as alive only if some second move
      // survives it.
      if (result.score > best.score) {
        best = result;
      }
    }
    return best;
  }

  // A reference, so the options must outlive the search.
  const SearchOptions& options_;
  std::unique_ptr<Games> games_;
  Schedule plan_;
  bool finished_ = false;
  std::vector<std::pair<std::size_t, Move>> history_;
  std::map<std::size_t, std::set<Move>> bans_;
};

}  // namespace

Found findRoute(const SearchOptions& options) { return Search(options).run(); }

std::string routeScript(int level, const Found& found) {
  std::ostringstream out;
  const int needed = static_cast<int>(std::ceil(0.8 * found.pillsTotal));
  out << "# Level " << level << " by touches alone: " << found.pills << " of " << found.pillsTotal
      << " pills (" << needed << " give three stars).\n"
      << "# Written by routefinder; the jump finger is 1, the gun finger 2, a slot is "
      << kSlotTicks << " ticks.\n"
      << "until run.started true\n";
  for (std::size_t slot = 0; slot < found.schedule.jumpHeld.size(); ++slot) {
    for (const std::string& line : found.schedule.slotLines(slot)) {
      out << line << '\n';
    }
  }
  for (const std::string& line : found.schedule.closingLines()) {
    out << line << '\n';
  }
  // The pill count is the one the first game reached, so a seed on which the same touches collect
  // another number fails the check.
  out << "until run.finished true\n"
      << "expect run.dead false\n"
      << "expect run.pills " << found.pills << "\n"
      << "until overlay \"sceneFinish\"\n";
  return out.str();
}

std::string checkScript(const std::string& script, int level, std::uint64_t seed,
                        const std::filesystem::path& assets) {
  screens::CommandLine line;
  line.assets = assets.string();
  const std::filesystem::path data = screens::freshTemporaryFolder();
  std::string failure;
  {
    platform::HostOptions host = screens::hostOptions(line, data, true);
    host.seed = seed;
    screens::App app(host);
    app.launch(false);
    app.enterLevel(level);
    std::ostream silent(nullptr);
    playtest::Script runner(app, silent);
    std::istringstream in(script);
    std::string text;
    // Stops at the first command that fails, and that line with what was found becomes the result;
    // an empty string means that the whole script passed.
    while (failure.empty() && std::getline(in, text)) {
      const playtest::Outcome outcome = runner.run(text);
      if (!outcome.ok) {
        failure = text + ": found " + outcome.found;
      }
    }
  }
  // Only after the block above has destroyed the app that uses the folder.
  std::filesystem::remove_all(data);
  return failure;
}

}  // namespace routefinder

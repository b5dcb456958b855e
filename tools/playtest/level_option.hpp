#pragma once
// The check of a --level option: a level from 1 to the count of levels, which is a setting of the
// level grid; a level past it says where the count is set, since a level just added meets it.

#include <CLI/CLI.hpp>
#include <string>

#include "levelselect/settings.hpp"

namespace playtest {

inline CLI::Validator levelOfTheGame() {
  const int total = levelselect::LevelSelectSettings{}.totalLevels;
  return {[total](const std::string& text) -> std::string {
            int level = 0;
            if (CLI::detail::lexical_cast(text, level) && level >= 1 && level <= total) {
              return {};
            }
            return "level " + text + " is not one of the " + std::to_string(total) +
                   " levels (the count is totalLevels in src/levelselect/settings.hpp)";
          },
          "1.." + std::to_string(total)};
}

}  // namespace playtest

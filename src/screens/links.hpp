#pragma once
// The store links, built from the settings: the game's page (RATE US) and the maker's page of
// games. A link needs every setting it is made of; when one is absent, not a text or empty the
// link is not made, and the setting that is missing is named instead, with what is wrong.

#include <string>

#include "platform/services/settings.hpp"
#include "platform/services/system.hpp"

namespace screens {

struct Link {
  std::string url;      ///< empty when nothing is to be opened
  std::string missing;  ///< the first setting that is not a text of something, if any
  std::string fault;  ///< what is wrong with it: "is absent", "is empty", "is a number, not a text"
};

/// Whether an "iPhone OS" version opens the store application rather than the reviews page:
/// a "7", any one character and a "0" in a row anywhere in the version text.
bool opensStoreApp(const std::string& version);

/// RATE US: the game's page in the store of the platform named.
Link gamePageLink(const platform::Settings& settings, const std::string& platformName,
                  const std::string& version);

/// The maker's page of games: the artist page on "iPhone OS", the developer page elsewhere.
Link makerPageLink(const platform::Settings& settings, const std::string& platformName);

/// Opens a made link; for one that could not be made prints one line naming the setting.
void openLink(platform::System& system, const Link& link);

}  // namespace screens

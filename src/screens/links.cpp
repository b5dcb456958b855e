/*
 * Builds store links from settings and opens them, carrying any failure inside the Link rather
 * than throwing. Each link function asks a LinkBuilder for its identifiers and then for the page's
 * address; the builder remembers the first unusable setting, and openLink either opens the result
 * or reports that setting.
 */
#include "screens/links.hpp"

#include <cstdio>
#include <string>

#include "platform/json_kind.hpp"

namespace screens {
namespace {

/// Builds scheme://host + path from settings, or names the first one that is not a text of
/// something, and what it is instead.
class LinkBuilder {
 public:
  // One builder serves one link: a remembered fault is never cleared, so it would spoil any later
  // link made with it.
  explicit LinkBuilder(const platform::Settings& settings) : settings_(&settings) {}

  /// The value of a setting; the first that is no usable text is remembered as the missing one.
  std::string need(const std::string& path) {
    const nlohmann::json* value = settings_->find(path);
    std::string fault;
    if (value == nullptr) {
      fault = "is absent";
    } else if (!value->is_string()) {
      // The type is tested before get_ref below, which throws when the value is not a string.
      fault = std::string("is ") + platform::jsonKind(*value) + ", not a text";
    } else if (value->get_ref<const std::string&>().empty()) {
      fault = "is empty";
    }
    // Only the first fault is kept, so the order of the need() calls decides which setting is
    // reported.
    if (!fault.empty() && missing_.empty()) {
      missing_ = path;
      fault_ = fault;
    }
    return fault.empty() ? value->get<std::string>() : "";
  }

  // Call it after the need() calls for the identifiers: a fault in any of them also stops the link
  // here, even when scheme and host are good. `pathAndQuery` brings its own leading slash, as
  // nothing is put between it and the host.
  Link make(const std::string& page, const std::string& pathAndQuery) {
    const std::string scheme = need(page + ".scheme");
    const std::string host = need(page + ".host");
    if (!missing_.empty()) {
      return {"", missing_, fault_};
    }
    return {scheme + "://" + host + pathAndQuery, "", ""};
  }

 private:
  const platform::Settings* settings_;
  std::string missing_;
  std::string fault_;
};

}  // namespace

bool opensStoreApp(const std::string& version) {
  // Written as i + 2 < size, so that a text shorter than three characters ends the loop at once;
  // size() - 2 would wrap round. "7.0.4" matches at its start, "6.1.3" nowhere.
  for (std::size_t i = 0; i + 2 < version.size(); ++i) {
    if (version[i] == '7' && version[i + 2] == '0') {
      return true;
    }
  }
  return false;
}

Link gamePageLink(const platform::Settings& settings, const std::string& platformName,
                  const std::string& version) {
  LinkBuilder links(settings);
  if (platformName == "iPhone OS") {
    const std::string id = links.need("links.ios.gameStoreId");
    if (opensStoreApp(version)) {
      return links.make("links.ios.storeApp", "/app/id" + id);
    }
    return links.make("links.ios.reviewsPage",
                      "/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=" + id +
                          "&pageNumber=0&sortOrdering=2&type=Purple+Software&mt=8");
  }
  if (platformName == "Android") {
    const std::string id = links.need("links.android.gamePackage");
    return links.make("links.android.detailsPage", "/store/apps/details?id=" + id);
  }
  // Any other platform gets a Link with all fields empty, on which openLink does nothing and
  // prints nothing.
  return {};
}

Link makerPageLink(const platform::Settings& settings, const std::string& platformName) {
  LinkBuilder links(settings);
  if (platformName == "iPhone OS") {
    const std::string name = links.need("links.ios.makerNameInLink");
    const std::string id = links.need("links.ios.makerArtistId");
    return links.make("links.ios.artistPage", "/us/artist/" + name + "/id" + id);
  }
  // Unlike gamePageLink, every platform name other than "iPhone OS" comes here.
  const std::string id = links.need("links.android.makerDeveloperId");
  return links.make("links.android.developerPage", "/store/apps/dev?id=" + id);
}

void openLink(platform::System& system, const Link& link) {
  if (!link.url.empty()) {
    system.openUrl(link.url);
  } else if (!link.missing.empty()) {
    std::fprintf(stderr, "links: the setting %s %s, so no link is opened\n", link.missing.c_str(),
                 link.fault.c_str());
  }
}

}  // namespace screens

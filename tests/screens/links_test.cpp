// The store links, made from the settings by platform, and the name of a missing setting.

#include "screens/links.hpp"

#include <gtest/gtest.h>

namespace screens {
namespace {

using nlohmann::json;

// Shared by all tests here and never changed; a test that needs a faulty setting alters a copy of
// its values. Each page has its own host, so a url shows which page was chosen.
const platform::Settings kSettings(json{
    {"links",
     {{"ios",
       {{"gameStoreId", "123"},
        {"makerNameInLink", "rooftop-makers"},
        {"makerArtistId", "456"},
        {"storeApp", {{"scheme", "store"}, {"host", "apps.example"}}},
        {"reviewsPage", {{"scheme", "https"}, {"host", "reviews.example"}}},
        {"artistPage", {{"scheme", "https"}, {"host", "artists.example"}}}}},
      {"android",
       {{"gamePackage", "com.example.rooftop"},
        {"makerDeveloperId", "Makers"},
        {"detailsPage", {{"scheme", "market"}, {"host", "details.example"}}},
        {"developerPage", {{"scheme", "https"}, {"host", "dev.example"}}}}}}}});

TEST(Links, StoreApplicationOnlyForVersionsWithSevenAnyZero) {
  // The pattern is a 7, any one character and a 0, found anywhere in the text: 17.0.1 matches by
  // its "7.0" and x7y0 by its "7y0", while 70 has nothing between the two digits.
  for (const char* version : {"7.0", "7.0.6", "17.0.1", "x7y0"}) {
    EXPECT_TRUE(opensStoreApp(version));
  }
  for (const char* version : {"7.1", "8.0", "12.4", "70", ""}) {
    EXPECT_FALSE(opensStoreApp(version));
  }
}

TEST(Links, GamePageByPlatform) {
  const std::string reviews =
      "https://reviews.example/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=123"
      "&pageNumber=0&sortOrdering=2&type=Purple+Software&mt=8";
  struct Case {
    const char* platform;
    const char* version;
    std::string url;
  };
  // The version matters on iOS alone: 17.0.1 goes to the store application by the pattern above,
  // 8.0 and 12.4 to the reviews page.
  for (const Case& c :
       {Case{"iPhone OS", "7.0.6", "store://apps.example/app/id123"},
        Case{"iPhone OS", "17.0.1", "store://apps.example/app/id123"},
        Case{"iPhone OS", "8.0", reviews}, Case{"iPhone OS", "12.4", reviews},
        Case{"Android", "13", "market://details.example/store/apps/details?id=com.example.rooftop"},
        Case{"Linux", "6.1", ""}}) {
    const Link link = gamePageLink(kSettings, c.platform, c.version);
    EXPECT_EQ(link.url, c.url) << c.platform << " " << c.version;
    // Linux has no game page, which is not a fault in the settings: the url is empty and still no
    // setting is named.
    EXPECT_EQ(link.missing, "");
  }
}

TEST(Links, MakerPageOnIosElseTheAndroidStore) {
  EXPECT_EQ(makerPageLink(kSettings, "iPhone OS").url,
            "https://artists.example/us/artist/rooftop-makers/id456");
  // Unlike the game page, the maker page has a fallback, so Linux gets the Android address.
  for (const char* name : {"Android", "Linux"}) {
    EXPECT_EQ(makerPageLink(kSettings, name).url, "https://dev.example/store/apps/dev?id=Makers");
  }
}

TEST(Links, AnEmptySettingMakesNoLinkAndIsNamed) {
  json values = kSettings.values();
  values["links"]["android"]["detailsPage"]["host"] = "";
  values["links"]["ios"]["makerArtistId"] = "";
  const platform::Settings settings(values);
  EXPECT_EQ(gamePageLink(settings, "Android", "").url, "");
  EXPECT_EQ(gamePageLink(settings, "Android", "").missing, "links.android.detailsPage.host");
  EXPECT_EQ(makerPageLink(settings, "iPhone OS").missing, "links.ios.makerArtistId");
  // With no settings at all several are absent, yet one is named: the developer id comes before
  // the page's scheme and host.
  EXPECT_EQ(makerPageLink(platform::Settings(), "Linux").missing, "links.android.makerDeveloperId");

  platform::System system({"Android", "13", 1}, true);
  // A link without a url may be passed on to openLink; the system then records no opened link.
  openLink(system, gamePageLink(settings, "Android", ""));
  EXPECT_TRUE(system.links().empty());
}

TEST(Links, ASettingThatIsNoTextIsNamedWithWhatItIs) {
  // Each case puts one value in the same place, so the url and the named path stay equal and only
  // the fault text differs.
  const struct {
    json value;  ///< null: the key is taken out
    const char* fault;
  } cases[] = {
      {"", "is empty"},
      {nullptr, "is absent"},
      {7, "is a number, not a text"},
      {json::object(), "is an object, not a text"},
      {json::array({"https"}), "is a list, not a text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.dump());
    json values = kSettings.values();
    json& page = values["links"]["android"]["detailsPage"];
    // Null marks the case where the key is erased, so it cannot also stand for a key that holds
    // null; that case follows after the loop.
    if (c.value.is_null()) {
      page.erase("scheme");
    } else {
      page["scheme"] = c.value;
    }
    const Link link = gamePageLink(platform::Settings(values), "Android", "");
    EXPECT_EQ(link.url, "");
    EXPECT_EQ(link.missing, "links.android.detailsPage.scheme");
    EXPECT_EQ(link.fault, c.fault);
  }
  json values = kSettings.values();
  // The key is present here and holds null, which is told apart from an absent key: "is null, not
  // a text" against "is absent".
  values["links"]["android"]["detailsPage"]["scheme"] = nullptr;
  EXPECT_EQ(gamePageLink(platform::Settings(values), "Android", "").fault, "is null, not a text");
}

}  // namespace
}  // namespace screens

/*
 * Tests two services that need no network: settings read from a JSON tree, and the recorder of ad
 * calls. Settings are looked up by dotted path, and a path that does not lead to a text reads as
 * empty instead of failing. Loading is stricter and throws an error that names the file and what
 * is wrong with it.
 */
#include "platform/services/settings.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/services/ads.hpp"

namespace fs = std::filesystem;
using platform::Settings;
using testing::AllOf;
using testing::HasSubstr;

namespace {

TEST(Settings, ShippedFileHasEveryIdentifierEmpty) {
  const Settings s = Settings::load("assets/settings.json");
  int texts = 0;
  // A std::function is used because the walk calls itself by name. Only objects are descended
  // into, so an array, number or null in the file fails the text check.
  std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& j) {
    if (j.is_object()) {
      for (const auto& [k, v] : j.items()) {
        visit(v);
      }
    } else {
      ASSERT_TRUE(j.is_string()) << j;
      EXPECT_EQ(j, "");
      ++texts;
    }
  };
  visit(s.values());
  // Guards against a walk that passes because it met hardly any values.
  EXPECT_GT(texts, 20);
  // The paths the game reads exist (absent and empty read the same, so check the tree).
  EXPECT_TRUE(s.values()["ads"]["caching"]["android"].contains("appSignature"));
  EXPECT_TRUE(s.values()["links"]["android"]["developerPage"].contains("host"));
}

TEST(Settings, TextFollowsADottedPath) {
  const Settings s(nlohmann::json::parse(
      R"({"links": {"ios": {"host": "h", "n": 3}}, "top": "t", "list": ["x"]})"));
  EXPECT_EQ(s.text("links.ios.host"), "h");
  EXPECT_EQ(s.text("top"), "t");
  EXPECT_EQ(s.text("links.ios.n"), "");  // not a text
  EXPECT_EQ(s.text("links.ios"), "");    // an object
  EXPECT_EQ(s.text("links.android.host"), "");
  // The path goes on past a text, which has no members to look in.
  EXPECT_EQ(s.text("top.deeper"), "");
  // Array elements cannot be reached by index.
  EXPECT_EQ(s.text("list.0"), "");
  EXPECT_EQ(s.text(""), "");
}

TEST(Settings, LoadErrorsNameTheFileAndTheFault) {
  // The process id keeps test processes running at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("settings_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  struct Case {
    const char* content;  // null: no file at all
    const char* fault;
  };
  const Case cases[] = {{nullptr, "missing"},
                        {"{\"ads\": ", "not valid JSON"},
                        {"[1, 2]", "not hold a JSON object"},
                        {"\"text\"", "not hold a JSON object"}};
  for (const Case& c : cases) {
    const fs::path file = dir / "settings.json";
    // Clears the previous case's file; removing one that does not exist is no error.
    fs::remove(file);
    if (c.content) {
      // The stream is a temporary, closed at the end of this statement, so the content is on disk
      // before load reads it.
      std::ofstream(file) << c.content;
    }
    try {
      Settings::load(file);
      ADD_FAILURE() << "no error for " << c.fault;
    } catch (const std::runtime_error& e) {
      EXPECT_THAT(e.what(), AllOf(HasSubstr(file.string()), HasSubstr(c.fault)));
    }
  }
  fs::remove_all(dir);
}

TEST(Ads, EveryCallIsRecordedAndNothingIsPrinted) {
  platform::Ads ads;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  ads.startOnlyStart({{"Android", "a1"}, {"iPhone OS", "i1"}});
  ads.cachingStart("app", "0123456789abcdef0123456789abcdef01234567");
  ads.cachingCache("interstitial");
  ads.fullScreenStart("net", "banner");
  ads.fullScreenLoad("interstitial");
  ads.fullScreenShow("interstitial", "unit");
  EXPECT_EQ(testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr(), "");
  // Stops here on a wrong count, since the checks below index up to 5.
  ASSERT_EQ(ads.calls().size(), 6U);
  EXPECT_EQ(ads.calls()[1].service, "caching");
  EXPECT_EQ(ads.calls()[1].args["appSignature"], "0123456789abcdef0123456789abcdef01234567");
  EXPECT_EQ(ads.calls()[5].operation, "show");
  EXPECT_EQ(ads.calls()[5].args["unitId"], "unit");
}

}  // namespace

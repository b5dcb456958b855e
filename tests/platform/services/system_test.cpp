/*
 * Exercises links and alerts on a System built to record. Alerts form a stack: a button press goes
 * to the newest, while a cancel names its alert by id. An alert leaves the stack before its
 * handler runs, which lets handlers cancel or open alerts themselves.
 */
#include "platform/services/system.hpp"

#include <gtest/gtest.h>

#include <vector>

using platform::AlertEvent;
using platform::System;

namespace {

System recording() { return System({"Android", "4.4", 1234}, true); }

TEST(System, LinksAreRecordedAndAnEmptyOneOpensNothing) {
  System sys = recording();
  EXPECT_TRUE(sys.openUrl("market://details?id=x"));
  EXPECT_FALSE(sys.openUrl(""));
  EXPECT_EQ(sys.links(), std::vector<std::string>{"market://details?id=x"});
  EXPECT_EQ(sys.info().platformName, "Android");
}

TEST(System, AlertsStackAndEachClosesOnce) {
  System sys = recording();
  std::vector<std::string> seen;
  auto record = [&](const char* who) {
    // The name is copied because the outer parameter is gone by the time the handler runs.
    return [&seen, who](const AlertEvent& e) {
      seen.push_back(std::string(who) +
                     (e.action == AlertEvent::Action::Clicked ? " clicked " : " cancelled ") +
                     std::to_string(e.index));
    };
  };
  const auto first = sys.showAlert("Exit", "Are you sure?", {"No", "Yes"}, record("first"));
  const auto second = sys.showAlert("Other", "", {"OK"}, record("second"));
  EXPECT_NE(first.value, second.value);
  ASSERT_NE(sys.alert(), nullptr);
  EXPECT_EQ(sys.alert()->title, "Other");

  sys.pressAlertButton(1);  // the top one
  ASSERT_NE(sys.alert(), nullptr);
  EXPECT_EQ(sys.alert()->title, "Exit");
  sys.cancelAlert(second);  // already closed: nothing
  sys.cancelAlert(first);
  sys.cancelAlert(first);
  EXPECT_EQ(sys.alert(), nullptr);
  sys.pressAlertButton(2);  // none open: nothing
  // Buttons count from 1, so "OK" reports 1, and a cancel reports 0. The repeated cancel and the
  // press with no alert open add nothing.
  EXPECT_EQ(seen, (std::vector<std::string>{"second clicked 1", "first cancelled 0"}));
}

TEST(System, AHandlerMayCancelItsOwnAlertOrOpenANewOne) {
  System sys = recording();
  int cancelled = 0;
  platform::AlertId id;
  // The handler captures the id by reference, as showAlert returns it only after the handler has
  // been made.
  id = sys.showAlert("Exit", "Are you sure?", {"No", "Yes"}, [&](const AlertEvent& e) {
    if (e.action == AlertEvent::Action::Cancelled) {
      ++cancelled;
    }
    if (e.index == 1) {
      sys.cancelAlert(id);  // "No" cancels the alert, which is already closed
    }
    if (e.index == 2) {
      sys.showAlert("Again", "", {"OK"}, nullptr);
    }
  });
  sys.pressAlertButton(1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(sys.alert(), nullptr);
  id = sys.showAlert("Exit", "", {"No", "Yes"}, [&](const AlertEvent& e) {
    if (e.index == 2) {
      sys.showAlert("Again", "", {"OK"}, nullptr);
    }
  });
  sys.pressAlertButton(2);
  // Had the old alert been closed after its handler, the new one on top could have been lost.
  ASSERT_NE(sys.alert(), nullptr);
  EXPECT_EQ(sys.alert()->title, "Again");
  sys.pressAlertButton(1);  // a null handler is fine
  EXPECT_EQ(sys.alert(), nullptr);
}

}  // namespace

#pragma once
// A stage with rectangles that log the touches they get, for the input tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/display.hpp"
#include "platform/input/input.hpp"
#include "platform/input/phase_name.hpp"
#include "platform/services/system.hpp"
#include "platform/time/clock.hpp"

namespace platform {

struct InputTest : ::testing::Test {
  Display display{"assets"};
  System system{{"Linux", "", 0}, true};
  Input input{display};
  std::vector<std::string> log;

  InputTest() {
    input.setSystem(&system);
    system.setMultitouch(true);
  }

  /// A rectangle by its top-left corner, whose touches are logged as "name phase".
  Ref<Rect> zone(const std::string& name, double x, double y, double w, double h,
                 bool handles = true, Group* parent = nullptr) {
    Ref<Rect> r = display.newRect(parent ? *parent : display.stage(), x, y, w, h);
    r->setAnchor(0, 0);
    r->setPosition(x, y);
    r->name = name;
    r->addTouchListener([this, name, handles](const TouchEvent& e) {
      log.push_back(name + " " + phaseName(e.phase));
      return handles;
    });
    return r;
  }
  void tap(double x, double y, std::int64_t finger = 0) {
    input.fingerDown(finger, x, y);
    input.update();
    input.fingerUp(finger, x, y);
    input.update();
  }
  using Log = std::vector<std::string>;
};

}  // namespace platform

// Sprite sequences in game time: loops, counted plays, bounce, explicit frame lists.

#include <gtest/gtest.h>

#include "fixtures.hpp"

using platform::SpriteSequence;

namespace {

constexpr double kTick = 1000.0 / 60;

class SpriteTest : public ::testing::Test {
 protected:
  SpriteTest() {
    assets.image("strip.png", 80, 10, {}, 8);
    platform::SheetFrames frames;
    for (int i = 0; i < 8; ++i) {
      frames.frames.push_back({i * 10, 0, 10, 10});
    }
    frames.sheetContentWidth = 80, frames.sheetContentHeight = 10;
    sheet = display.newImageSheet("strip.png", frames);
  }
  platform::Ref<platform::Sprite> make() {
    return display.newSprite(display.stage(), sheet,
                             {{"run", 1, 4, {}, 400, 0, false},
                              {"once", 5, 3, {}, 300, 1, false},
                              {"swing", 1, 1, {2, 4, 6}, 300, 0, true},
                              {"ticks", 1, 3, {}, 0, 2, false}});
  }

  display_test::Assets assets;
  platform::Display display{assets.root()};
  std::shared_ptr<platform::ImageSheet> sheet;
};

struct Played {
  const char* sequence;
  double ms;  // game time, in ticks of kTick where it matters
  int frame;
  int sheetFrame;
  bool playing;
};

}  // namespace

TEST_F(SpriteTest, SequencesAdvanceWithTheDisplaysTicks) {
  const Played cases[] = {
      {"run", 0, 1, 1, true},           {"run", 100, 2, 2, true},
      {"run", 399, 4, 4, true},         {"run", 450, 1, 1, true},     // loops for ever
      {"once", 250, 3, 7, true},        {"once", 1000, 3, 7, false},  // stops on its last frame
      {"swing", 100, 2, 4, true},       {"swing", 200, 3, 6, true},
      {"swing", 300, 2, 4, true},       {"swing", 400, 1, 2, true},  // and back again
      {"ticks", 2 * kTick, 3, 3, true}, {"ticks", 6 * kTick, 3, 3, false},
  };
  for (const Played& c : cases) {
    SCOPED_TRACE(std::string(c.sequence) + " at " + std::to_string(c.ms));
    auto sprite = make();
    sprite->setSequence(c.sequence);
    sprite->play();
    for (double t = 0; t + kTick / 2 < c.ms; t += kTick) {
      display.tick(std::min(kTick, c.ms - t));
    }
    EXPECT_EQ(sprite->frame(), c.frame);
    EXPECT_EQ(sprite->sheetFrame(), c.sheetFrame);
    EXPECT_EQ(sprite->isPlaying(), c.playing);
    sprite->removeSelf();
  }
}

TEST_F(SpriteTest, ChoosingSequencesAndFrames) {
  auto sprite = make();
  EXPECT_EQ(sprite->sequence(), "run");
  EXPECT_FALSE(sprite->isPlaying());
  sprite->play();
  display.tick(150);
  sprite->setSequence("no such sequence");  // changes nothing
  EXPECT_EQ(sprite->sequence(), "run");
  EXPECT_TRUE(sprite->isPlaying());
  sprite->setSequence("once");  // first frame, stopped
  EXPECT_EQ(sprite->sheetFrame(), 5);
  EXPECT_FALSE(sprite->isPlaying());
  display.tick(500);
  EXPECT_EQ(sprite->frame(), 1);
  sprite->setFrame(3);
  sprite->play();
  display.tick(50);
  EXPECT_EQ(sprite->frame(), 3);  // carries on from the frame it was set to
  display.tick(100);
  EXPECT_FALSE(sprite->isPlaying());
  sprite->play();  // a finished sequence plays again from the start
  EXPECT_EQ(sprite->frame(), 1);
  EXPECT_TRUE(sprite->isPlaying());
}

TEST_F(SpriteTest, FramesAreSizedInTheSheetsContentUnits) {
  platform::SheetFrames frames = sheet->frames();
  frames.sheetContentWidth = 40, frames.sheetContentHeight = 5;  // a sheet drawn at half size
  auto half = display.newImageSheet("strip.png", frames);
  auto sprite = display.newSprite(display.stage(), half, {{"all", 1, 8, {}, 800, 0, false}});
  EXPECT_DOUBLE_EQ(sprite->width(), 5);
  EXPECT_DOUBLE_EQ(sprite->height(), 5);
  EXPECT_DOUBLE_EQ(make()->width(), 10);
  auto still = display.newImageFromSheet(display.stage(), half, 8);
  EXPECT_DOUBLE_EQ(still->width(), 5);
  EXPECT_FALSE(display.newImageFromSheet(display.stage(), half, 9));
  EXPECT_EQ(display.newImageSheet("missing.png", frames), nullptr);
}

namespace {

const char* phaseName(platform::SpriteEvent::Phase p) {
  using Phase = platform::SpriteEvent::Phase;
  switch (p) {
    case Phase::Began:
      return "began";
    case Phase::Next:
      return "next";
    case Phase::Bounce:
      return "bounce";
    case Phase::Loop:
      return "loop";
    case Phase::Ended:
      return "ended";
  }
  return "?";
}

struct Told {
  const char* sequence;
  double tickMs;
  int ticks;
  const char* heard;  // the phases of each tick, ticks apart by "|"
};

}  // namespace

TEST_F(SpriteTest, ListenersHearWhatTheAnimationDoesInEachTick) {
  const Told cases[] = {
      {"run", 100, 6, "began next|next|next|loop|next|next"},  // 4 frames of 100 ms, for ever
      {"run", 50, 4, "began|next||next"},                      // no frame shown anew, no event
      {"run", 250, 2, "began next|loop"},                      // frames skipped: the loop counts
      {"once", 100, 5, "began next|next|ended||"},             // 3 frames once, kept on the last
      {"swing", 100, 7, "began next|bounce|next|loop|next|bounce|next"},  // 1 2 3 2 1 2 3 2
  };
  for (const Told& c : cases) {
    SCOPED_TRACE(std::string(c.sequence) + " in ticks of " + std::to_string(c.tickMs));
    auto sprite = make();
    sprite->setSequence(c.sequence);
    std::string heard;
    sprite->addSpriteListener([&](const platform::SpriteEvent& e) {
      EXPECT_TRUE(e.target.sameAs(sprite));
      EXPECT_EQ(e.sequence, c.sequence);
      if (!heard.empty() && heard.back() != '|') {
        heard += ' ';
      }
      heard += phaseName(e.phase);
    });
    sprite->play();
    EXPECT_EQ(heard, "");  // told in the tick, not in the call
    for (int i = 0; i < c.ticks; ++i) {
      if (i > 0) {
        heard += '|';
      }
      display.tick(c.tickMs);
    }
    EXPECT_EQ(heard, c.heard);
    sprite->removeSelf();
  }
}

TEST_F(SpriteTest, AListenerMayRemoveItsSpriteAndMakeOthers) {
  auto first = make();
  std::vector<platform::Ref<platform::Sprite>> made;
  auto later = make();  // advanced after the first in the same tick
  later->play();
  int heardAfterRemoval = 0;
  first->addSpriteListener([&](const platform::SpriteEvent& e) {
    if (e.phase != platform::SpriteEvent::Phase::Next) {
      return;
    }
    first->removeSelf();
    for (int i = 0; i < 16; ++i) {  // enough to move the display's list of sprites
      made.push_back(make());
      made.back()->play();
    }
  });
  first->addSpriteListener([&](const platform::SpriteEvent& e) {
    if (e.phase == platform::SpriteEvent::Phase::Next) {
      ++heardAfterRemoval;
    }
  });
  first->play();
  display.tick(100);
  EXPECT_FALSE(first);
  EXPECT_EQ(heardAfterRemoval, 0);
  ASSERT_EQ(made.size(), 16u);
  EXPECT_EQ(later->frame(), 2);
  EXPECT_EQ(made.back()->frame(), 1);  // made in the tick: it advances from the next one
  display.tick(100);
  EXPECT_EQ(made.back()->frame(), 2);
}

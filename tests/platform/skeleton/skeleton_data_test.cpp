/*
 * Reads skeletons from JSON strings and from files on disk, then checks either the data that comes
 * back or the text of the SkeletonError thrown instead. Good input is compared field by field for
 * a small arm, and as one whole dump for the hero. Broken input goes through tables of cases, each
 * pairing an input with words its message must hold. The hero's paths are relative, so the tests
 * need a working directory that holds both "assets" and "tests".
 */
#include "platform/skeleton/skeleton_data.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "skeleton_dump.hpp"

namespace platform::skeleton {
namespace {

// The child is listed before its parent on purpose: the reader must order them.
constexpr const char* kArm = R"({
  "bones": [
    {"name": "hand", "parent": "arm", "x": 10, "rotation": 30},
    {"name": "arm", "x": 5, "y": -5, "length": 10, "scaleX": 2}
  ],
  "slots": [
    {"name": "glove", "bone": "hand", "attachment": "glove",
     "attachments": {"glove": {"x": 2, "y": 1, "width": 8, "height": 6},
                     "fist": {"width": 4, "height": 4}}}
  ],
  "animations": {
    "wave": {"bones": {"hand": {"rotate": [{"time": 0, "angle": 0},
                                           {"time": 0.75, "angle": 45, "curve": "stepped"}]}},
             "slots": {"glove": {"attachment": [{"time": 0.5, "name": "fist"},
                                                {"time": 0.6, "name": null}]}}},
    "hold": {"duration": 2}
  }
})";

TEST(SkeletonData, ReadsBonesSlotsAndAnimationsAtScale) {
  const SkeletonData data = parseSkeletonData(kArm, 0.5f, "arm.json");
  ASSERT_EQ(data.bones().size(), 2u);
  // Indices count the bones after ordering: "arm", second in the text, becomes 0, and "hand",
  // which hangs from it, becomes 1.
  EXPECT_EQ(data.bones()[0].name, "arm");
  EXPECT_FALSE(data.bones()[0].parent.has_value());
  // An empty optional is unequal to 0, so this also proves that the parent was found.
  EXPECT_EQ(data.bones()[1].parent, 0);
  // Positions, lengths and sizes follow the scale; angles and scale factors do not.
  EXPECT_FLOAT_EQ(data.bones()[0].x, 2.5f);
  EXPECT_FLOAT_EQ(data.bones()[0].length, 5);
  EXPECT_FLOAT_EQ(data.bones()[0].scaleX, 2);
  EXPECT_FLOAT_EQ(data.bones()[1].rotation, 30);

  const SlotData& glove = data.slots()[0];
  // The slot's bone index follows the sorted order too; by the order of the text "hand" would be
  // 0.
  EXPECT_EQ(glove.bone, 1);
  ASSERT_TRUE(glove.setupAttachment.has_value());
  // The setup attachment is an index into this slot's own list, so the test need not know whether
  // "glove" or "fist" comes first.
  const RegionAttachment& shown = glove.attachments[*glove.setupAttachment];
  EXPECT_EQ(shown.name, "glove");
  EXPECT_FLOAT_EQ(shown.width, 4);
  EXPECT_FLOAT_EQ(shown.y, 0.5f);

  const Animation* wave = data.findAnimation("wave");
  ASSERT_NE(wave, nullptr);
  // The slot's keys end at 0.6 and the bone's at 0.75, so the duration has to be the latest over
  // both kinds of timeline.
  EXPECT_FLOAT_EQ(wave->duration, 0.75f);  // the last key, when no duration is given
  EXPECT_EQ(wave->bones[0].rotate[1].curve, Curve::stepped);
  // A null name is a valid key that shows nothing, kept as an empty optional; an unknown name is
  // an error instead.
  EXPECT_FALSE(wave->slots[0].attachment[1].attachment.has_value());
  // With no keys at all the given duration stands, and the scale of 0.5 leaves times alone.
  EXPECT_FLOAT_EQ(data.findAnimation("hold")->duration, 2);
  EXPECT_EQ(data.findAnimation("walk"), nullptr);
}

// A broken skeleton text and a part of the message its rejection must hold.
struct Damaged {
  const char* text;
  const char* fault;
};

TEST(SkeletonData, DamagedInputNamesTheFileAndTheFault) {
  // Places in the messages count from zero, so the third slot is slots[2]. The 1e300 is a valid
  // JSON number but too big for a float. The case with bone "r" puts a sound root beside the loop
  // of "a" and "b", so ordering can begin and must still notice the two bones it can never place.
  const Damaged cases[] = {
      {"", "not valid JSON"},
      {R"({"bones": [)", "not valid JSON"},
      {"[]", "expected an object"},
      {"{}", "missing \"bones\""},
      {R"({"bones": {}})", "bones: expected an array"},
      {R"({"bones": [{"name": 3}]})", "bones[0].name: expected a string"},
      {R"({"bones": [{"name": "a", "x": "1"}]})", "bones[0].x: expected a number"},
      {R"({"bones": [{"name": "a", "y": 1e300}]})", "bones[0].y: out of range"},
      {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "duplicate bone \"a\""},
      {R"({"bones": [{"name": "a", "parent": "b"}]})", "unknown parent \"b\""},
      {R"({"bones": [{"name": "a", "parent": "a"}]})", "\"a\" is its own ancestor"},
      {R"({"bones": [{"name": "r"}, {"name": "a", "parent": "b"}, {"name": "b", "parent": "a"}]})",
       "its own ancestor"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "z"}]})",
       "slots[0].bone: unknown bone \"z\""},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": "x"}]})",
       "unknown attachment \"x\""},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}, {"name": "t", "bone": "a"},
           {"name": "s", "bone": "a"}]})",
       "hero.json: slots[2]: duplicate slot \"s\""},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a",
           "attachments": {"x": {"width": 0, "height": 3}}}]})",
       "width and height must be positive"},
      {R"({"bones": [{"name": "a"}], "animations": {"r": {"bones": {"q": {}}}}})",
       "animations.r.bones.q: unknown bone"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
           "animations": {"r": {"slots": {"t": {}}}}})",
       "animations.r.slots.t: unknown slot"},
      // An attachment key names one of its own slot's attachments, not another slot's.
      {R"({"bones": [{"name": "a"}], "slots": [
           {"name": "s", "bone": "a", "attachments": {"x": {"width": 1, "height": 1}}},
           {"name": "t", "bone": "a", "attachments": {"y": {"width": 1, "height": 1}}}],
           "animations": {"r": {"slots": {"t": {"attachment": [{"name": "y"}, {"name": "x"}]}}}}})",
       "animations.r.slots.t.attachment[1].name: unknown attachment \"x\""},
      {R"({"bones": [{"name": "a"}], "animations": {"r": {"bones": {"a": {"spin": []}}}}})",
       "unknown timeline"},
      {R"({"bones": [{"name": "a"}], "animations": {"r": {"bones": {"a": {"rotate":
           [{"time": 1}, {"time": 0.5}]}}}}})",
       "rotate[1].time: keys out of order"},
      {R"({"bones": [{"name": "a"}], "animations": {"r": {"bones": {"a": {"rotate":
           [{"time": 0, "curve": "bouncy"}]}}}}})",
       "unknown curve \"bouncy\""},
  };
  for (const Damaged& c : cases) {
    try {
      parseSkeletonData(c.text, 1, "hero.json");
      // This failure does not end the test, so the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const SkeletonError& error) {
      const std::string message = error.what();
      // Searching backwards from position 0 can match only at the very start, which makes this a
      // test of the prefix.
      EXPECT_EQ(message.rfind("hero.json: ", 0), 0u) << message;
      EXPECT_NE(message.find(c.fault), std::string::npos) << message;
    }
  }
}

// Every bone, slot, attachment and key of the hero, as the game reads her, against what the reader
// made of her before it looked names up through indices.
TEST(SkeletonData, TheShippedHeroReadsAsShePlays) {
  std::ifstream in("tests/fixtures/skeleton/hero_read.txt", std::ios::binary);
  std::ostringstream expected;
  expected << in.rdbuf();
  // A fixture that cannot be opened leaves the string empty; stopping here tells that apart from a
  // real difference.
  ASSERT_FALSE(expected.str().empty());
  // The fixture holds scaled positions, so it is tied to the scale 0.4. The dump prints nine
  // significant digits, enough to tell any two floats apart, so the slightest change in a value
  // shows.
  EXPECT_EQ(dumped(readSkeletonData("assets/skeleton/mavra.json", 0.4f)), expected.str());
}

TEST(SkeletonData, UnreadableFilesAreErrorsNotCrashes) {
  const auto dir = std::filesystem::temp_directory_path() / "skeleton_data_test";
  std::filesystem::create_directories(dir);
  const auto huge = dir / "huge.json";
  {
    // The inner block closes the stream, so the whole file is on disk before the reader opens it.
    std::ofstream out(huge, std::ios::binary);
    // One byte over the limit. Blanks alone are not valid JSON either, so getting "too large"
    // shows that the size is judged before the content.
    out << std::string(kMaxSkeletonFileBytes + 1, ' ');
  }
  // Deep nesting must not exhaust the stack, neither parsing nor freeing.
  const auto deep = dir / "deep.json";
  {
    std::ofstream out(deep, std::ios::binary);
    // The brackets balance, so this is valid JSON and fails only for being an array. Its 600,000
    // bytes have to stay within kMaxSkeletonFileBytes, or the size would be reported instead.
    out << std::string(300'000, '[') << std::string(300'000, ']');
  }
  const auto pipe = dir / "pipe.json";
  // An ordinary open of a pipe for reading waits for a writer, and none comes here: a reader that
  // did not look at the kind of file first would hang the test, not fail it.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  const struct {
    std::filesystem::path file;
    const char* fault;
  } cases[] = {{dir / "missing.json", "cannot read"},
               {dir, "cannot read (a folder, not a file)"},
               {pipe, "cannot read (not a regular file)"},
               {huge, "too large"},
               {deep, "expected an object"}};
  for (const auto& c : cases) {
    try {
      readSkeletonData(c.file, 1);
      ADD_FAILURE() << "accepted " << c.file;
    } catch (const SkeletonError& error) {
      const std::string message = error.what();
      // The message must hold the path as it was passed in, folder included.
      EXPECT_NE(message.find(c.file.string()), std::string::npos) << message;
      EXPECT_NE(message.find(c.fault), std::string::npos) << message;
    }
  }
  // The pipe has to go as well, since mkfifo fails on a name that exists and the folder's name is
  // the same in each run.
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace platform::skeleton

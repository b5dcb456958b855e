// Console lines quote outside bytes with every control escaped, whatever its encoding.
#include "platform/printable.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Printable, EscapesEveryControlAndEveryByteThatIsNoUtf8AndKeepsTheRest) {
  struct Case {
    std::string_view in;
    const char* out;
  } cases[] = {
      {"plain text", "plain text"},
      {std::string_view("a\0b\x1b[2J\x7f", 8), "a\\u0000b\\u001b[2J\\u007f"},
      // C1 controls as UTF-8: the terminal's CSI, the first and the last.
      {"\xc2\x9b"
       "2J \xc2\x80\xc2\x9f",
       "\\u009b2J \\u0080\\u009f"},
      // The neighbours of the C1 range, and characters of two, three and four bytes, stay.
      {"\xc2\xa0\xc2\xbf \xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf",
       "\xc2\xa0\xc2\xbf \xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf"},
      // Lone bytes from 0x80 to 0xFF, each by its value.
      {"\x80 \x9b \xa0 \xff", "\\u0080 \\u009b \\u00a0 \\u00ff"},
      // Overlong forms (of '/' and of CSI), a surrogate and a code point past U+10FFFF.
      {"\xc0\xaf \xc1\x9b \xe0\x80\xaf \xf0\x80\x80\xaf",
       "\\u00c0\\u00af \\u00c1\\u009b "
       "\\u00e0\\u0080\\u00af "
       "\\u00f0\\u0080\\u0080\\u00af"},
      {"\xed\xa0\x80 \xf4\x90\x80\x80", "\\u00ed\\u00a0\\u0080 \\u00f4\\u0090\\u0080\\u0080"},
      // Sequences cut short, in the middle of the text and at its end; the next byte stands.
      {"\xe2\x82x \xc2", "\\u00e2\\u0082x \\u00c2"},
      {"\xf0\x9f\x98", "\\u00f0\\u009f\\u0098"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.in));
    EXPECT_EQ(platform::printable(c.in), c.out);
  }
}

}  // namespace

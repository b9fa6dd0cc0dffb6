#include "platform/base/AnsiText.h"

#include <gtest/gtest.h>

namespace {

// 乗 is 81 5C and 乙 is 81 6A in code page 936: a second byte that looks like
// "\" and one that looks like "j".
const std::string Jou = "\x81\x5C";
const std::string Otsu = "\x81\x6A";

TEST(AnsiText, SecondBytesAreNeverSeparatorsOrLetters)
{
    const struct {
        std::string text;
        std::string slashes;
        std::string upper;
        std::string lower;
    } cases[] = {
        { "a\\b", "a/b", "A\\B", "a\\b" },
        { Jou + "\\x", Jou + "/x", Jou + "\\X", Jou + "\\x" },
        { "C:\\" + Jou + "\\" + Otsu + ".dll", "C:/" + Jou + "/" + Otsu + ".dll", "C:\\" + Jou + "\\" + Otsu + ".DLL",
            "c:\\" + Jou + "\\" + Otsu + ".dll" },
        { "\x81", "\x81", "\x81", "\x81" }, // a lead byte at the end stands alone
        { "\xFF\\a", "\xFF/a", "\xFF\\A", "\xFF\\a" }, // 0xFF leads nothing
        { "\x80\\", "\x80/", "\x80\\", "\x80\\" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base::WithSlashes(c.text), c.slashes);
        EXPECT_EQ(base::UpperAscii(c.text), c.upper);
        EXPECT_EQ(base::LowerAscii(c.text), c.lower);
    }
}

} // namespace

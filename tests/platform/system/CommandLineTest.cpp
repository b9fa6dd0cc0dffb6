/*
 * Checks sys::SplitCommandLine against a table of command lines and the argument vectors each must
 * split into, with one parameterized gtest case per row. It also checks that sys::DecodeArguments
 * gives back whatever sys::EncodeArguments was given, and that DecodeArguments returns an empty
 * vector for text that is not such an encoding.
 */
#include "platform/system/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// One row of the table; name becomes the gtest case name, so it must be a valid identifier and
// unique within SplitCases.
struct SplitCase {
    const char* name;
    const char* commandLine;
    std::vector<std::string> arguments;
};

// Raw strings keep the backslashes and quotes exactly as a caller writes them.
const SplitCase SplitCases[] = {
    { "PlainWords", R"(prog a b c)", { "prog", "a", "b", "c" } },
    { "BlanksAndTabsSeparate", "prog  a\t b ", { "prog", "a", "b" } },
    { "QuotesGroupBlanks", R"(prog "a b" c)", { "prog", "a b", "c" } },
    { "QuotedProgramName", R"("/opt/my prog/run" x)", { "/opt/my prog/run", "x" } },
    { "BackslashesInProgramNameArePlain", R"(a\b\" c)", { R"(a\b\ c)" } },
    { "BackslashesBeforeOtherCharactersStay", R"(p a\\b c\d)", { "p", R"(a\\b)", R"(c\d)" } },
    { "EvenBackslashesBeforeQuoteHalveAndGroup", R"(p a\\"b c")", { "p", R"(a\b c)" } },
    { "OddBackslashesBeforeQuoteGiveLiteralQuote", R"(p a\\\"b)", { "p", R"(a\"b)" } },
    { "EscapedQuotes", R"(p \"x\")", { "p", R"("x")" } },
    { "EmptyQuotedArgument", R"(p "" x)", { "p", "", "x" } },
    { "DoubledQuoteInsideQuotes", R"(p "a""b")", { "p", R"(a"b)" } },
    { "LeadingBlankMakesEmptyProgramName", " 1234", { "", "1234" } },
    { "EmptyText", "", { "" } },
    { "UnclosedQuoteRunsToTheEnd", R"(p "a b)", { "p", "a b" } },
    { "TrailingBackslash", R"(p a\)", { "p", R"(a\)" } },
    // 乗 is the bytes 81 5C in code page 936: its second byte is no backslash.
    { "DoubleByteCharacterEndingInBackslashByte", R"(p "乗" x)", { "p", "乗", "x" } },
    { "DoubleByteProgramName", "报表 参数", { "报表", "参数" } },
};

class SplitCommandLineTest : public testing::TestWithParam<SplitCase> { };

TEST_P(SplitCommandLineTest, GivesTheArgumentsTheCallerMeant)
{
    // The whole vector is compared, so a missing or extra empty argument fails the case just as a
    // wrong word does.
    EXPECT_EQ(sys::SplitCommandLine(GetParam().commandLine), GetParam().arguments);
}

// The name generator turns each row's name into the case suffix, giving for example
// Cases/SplitCommandLineTest.EmptyText.
INSTANTIATE_TEST_SUITE_P(Cases, SplitCommandLineTest, testing::ValuesIn(SplitCases),
    [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

TEST(ArgumentsTextTest, AnyArgumentsSurviveTheRoundTrip)
{
    // Covers no arguments, one empty argument (which must stay distinct from no arguments), blanks
    // inside a word, and an argument built with an explicit length of 8 so that its embedded null
    // byte, newline and quotes survive.
    const std::vector<std::vector<std::string>> vectors = {
        {},
        { "" },
        { "report.orn", "", "second word", "-platform", "vnc:port=5900" },
        { std::string("a\0b\n\x81\x5C \"'", 8) },
    };
    for (const auto& arguments : vectors)
        EXPECT_EQ(sys::DecodeArguments(sys::EncodeArguments(arguments)), arguments);
}

TEST(ArgumentsTextTest, ATextThatIsNoSuchLineGivesNothing)
{
    // Each text must decode to an empty vector, not a partial one; streaming the text names the
    // failing input in the report.
    for (const char* text : { "6", "6g", "61  62", "61 ", " 61", "--flag" })
        EXPECT_TRUE(sys::DecodeArguments(text).empty()) << text;
}

} // namespace

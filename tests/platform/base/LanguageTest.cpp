/*
 * Checks that the system language follows the locale environment. Each case sets three variables
 * through a scoped guard, then compares GetSystemDefaultLangID and base::IsChineseUserInterface
 * with the LANGID the case expects. The cases show that the first set, non-empty variable wins, in
 * the order all, messages, lang. The "zhx_CN" case shows that a value merely starting with "zh"
 * does not count.
 */
#include "platform/base/Language.h"
#include "tests/support/ScopedLocale.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// One row of the table: a test name, the three values handed to ScopedLocale (nullptr in every
// field of the Unset case), and the LANGID expected back.
struct LocaleCase {
    const char* name;
    const char* all;
    const char* messages;
    const char* lang;
    LANGID expected;
};

class SystemLanguageTest : public testing::TestWithParam<LocaleCase> { };

TEST_P(SystemLanguageTest, FollowsFirstNonEmptyVariable)
{
    const LocaleCase& c = GetParam();
    // The guard holds the variables only for this scope, so the cases cannot leak into one
    // another.
    test::ScopedLocale locale(c.all, c.messages, c.lang);
    EXPECT_EQ(GetSystemDefaultLangID(), c.expected);
    // The Chinese check must agree with the primary language of the same LANGID, so the two
    // functions cannot drift apart.
    EXPECT_EQ(base::IsChineseUserInterface(), PRIMARYLANGID(c.expected) == LANG_CHINESE);
}

// The lambda names each instance after its case, so a failure reads as
// Cases/SystemLanguageTest.FollowsFirstNonEmptyVariable/China and so on.
INSTANTIATE_TEST_SUITE_P(Cases, SystemLanguageTest,
    testing::Values(LocaleCase { "Unset", nullptr, nullptr, nullptr, 0x0409 },
        LocaleCase { "C", nullptr, nullptr, "C", 0x0409 }, LocaleCase { "Posix", nullptr, nullptr, "POSIX", 0x0409 },
        LocaleCase { "English", nullptr, nullptr, "en_US.UTF-8", 0x0409 },
        LocaleCase { "German", nullptr, nullptr, "de_DE.UTF-8", 0x0409 },
        LocaleCase { "ChinaUtf8", nullptr, nullptr, "zh_CN.UTF-8", 0x0804 },
        LocaleCase { "China", nullptr, nullptr, "zh_CN", 0x0804 },
        LocaleCase { "Taiwan", nullptr, nullptr, "zh_TW.UTF-8", 0x0404 },
        LocaleCase { "HongKong", nullptr, nullptr, "zh_HK", 0x0C04 },
        LocaleCase { "Singapore", nullptr, nullptr, "zh_SG.GB2312", 0x1004 },
        LocaleCase { "BareZh", nullptr, nullptr, "zh", 0x0804 },
        LocaleCase { "LcAllWins", "en_US.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", 0x0409 },
        LocaleCase { "MessagesBeforeLang", nullptr, "zh_CN.UTF-8", "en_US.UTF-8", 0x0804 },
        LocaleCase { "EmptyIsSkipped", "", "", "zh_TW", 0x0404 },
        LocaleCase { "NotAPrefixMatch", nullptr, nullptr, "zhx_CN", 0x0409 }),
    [](const testing::TestParamInfo<LocaleCase>& info) { return std::string(info.param.name); });

// Changing LANG on a live guard must change the answer at once, which shows that nothing is cached
// between calls.
TEST(SystemLanguage, IsEvaluatedEachTimeItIsAsked)
{
    test::ScopedLocale locale("en_US.UTF-8");
    EXPECT_FALSE(base::IsChineseUserInterface());
    locale.SetLang("zh_CN.UTF-8");
    EXPECT_TRUE(base::IsChineseUserInterface());
}

} // namespace

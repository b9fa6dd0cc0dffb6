/*
 * Checks that ui::CResourceTable picks strings and menus in the language of the current locale,
 * which test::ScopedLocale sets, and falls back to the other language when only one is registered.
 * Each parameter case registers the same string and menu IDs in English, Chinese or both, then
 * reads them back. The table is a process-wide singleton, so each test clears it. Other tests
 * split a command string into prompt and tooltip, and check that a UiFixture frame rebuilds its
 * menu bar in the locale's language each time it is loaded.
 */
#include "platform/ui/ResourceTable.h"
#include "platform/ui/StandardCommands.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScopedLocale.h"

#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

// lang is a locale name, english and chinese say which copies get registered, and expected is the
// string LoadString must return.
struct LanguageCase {
    const char* name;
    const char* lang;
    bool english;
    bool chinese;
    const char* expected;
};

class ResourceLanguageTest : public testing::TestWithParam<LanguageCase> {
protected:
    // Instance() is shared by the whole process, so entries from other tests are dropped before
    // and after each case.
    void SetUp() override { ui::CResourceTable::Instance().Clear(); }
    void TearDown() override { ui::CResourceTable::Instance().Clear(); }
};

TEST_P(ResourceLanguageTest, CopyFollowsSystemLanguageAndFallsBackToTheOther)
{
    const LanguageCase& c = GetParam();
    test::ScopedLocale locale(c.lang);
    ui::CResourceTable& resources = ui::CResourceTable::Instance();
    if (c.english) {
        resources.AddString(57345, ui::LanguageEnglish, "Tessel Report ActiveX Control");
        resources.AddMenu(128, ui::LanguageEnglish, { { ui::MenuItem::Popup("File(&F)", {}) } });
    }
    if (c.chinese) {
        resources.AddString(57345, ui::LanguageChinese, "欢迎使用Plinth制表工具");
        resources.AddMenu(128, ui::LanguageChinese, { { ui::MenuItem::Popup("文件(&F)", {}) } });
    }
    EXPECT_EQ(resources.LoadString(57345), c.expected);
    ASSERT_NE(resources.FindMenu(128), nullptr);
    // The menu must come from the same language as the string: an English expectation means the
    // English popup text, and any other means the Chinese one.
    EXPECT_EQ(resources.FindMenu(128)->popups.front().text,
        std::string(c.expected) == "Tessel Report ActiveX Control" ? "File(&F)" : "文件(&F)");
}

// zh_TW counts as Chinese and de_DE falls to English; the last two cases register one language
// only, so that copy is returned whatever the locale.
INSTANTIATE_TEST_SUITE_P(Locales, ResourceLanguageTest,
    testing::Values(LanguageCase { "ChineseSystem", "zh_CN.UTF-8", true, true, "欢迎使用Plinth制表工具" },
        LanguageCase { "EnglishSystem", "en_US.UTF-8", true, true, "Tessel Report ActiveX Control" },
        LanguageCase { "TaiwanIsChinese", "zh_TW.UTF-8", true, true, "欢迎使用Plinth制表工具" },
        LanguageCase { "GermanGetsEnglish", "de_DE.UTF-8", true, true, "Tessel Report ActiveX Control" },
        LanguageCase { "ChineseFallsBackToEnglish", "zh_CN.UTF-8", true, false, "Tessel Report ActiveX Control" },
        LanguageCase { "EnglishFallsBackToChinese", "en_US.UTF-8", false, true, "欢迎使用Plinth制表工具" }),
    [](const testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

TEST(ResourceStringTest, PromptAndTipAreTheTwoPartsOfACommandString)
{
    ui::CResourceTable& resources = ui::CResourceTable::Instance();
    resources.Clear();
    // The text before the newline is the prompt and the rest is the tooltip, kept as written with
    // its double space; an entry with no newline has an empty tooltip, and an unregistered ID
    // yields an empty prompt.
    resources.AddString(32798, ui::LanguageEnglish, "Unmerge Cells\nUnmerge  Cells");
    resources.AddString(32900, ui::LanguageEnglish, "Prompt only");
    EXPECT_EQ(resources.Prompt(32798), "Unmerge Cells");
    EXPECT_EQ(resources.ToolTip(32798), "Unmerge  Cells");
    EXPECT_EQ(resources.Prompt(32900), "Prompt only");
    EXPECT_EQ(resources.ToolTip(32900), "");
    EXPECT_EQ(resources.Prompt(1), "");
    resources.Clear();
}

class FrameLanguageTest : public uitest::UiFixture { };

TEST_F(FrameLanguageTest, FrameBuildsTheMenuOfTheUserLanguage)
{
    ui::CResourceTable::Instance().AddMenu(uitest::FrameResource, ui::LanguageChinese,
        { { ui::MenuItem::Popup("文件(&F)", { ui::MenuItem::Command(ID_FILE_NEW, "新建(&N)\tCtrl+N") }) } });
    {
        // Kept in its own block so the Chinese locale is restored before the English one is set
        // below.
        test::ScopedLocale chinese("zh_CN.UTF-8");
        Frame().LoadFrame(uitest::FrameResource);
        EXPECT_EQ(ui::FromQString(Frame().menuBar()->actions().front()->text()), "文件(&F)");
    }
    test::ScopedLocale english("en_US.UTF-8");
    Frame().LoadFrame(uitest::FrameResource);
    // The English copy is the one RegisterTestResources installs for FrameResource, so reloading
    // under an English locale shows "&File" again even though the Chinese copy is still
    // registered.
    EXPECT_EQ(Frame().menuBar()->actions().front()->text().toStdString(), "&File");
}

} // namespace

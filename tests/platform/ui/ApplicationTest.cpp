/*
 * Drives the application through UiFixture's TestApp and frame. It covers opening documents by
 * path, the recent file list and its stored profile entries, the recent entries in the File menu,
 * and reporting a missing file through a modal window that CTestHook answers. It also covers new
 * untitled documents, the switch between frame and document menus, closing child frames, and
 * parsing arguments into a CCommandLineInfo that ProcessShellCommand then carries out. One test
 * checks that Qt's own dialog texts follow the language given by LC_ALL.
 */
#include "platform/ui/CommandLineInfo.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RecentFileList.h"
#include "platform/ui/StandardCommands.h"
#include "platform/ui/TestHook.h"
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScopedEnvironment.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

#include <filesystem>

namespace uitest {
namespace {

using OpenDocumentTest = UiFixture;

// The recent list as it stands now, newest entry first.
std::vector<std::string> Recent(TestApp& app)
{
    return app.GetRecentFileList()->GetFiles();
}

TEST(ToolkitTextsTest, QtsOwnDialogTextsFollowTheSystemLanguage)
{
    test::ScopedEnvironment environment;
    // Evaluated inside each TestApp's lifetime, so the text follows the LC_ALL that was set before
    // that app was made.
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    environment.Set("LC_ALL", "zh_CN.UTF-8");
    {
        // This app is destroyed at the end of the block, before LC_ALL changes and the second app
        // is made.
        TestApp app;
        EXPECT_EQ(cancel(), QString::fromUtf8("\xe5\x8f\x96\xe6\xb6\x88")); // 取消
    }
    environment.Set("LC_ALL", "en_US.UTF-8");
    TestApp app;
    EXPECT_EQ(cancel(), QStringLiteral("Cancel"));
}

TEST_F(OpenDocumentTest, SamePathOpenedAgainActivatesTheOpenDocument)
{
    std::string a = MakeFile("a.orn");
    std::string b = MakeFile("b.orn");
    ui::CDocument* first = app->OpenDocumentFile(a);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(app->OpenDocumentFile(b), nullptr);
    ASSERT_NE(Frame().GetActiveDocument(), first);

    // Another spelling of the same file.
    std::string again = (files / "." / "a.orn").string();
    // A path with a "." component must be recognised as the open document, returned and made
    // active, with no second document made.
    EXPECT_EQ(app->OpenDocumentFile(again), first);
    EXPECT_EQ(Template().GetDocuments().size(), 2u);
    EXPECT_EQ(Frame().GetActiveDocument(), first);
    // The document keeps the spelling it was first opened with.
    EXPECT_EQ(first->GetPathName(), a);
    EXPECT_EQ(first->GetTitle(), "a.orn");
}

TEST_F(OpenDocumentTest, OpenedPathsJoinRecentListNewestFirstAndActivationDoesNotReorder)
{
    std::string a = MakeFile("a.orn");
    std::string b = MakeFile("b.orn");
    app->OpenDocumentFile(a);
    app->OpenDocumentFile(b);
    // Reopening a, which is already open, only activates it, so the list stays b before a.
    app->OpenDocumentFile(a);
    EXPECT_EQ(Recent(*app), (std::vector<std::string> { b, a }));

    std::vector<std::string> more;
    for (const char* name : { "c.orn", "d.orn", "e.orn" })
        app->OpenDocumentFile(more.emplace_back(MakeFile(name)));
    // After five different files have been opened, only the four newest remain, so a, the oldest,
    // has dropped off.
    EXPECT_EQ(Recent(*app), (std::vector<std::string> { more[2], more[1], more[0], b }));
}

TEST_F(OpenDocumentTest, ClosedAndReopenedFileMovesToTopOfRecentList)
{
    std::string a = MakeFile("a.orn");
    std::string b = MakeFile("b.orn");
    ui::CDocument* document = app->OpenDocumentFile(a);
    app->OpenDocumentFile(b);
    // Closing removes the document from its template, so the next open of a makes a new document
    // and moves a to the top.
    document->OnCloseDocument();
    EXPECT_EQ(Template().GetDocuments().size(), 1u);
    EXPECT_NE(app->OpenDocumentFile(a), nullptr);
    EXPECT_EQ(Recent(*app), (std::vector<std::string> { a, b }));
}

TEST_F(OpenDocumentTest, RecentListIsKeptInTheProfileAcrossRuns)
{
    std::string a = MakeFile("a.orn");
    std::string b = MakeFile("b.orn");
    app->OpenDocumentFile(a);
    app->OpenDocumentFile(b);
    // Restarts the application; the list must come back from the profile.
    StartApplication();
    EXPECT_EQ(Recent(*app), (std::vector<std::string> { b, a }));
    // File1 holds the newest entry.
    EXPECT_EQ(app->GetProfileString("Recent File List", "File1"), b);
}

TEST_F(OpenDocumentTest, RecentListShowsInFileMenuInPlaceOfItsPlaceholder)
{
    QMenu* file = Frame().menuBar()->actions().front()->menu();
    // Menu states are refreshed explicitly before they are read.
    Frame().UpdateMenuStates(file);
    QAction* placeholder = ui::FindMenuItem(file, ID_FILE_MRU_FILE1);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_FALSE(placeholder->isEnabled());

    // The ampersand in this file name must show doubled in the menu text so that it appears
    // literally instead of marking a mnemonic.
    std::string a = MakeFile("a&b.orn");
    app->OpenDocumentFile(a);
    // The document's menu is in use now.
    file = Frame().menuBar()->actions().front()->menu();
    Frame().UpdateMenuStates(file);
    QAction* entry = ui::FindMenuItem(file, ID_FILE_MRU_FILE1);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isEnabled());
    // An entry's text is "&1 " followed by the full path.
    EXPECT_EQ(entry->text().toStdString(), "&1 " + (files / "a&&b.orn").string());
}

TEST_F(OpenDocumentTest, MissingFileIsReportedAndOpensNothing)
{
    std::string missing = (files / "missing.orn").string();
    std::vector<std::string> seen;
    // Records each modal window's text and presses OK, so the error report does not block the
    // test.
    ui::CTestHook hook([&seen](ui::CModalWindow& window) {
        seen.push_back(window.Text());
        window.Press(IDOK);
    });
    EXPECT_EQ(app->OpenDocumentFile(missing), nullptr);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find(missing), std::string::npos);
    // Queued events run before the checks that no document, child frame or recent entry was left
    // behind.
    test::ProcessEvents();
    EXPECT_TRUE(Template().GetDocuments().empty());
    EXPECT_TRUE(Frame().GetChildFrames().empty());
    EXPECT_TRUE(Recent(*app).empty());
}

TEST_F(OpenDocumentTest, RecentEntryThatNoLongerOpensLeavesTheList)
{
    std::string a = MakeFile("a.orn");
    std::string b = MakeFile("b.orn");
    app->OpenDocumentFile(a);
    app->OpenDocumentFile(b);
    for (ui::CDocumentTemplate* docTemplate : app->GetDocTemplates())
        docTemplate->CloseAllDocuments();
    std::filesystem::remove(b);
    ui::CTestHook hook([](ui::CModalWindow& window) { window.Press(IDOK); });
    // The first recent entry is b, the newest, which was removed; the command still counts as
    // handled, and b leaves both the list and the profile.
    EXPECT_TRUE(Frame().ExecuteCommand(ID_FILE_MRU_FILE1));
    EXPECT_EQ(Recent(*app), std::vector<std::string> { a });
    EXPECT_EQ(app->GetProfileString("Recent File List", "File1"), a);
    // The removed entry leaves no stale File2 value behind.
    EXPECT_EQ(app->GetProfileString("Recent File List", "File2"), "");
}

TEST_F(OpenDocumentTest, NewDocumentIsUntitledAndNotInRecentList)
{
    EXPECT_TRUE(Frame().ExecuteCommand(ID_FILE_NEW));
    ASSERT_EQ(Template().GetDocuments().size(), 1u);
    ui::CDocument* document = Template().GetDocuments().front();
    EXPECT_EQ(document->GetTitle(), "Untitled");
    EXPECT_TRUE(document->GetPathName().empty());
    EXPECT_TRUE(Recent(*app).empty());
    // The frame title joins the frame's name and the document title with " - ".
    EXPECT_EQ(Frame().windowTitle().toStdString(), "Test Frame - Untitled");
}

TEST_F(OpenDocumentTest, FrameUsesDocumentMenuWhileADocumentIsActive)
{
    // With no document open the frame's own menu resource is used; opening a document switches to
    // the document resource.
    EXPECT_EQ(Frame().GetMenuResource(), FrameResource);
    ui::CDocument* document = app->OpenDocumentFile(MakeFile("a.orn"));
    EXPECT_EQ(Frame().GetMenuResource(), DocumentResource);
    ASSERT_NE(Frame().GetWindowMenu(), nullptr);
    ASSERT_NE(ui::FindMenuItem(Frame().GetWindowMenu(), ID_FIRST_MDICHILD), nullptr);
    // The window menu lists open child frames numbered from &1.
    EXPECT_EQ(ui::FindMenuItem(Frame().GetWindowMenu(), ID_FIRST_MDICHILD)->text().toStdString(), "&1 a.orn");
    document->OnCloseDocument();
    // The frame menu and title come back only after queued events have run.
    test::ProcessEvents();
    EXPECT_EQ(Frame().GetMenuResource(), FrameResource);
    EXPECT_EQ(Frame().windowTitle().toStdString(), "Test Frame");
}

TEST_F(OpenDocumentTest, ClosingTheChildFrameClosesItsDocument)
{
    ui::CDocument* document = app->OpenDocumentFile(MakeFile("a.orn"));
    ASSERT_NE(document, nullptr);
    // Closing the child frame removes its document at once; the frame itself goes away only once
    // events have been processed.
    Frame().GetChildFrames().front()->close();
    EXPECT_TRUE(Template().GetDocuments().empty());
    EXPECT_EQ(Template().FindDocument(MakeFile("a.orn")), nullptr);
    test::ProcessEvents();
    EXPECT_TRUE(Frame().GetChildFrames().empty());
}

struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;
    ui::CCommandLineInfo::Action action;
    std::string file;
};

class CommandLineTest : public testing::TestWithParam<CommandLineCase> { };

TEST_P(CommandLineTest, ParsesToNewOrOpen)
{
    ui::CCommandLineInfo info = ui::CCommandLineInfo::Parse(GetParam().arguments);
    EXPECT_EQ(info.action, GetParam().action);
    EXPECT_EQ(info.fileName, GetParam().file);
}

// No arguments means a new document; the first word that is not an option is the file to open, a
// web-style path included, an option word such as -style is skipped, and later paths are ignored.
INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineTest,
    testing::Values(CommandLineCase { "none", {}, ui::CCommandLineInfo::Action::FileNew, "" },
        CommandLineCase { "path", { "/tmp/r.orn" }, ui::CCommandLineInfo::Action::FileOpen, "/tmp/r.orn" },
        CommandLineCase {
            "webPath", { "HTTP://h/a.htm::d.xml" }, ui::CCommandLineInfo::Action::FileOpen, "HTTP://h/a.htm::d.xml" },
        CommandLineCase { "optionSkipped", { "-style", "r.orn" }, ui::CCommandLineInfo::Action::FileOpen, "r.orn" },
        CommandLineCase { "firstPathWins", { "a.orn", "b.orn" }, ui::CCommandLineInfo::Action::FileOpen, "a.orn" }),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

TEST_F(OpenDocumentTest, ShellCommandOpensNamedFileOrMakesNewDocument)
{
    // A default CCommandLineInfo means FileNew, so exactly one document is made.
    EXPECT_TRUE(app->ProcessShellCommand(ui::CCommandLineInfo {}));
    EXPECT_EQ(Template().GetDocuments().size(), 1u);
    ui::CCommandLineInfo open { ui::CCommandLineInfo::Action::FileOpen, MakeFile("a.orn") };
    EXPECT_TRUE(app->ProcessShellCommand(open));
    EXPECT_EQ(Frame().GetActiveDocument()->GetTitle(), "a.orn");
    // Opening a missing path is reported through a modal window, which this hook dismisses, and
    // ProcessShellCommand returns false.
    ui::CTestHook hook([](ui::CModalWindow& window) { window.Press(IDOK); });
    EXPECT_FALSE(app->ProcessShellCommand({ ui::CCommandLineInfo::Action::FileOpen, (files / "none").string() }));
}

} // namespace
} // namespace uitest

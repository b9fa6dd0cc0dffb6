/*
 * Drives the HtmlHelp entry point end to end on the compiled sample. It finds the CHelpWindow
 * behind each returned HWND through the window registry. It then checks the topic shown, the
 * contents tree, index type-ahead, search, history and the handling of bad input. Pages load
 * asynchronously in a web engine view, so every check waits on the event loop. TearDown closes all
 * help windows after each test, so each test starts with none open.
 */
#include "platform/help/HtmlHelp.h"

#include "platform/help/HelpFile.h"
#include "platform/help/HelpWindow.h"
#include "platform/ui/WindowRegistry.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FileContent.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

const std::string SamplePath = PLINTH_HELP_SAMPLE;
// The time limit given to every wait for a page or a script result.
constexpr int PageWait = 30000;

// Yields null when the handle maps to no widget or to a widget that is not a help window, so
// callers assert on it.
help::CHelpWindow* WindowOf(HWND handle)
{
    return dynamic_cast<help::CHelpWindow*>(ui::CWindowRegistry::Instance().WidgetOf(handle));
}

// runJavaScript answers through a callback, so the event loop is spun until the callback fires. On
// timeout the test records a failure naming the script and gets back an empty QVariant.
QVariant Evaluate(QWidget* window, const QString& script)
{
    QVariant result;
    bool done = false;
    window->findChild<QWebEngineView*>()->page()->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    EXPECT_TRUE(test::ProcessEventsUntil([&] { return done; }, PageWait)) << script.toStdString();
    return result;
}

// CurrentTopic includes any fragment, so the topic must match exactly, "#stripes" included.
bool WaitForTopic(help::CHelpWindow* window, const std::string& topic)
{
    return test::ProcessEventsUntil([&] { return window->CurrentTopic() == topic; }, PageWait);
}

class HtmlHelpTest : public testing::Test {
protected:
    void TearDown() override
    {
        // Processing events after closing lets the closing windows finish their pending work
        // before the next test starts.
        HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
        QCoreApplication::processEvents();
    }
};

TEST_F(HtmlHelpTest, OpensAtTheNamedTopicWithPicturesAndStyles)
{
    // The "::/topic" after the file path picks the first topic, so no data argument is needed.
    const HWND handle = HtmlHelp(0, (SamplePath + "::/pages/zebra.html").c_str(), HH_DISPLAY_TOPIC, 0);
    ASSERT_NE(handle, 0u);
    help::CHelpWindow* window = WindowOf(handle);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QString::fromUtf16(u"Sample Help 示例"));
    ASSERT_TRUE(WaitForTopic(window, "pages/zebra.html"));

    window->ShowTopic("pages/welcome.html");
    ASSERT_TRUE(WaitForTopic(window, "pages/welcome.html"));
    // Retried because the picture can finish loading after the page; the sample's dot picture has
    // a natural width of 8.
    EXPECT_TRUE(test::ProcessEventsUntil(
        [&] { return Evaluate(window, QStringLiteral("document.getElementById('dot').naturalWidth")).toInt() == 8; },
        PageWait))
        << "the picture is served from the file";
    EXPECT_EQ(Evaluate(window, QStringLiteral("getComputedStyle(document.getElementById('heading')).color")).toString(),
        QStringLiteral("rgb(0, 128, 0)"))
        << "the style sheet is served from the file";
}

TEST_F(HtmlHelpTest, TopicAsDataAndDefaultTopic)
{
    const std::string topic = "pages/tables.html";
    // With a bare file path, the topic can come as the data argument instead.
    const HWND handle = HtmlHelp(0, SamplePath.c_str(), HH_DISPLAY_TOPIC, reinterpret_cast<DWORD_PTR>(topic.c_str()));
    ASSERT_NE(handle, 0u);
    ASSERT_TRUE(WaitForTopic(WindowOf(handle), "pages/tables.html"));
    EXPECT_TRUE(Evaluate(WindowOf(handle), QStringLiteral("document.body.innerText")).toString().contains(u"单元格"))
        << "the page's Chinese text reads as Chinese";

    // The same file again: the same window, now at the default topic.
    EXPECT_EQ(HtmlHelp(0, SamplePath.c_str(), HH_HELP_CONTEXT, 42), handle);
    EXPECT_TRUE(WaitForTopic(WindowOf(handle), "pages/welcome.html"));
}

TEST_F(HtmlHelpTest, ContentsTreeHasTheFilesEntries)
{
    const HWND handle = HtmlHelp(0, SamplePath.c_str(), HH_DISPLAY_TOC, 0);
    help::CHelpWindow* window = WindowOf(handle);
    ASSERT_TRUE(window);
    auto* contents = window->findChild<QTreeWidget*>(QStringLiteral("contents"));
    ASSERT_TRUE(contents);
    // Two top-level entries and one child match the sample's contents outline read in
    // HelpFileTest.
    ASSERT_EQ(contents->topLevelItemCount(), 2);
    EXPECT_EQ(contents->topLevelItem(0)->text(0), QStringLiteral("Welcome"));
    QTreeWidgetItem* tables = contents->topLevelItem(1);
    EXPECT_EQ(tables->text(0), QString::fromUtf16(u"报表 & tables"));
    ASSERT_EQ(tables->childCount(), 1);
    EXPECT_EQ(tables->child(0)->text(0), QStringLiteral("Zebra stripes"));

    // Clicking an entry shows its page and the tree follows the page shown.
    emit contents->itemClicked(tables->child(0), 0);
    ASSERT_TRUE(WaitForTopic(window, "pages/zebra.html#stripes"));
    EXPECT_EQ(contents->currentItem(), tables->child(0));
}

TEST_F(HtmlHelpTest, IndexTypeAheadAndSearch)
{
    const HWND handle = HtmlHelp(0, SamplePath.c_str(), HH_DISPLAY_INDEX, 0);
    help::CHelpWindow* window = WindowOf(handle);
    ASSERT_TRUE(window);
    auto* edit = window->findChild<QLineEdit*>(QStringLiteral("indexEdit"));
    auto* list = window->findChild<QListWidget*>(QStringLiteral("indexList"));
    ASSERT_TRUE(edit && list);
    ASSERT_EQ(list->count(), 3);
    // "s" selects the first keyword starting with it; adding "x" matches nothing and keeps
    // "stripes"; Return then opens its topic.
    QTest::keyClicks(edit, QStringLiteral("s"));
    ASSERT_TRUE(list->currentItem());
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("stripes"));
    QTest::keyClicks(edit, QStringLiteral("x"));
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("stripes")) << "no match keeps the selection";
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(WaitForTopic(window, "pages/zebra.html"));

    // Search fills the searchResults list; a search with no hits leaves one disabled note item
    // rather than an empty list.
    window->Search("zebra");
    auto* results = window->findChild<QListWidget*>(QStringLiteral("searchResults"));
    ASSERT_EQ(results->count(), 2);
    EXPECT_EQ(results->item(1)->text(), QStringLiteral("Zebra"));
    window->Search("合并");
    ASSERT_EQ(results->count(), 1);
    EXPECT_EQ(results->item(0)->text(), QString::fromUtf16(u"报表 tables"));
    window->Search("nowhere");
    ASSERT_EQ(results->count(), 1);
    EXPECT_FALSE(results->item(0)->flags() & Qt::ItemIsEnabled) << "a note, not a topic";
}

TEST_F(HtmlHelpTest, BackAndForwardFollowLinksInPages)
{
    const HWND handle = HtmlHelp(0, SamplePath.c_str(), HH_DISPLAY_TOPIC, 0);
    help::CHelpWindow* window = WindowOf(handle);
    ASSERT_TRUE(WaitForTopic(window, "pages/welcome.html"));
    // The click runs in page script, so navigation happens inside the view itself, and history
    // must still record it.
    Evaluate(window, QStringLiteral("document.getElementById('tables').click()"));
    ASSERT_TRUE(WaitForTopic(window, "pages/tables.html")) << "relative links between pages work";
    Evaluate(window, QStringLiteral("document.getElementById('zebra').click()"));
    ASSERT_TRUE(WaitForTopic(window, "pages/zebra.html#stripes"));

    // Back twice and then Forward shows that history follows link navigation, not only ShowTopic
    // calls.
    window->GoBack();
    ASSERT_TRUE(WaitForTopic(window, "pages/tables.html"));
    window->GoBack();
    ASSERT_TRUE(WaitForTopic(window, "pages/welcome.html"));
    window->GoForward();
    ASSERT_TRUE(WaitForTopic(window, "pages/tables.html"));
}

TEST_F(HtmlHelpTest, MissingTopicShowsANoteInTheWindow)
{
    // A missing topic still opens the window and records the topic, while the view shows a page
    // titled "Topic not found".
    const HWND handle = HtmlHelp(0, (SamplePath + "::/pages/nothing.html").c_str(), HH_DISPLAY_TOPIC, 0);
    ASSERT_NE(handle, 0u);
    ASSERT_TRUE(WaitForTopic(WindowOf(handle), "pages/nothing.html"));
    EXPECT_TRUE(test::ProcessEventsUntil(
        [&] {
            return Evaluate(WindowOf(handle), QStringLiteral("document.title")).toString()
                == QStringLiteral("Topic not found");
        },
        PageWait));
}

TEST_F(HtmlHelpTest, BadFilesOpenNoWindow)
{
    // The process id keeps parallel runs apart.
    const auto folder = std::filesystem::temp_directory_path() / ("plinth-htmlhelp-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    test::WriteFile(folder / "corrupt.chm", test::ReadFile(SamplePath).substr(0, 200));
    test::WriteFile(folder / "text.chm", "ITSF but not really");
    // Each path is bad in a different way: a missing file, a missing file with a topic, a copy cut
    // to 200 bytes, a text file, a folder, and "::" with no file before it.
    const std::string cases[] = {
        (folder / "missing.chm").string(),
        (folder / "missing.chm::/a.html").string(),
        (folder / "corrupt.chm").string(),
        (folder / "text.chm").string(),
        folder.string(),
        "::/pages/welcome.html",
    };
    for (const std::string& path : cases)
        EXPECT_EQ(HtmlHelp(0, path.c_str(), HH_DISPLAY_TOPIC, 0), 0u) << path;
    // A null path and an unknown command also return 0 rather than a handle.
    EXPECT_EQ(HtmlHelp(0, nullptr, HH_DISPLAY_TOPIC, 0), 0u);
    EXPECT_EQ(HtmlHelp(0, SamplePath.c_str(), 0x7777, 0), 0u) << "an unknown command";
    // Beyond the zero handles, no visible help window may have appeared.
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty()
        || std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
            [](QWidget* widget) { return dynamic_cast<help::CHelpWindow*>(widget) && widget->isVisible(); }));
    std::filesystem::remove_all(folder);
}

TEST_F(HtmlHelpTest, CloseAllClosesEveryWindow)
{
    const HWND handle = HtmlHelp(0, SamplePath.c_str(), HH_DISPLAY_TOPIC, 0);
    ASSERT_NE(handle, 0u);
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    // The old handle is polled with IsWindow, since closing can take several turns of the event
    // loop.
    EXPECT_TRUE(test::ProcessEventsUntil([&] { return !IsWindow(handle); }));
}

} // namespace

// Closing a report window or the designer while a report holds changes that
// are not in its file: the user is asked, in the user's language, and Cancel
// keeps everything open. The real grid tells what changed.

#include "designer/report/PlinthDoc.h"
#include "designer/report/PlinthView.h"
#include "designer/resources/CommandIds.h"
#include "platform/ui/ChildFrame.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/StandardCommands.h"
#include "platform/ui/TestHook.h"
#include "platform/ui/Text.h"
#include "tests/designer/report/RealGridFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FileContent.h"

#include <QAbstractButton>

#include <filesystem>
#include <string>
#include <vector>

namespace reporttest {
namespace {

namespace fs = std::filesystem;

// Answers the save question with one button and a save dialog with a name;
// keeps what each window showed.
class CloseAnswer {
public:
    // While this object lives, its hook answers every modal window. A window that is not a message
    // box is taken to be the save dialog: it is recorded, given the name and confirmed. A message
    // box has its text and its Yes, No and Cancel labels recorded (an empty string for a button it
    // lacks), and then the chosen button is pressed. The lambda captures this, so the object must
    // stay in place until it is destroyed.
    CloseAnswer(int button, std::string name = {})
        : m_hook([this, button, name = std::move(name)](ui::CModalWindow& window) {
            if (!window.IsMessageBox()) {
                dialogs.push_back(window.Caption());
                window.SetControlText(FILE_DIALOG_NAME_EDIT, name);
                window.Press(IDOK);
                return;
            }
            questions.push_back(window.Text());
            for (int id : { IDYES, IDNO, IDCANCEL }) {
                auto* shown = qobject_cast<QAbstractButton*>(window.Control(id));
                buttons.push_back(shown ? ui::FromQString(shown->text()) : std::string());
            }
            window.Press(button);
        })
    {
    }
    std::vector<std::string> questions;
    // Three entries per question, in the order IDYES, IDNO, IDCANCEL.
    std::vector<std::string> buttons; // Yes, No, Cancel of every question
    std::vector<std::string> dialogs;

private:
    // Declared after the vectors, so they exist before the hook can fire, and they outlive it when
    // the object is destroyed.
    ui::CTestHook m_hook;
};

class CloseReportTest : public RealGridFixture {
protected:
    // Closes the report's window; true once it is gone.
    bool CloseWindow(CPlinthView* view)
    {
        ui::CMdiFrame* frame = app->GetMainWnd();
        // A refused close leaves the child-frame count unchanged. The wait then runs out and
        // returns false, which is how Cancel shows up as "not closed".
        const size_t before = frame->GetChildFrames().size();
        view->GetParentFrame()->close();
        return test::ProcessEventsUntil([&] { return frame->GetChildFrames().size() < before; }, 2000);
    }
    // Types the text into A1 (0: the cell stays open for typing).
    static void TypeIntoA1(CPlinthView* view, const std::string& text, int endKey = Qt::Key_Return)
    {
        // Ctrl+Home puts the focus on A1 before typing.
        Press(view, Qt::Key_Home, Qt::ControlModifier);
        // An endKey of 0 leaves the cell editor open with the text still pending.
        Type(view, text, endKey);
    }
    // A report with one typed cell, saved under the name.
    CPlinthView* SavedReport(const std::string& name)
    {
        CPlinthView* view = ActiveView();
        TypeIntoA1(view, "Saved");
        // The full path is typed into the save dialog, and the file gets the .orn extension. The
        // hook ends with this scope, so later windows are not answered by it.
        CloseAnswer answer(IDOK, (root.Path() / name).string());
        Command(ID_FILE_SAVE);
        return view;
    }
};

TEST_F(CloseReportTest, ChangedReportAsksAndCancelKeepsTheWindowThenNoDropsTheChanges)
{
    CPlinthView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    TypeIntoA1(view, "Typed");
    {
        CloseAnswer answer(IDCANCEL);
        // Cancel must keep the window. The question names the document's title, and the labels
        // carry their '&' accelerators.
        EXPECT_FALSE(CloseWindow(view));
        EXPECT_EQ(
            answer.questions, std::vector<std::string> { "Save changes to " + view->GetDocument()->GetTitle() + "?" });
        EXPECT_EQ(answer.buttons, (std::vector<std::string> { "&Yes", "&No", "Cancel" }));
    }
    EXPECT_EQ(ActiveView(), view);
    EXPECT_EQ(CellText(view, 1, 1), "Typed");
    {
        CloseAnswer answer(IDNO);
        // No closes the window without any save dialog.
        EXPECT_TRUE(CloseWindow(view));
        EXPECT_EQ(answer.questions.size(), 1u);
        EXPECT_TRUE(answer.dialogs.empty());
    }
    // No .orn file anywhere under the root proves that No wrote nothing.
    for (const auto& entry : fs::recursive_directory_iterator(root.Path()))
        EXPECT_NE(entry.path().extension(), ".orn") << entry.path();
}

TEST_F(CloseReportTest, FileCloseAsksOnce)
{
    CPlinthView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    TypeIntoA1(view, "Typed");
    ui::CMdiFrame* frame = app->GetMainWnd();
    {
        CloseAnswer answer(IDCANCEL);
        // The command counts as handled even when Cancel keeps the window.
        EXPECT_TRUE(Command(ID_FILE_CLOSE));
        EXPECT_EQ(answer.questions.size(), 1u);
    }
    EXPECT_EQ(frame->GetChildFrames().size(), 1u);
    CloseAnswer answer(IDNO);
    EXPECT_TRUE(Command(ID_FILE_CLOSE));
    // With No, the window goes away later, through the event loop, so the test waits for the frame
    // list to empty.
    EXPECT_TRUE(test::ProcessEventsUntil([&] { return frame->GetChildFrames().empty(); }));
    EXPECT_EQ(answer.questions.size(), 1u);
}

TEST_F(CloseReportTest, YesSavesANewReportUnderTheChosenNameBeforeTheWindowCloses)
{
    CPlinthView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    // Still being typed into when the window closes.
    TypeIntoA1(view, "Kept", 0);
    const std::string chosen = (root.Path() / "kept").string();
    {
        CloseAnswer answer(IDYES, chosen);
        EXPECT_TRUE(CloseWindow(view));
        EXPECT_EQ(answer.questions.size(), 1u);
        EXPECT_EQ(answer.dialogs.size(), 1u);
    }
    // The chosen name had no extension, and saving adds ".orn".
    ASSERT_TRUE(fs::exists(chosen + ".orn"));
    EXPECT_NE(test::ReadFile(chosen + ".orn").find("text='Kept'"), std::string::npos);
}

TEST_F(CloseReportTest, YesWithTheSaveDialogCancelledKeepsTheWindow)
{
    CPlinthView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    TypeIntoA1(view, "Kept");
    // Yes to the question, then Cancel in the save dialog. Cancelling the save must cancel the
    // close as well.
    ui::CTestHook answer([](ui::CModalWindow& window) { window.Press(window.IsMessageBox() ? IDYES : IDCANCEL); });
    EXPECT_FALSE(CloseWindow(view));
    EXPECT_EQ(ActiveView(), view);
}

TEST_F(CloseReportTest, ReportAsSavedOrOpenedOrChangedBackClosesWithoutAQuestion)
{
    CPlinthView* view = SavedReport("plain");
    const std::string file = (root.Path() / "plain.orn").string();
    ASSERT_TRUE(fs::exists(file));
    // Fails the test if any modal window appears for the rest of it.
    ui::CTestHook none([](ui::CModalWindow& window) {
        ADD_FAILURE() << "unexpected question: " << window.Text();
        window.Press(IDCANCEL);
    });
    // A change undone is no change.
    TypeIntoA1(view, "Other");
    EXPECT_TRUE(view->GetGrid().GetModified());
    // Ctrl+Z undoes the typing and clears the grid's modified flag, so the close is not asked
    // about.
    Press(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(view->GetGrid().GetModified());
    EXPECT_TRUE(CloseWindow(view));

    // The reopened report matches its file, so closing it again must not ask.
    ASSERT_NE(app->OpenDocumentFile(file), nullptr);
    CPlinthView* opened = ActiveView();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(CellText(opened, 1, 1), "Saved");
    EXPECT_TRUE(CloseWindow(opened));
}

TEST_F(CloseReportTest, ExportDoesNotCountAsSaving)
{
    CPlinthView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    TypeIntoA1(view, "Exported");
    {
        CloseAnswer answer(IDOK, (root.Path() / "table.htm").string());
        // The export's file dialog is given the HTML name. Writing HTML must not clear the
        // modified flag.
        Command(ID_FILE_SAVE_TO_HTML);
    }
    EXPECT_TRUE(view->GetGrid().GetModified());
}

TEST_F(CloseReportTest, ClosingTheDesignerAsksForEachChangedReportAndCancelKeepsItRunning)
{
    CPlinthView* first = ActiveView();
    ASSERT_NE(first, nullptr);
    TypeIntoA1(first, "First");
    // The new report is untouched, so only the first one has changes.
    Command(ID_FILE_NEW);
    CPlinthView* second = ActiveView();
    ASSERT_NE(second, first);
    ui::CMdiFrame* frame = app->GetMainWnd();
    ASSERT_EQ(frame->GetChildFrames().size(), 2u);
    {
        CloseAnswer answer(IDCANCEL);
        // frame->close() returns false when the close is refused. Only the changed report was
        // asked about before Cancel stopped it.
        EXPECT_FALSE(frame->close());
        EXPECT_EQ(
            answer.questions, std::vector<std::string> { "Save changes to " + first->GetDocument()->GetTitle() + "?" });
    }
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->GetChildFrames().size(), 2u);
    // The unchanged second report is not asked about; No lets the designer close.
    CloseAnswer answer(IDNO);
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(answer.questions.size(), 1u);
}

// Window > New Window shows the report again with a grid of its own: each
// window's changes are its own, and closing the changed window asks even
// while the other one stays open; closing the designer asks for each.
TEST_F(CloseReportTest, EachWindowOfAReportAsksForItsOwnChanges)
{
    CPlinthView* first = SavedReport("twice");
    // The new window shows the same document through a view and grid of its own, so the change
    // typed into the first window does not mark the second.
    ASSERT_TRUE(Command(ID_WINDOW_NEW));
    CPlinthView* second = ActiveView();
    ASSERT_NE(second, first);
    ASSERT_EQ(second->GetDocument(), first->GetDocument());
    TypeIntoA1(first, "Changed here");
    {
        CloseAnswer answer(IDCANCEL);
        EXPECT_FALSE(CloseWindow(first)) << "the changed window closed without a question";
        EXPECT_EQ(answer.questions.size(), 1u);
    }
    EXPECT_EQ(CellText(first, 1, 1), "Changed here");
    {
        CloseAnswer none(IDCANCEL);
        EXPECT_TRUE(CloseWindow(second)) << "the unchanged window asked or stayed";
        EXPECT_TRUE(none.questions.empty());
    }
    ASSERT_TRUE(Command(ID_WINDOW_NEW));
    CPlinthView* third = ActiveView();
    TypeIntoA1(third, "Changed there");
    CloseAnswer answer(IDNO);
    // first is still changed and third has its own change, so closing the designer asks twice.
    EXPECT_TRUE(app->GetMainWnd()->close());
    EXPECT_EQ(answer.questions.size(), 2u) << "closing the designer did not ask for each changed window";
}

class CloseReportChineseTest : public CloseReportTest {
protected:
    // The fixture starts the designer under this locale, so the question, the buttons and the new
    // report's title come out in Chinese.
    const char* Locale() const override { return "zh_CN.UTF-8"; }
};

TEST_F(CloseReportChineseTest, AsksInChinese)
{
    CPlinthView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    TypeIntoA1(view, "改动");
    CloseAnswer answer(IDCANCEL);
    EXPECT_FALSE(CloseWindow(view));
    const std::string title = view->GetDocument()->GetTitle();
    // rfind at position 0 checks that the title begins with the localized new-report name.
    EXPECT_EQ(title.rfind("新报表", 0), 0u);
    EXPECT_EQ(answer.questions, std::vector<std::string> { "是否保存对 " + title + " 的修改?" });
    // The localized labels keep the Y and N accelerators in parentheses. Cancel has none.
    EXPECT_EQ(answer.buttons, (std::vector<std::string> { "是(&Y)", "否(&N)", "取消" }));
}

} // namespace
} // namespace reporttest

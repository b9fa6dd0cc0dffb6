/*
 * Drives a started designer's active report through its real grid widget for tests. SetUp starts
 * the app after registering the grid component. ActiveView finds the view of the active child
 * window, and GridWindow finds that view's grid widget. Press and Type send synthetic key presses
 * and releases to it, and CellText reads the result back.
 */
#include "tests/designer/report/RealGridFixture.h"

#include "designer/report/PlinthView.h"
#include "designer/resources/ResourceIds.h"
#include "platform/ui/ChildFrame.h"
#include "platform/ui/ControlSite.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/Text.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace reporttest {

void RealGridFixture::SetUp()
{
    AppFixture::SetUp();
    SetLanguage(Locale());
    // Registered after the recording grid, the real one takes its ProgIDs.
    ASSERT_TRUE(apptest::RegisterComponentFile(PLINTH_TESSEL_COMPONENT));
    ASSERT_TRUE(Start());
}

CPlinthView* RealGridFixture::ActiveView() const
{
    // Each step tolerates null, so a missing app, main window or child frame gives null, as does
    // an active view that is not a report view.
    ui::CMdiFrame* frame = app ? app->GetMainWnd() : nullptr;
    ui::CChildFrame* child = frame ? frame->MDIGetActive() : nullptr;
    return child ? dynamic_cast<CPlinthView*>(child->GetActiveView()) : nullptr;
}

QWidget* RealGridFixture::GridWindow(const CPlinthView* view)
{
    ui::CControlSite* site = view ? view->GetControlSite(IDC_TESSEL) : nullptr;
    return site ? site->GetWidget() : nullptr;
}

void RealGridFixture::Press(const CPlinthView* view, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QWidget* grid = GridWindow(view);
    ASSERT_NE(grid, nullptr);
    // While a cell is edited its editor has the keys.
    QWidget* target = grid;
    // The last visible editor found gets the keys; with none, the grid itself does.
    for (QLineEdit* editor : grid->findChildren<QLineEdit*>()) {
        if (editor->isVisible())
            target = editor;
    }
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

void RealGridFixture::Type(const CPlinthView* view, const std::string& text, int endKey)
{
    // ASCII characters send their uppercase key code ('a' gives Qt::Key_A); others send
    // Qt::Key_unknown, so only the event text carries them.
    for (QChar c : ui::ToQString(text))
        Press(view, c.unicode() < 0x80 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown), Qt::NoModifier, QString(c));
    if (endKey)
        Press(view, endKey);
}

std::string RealGridFixture::CellText(const CPlinthView* view, int row, int col)
{
    CTesselCell cell = view->GetGrid().GetCell(row, col);
    // An empty cell object yields the marker "<no cell>", distinct from a cell whose text is
    // empty.
    return cell.IsEmpty() ? "<no cell>" : cell.GetString(CTesselCell::MemberText);
}

bool RealGridFixture::Command(WORD id)
{
    return app->GetMainWnd()->ExecuteCommand(id);
}

} // namespace reporttest

#include "outside/tessel/view/GridView.h"

#include "outside/tessel/history/ReportEditor.h"
#include "outside/tessel/model/Report.h"
#include "outside/tessel/view/CellPainter.h"
#include "outside/tessel/view/CellStyle.h"
#include "outside/tessel/view/GridClipboard.h"
#include "outside/tessel/view/GridPainter.h"
#include "outside/tessel/view/GridSelection.h"
#include "platform/base/Language.h"
#include "platform/ui/Text.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace tessel {

namespace {

struct MenuEntry {
    CGridView::Command command;
    const char* english;
    const char* chinese;
    // Shortcuts are shown beside the entries (the keys themselves are handled
    // by the view); made only when the menu opens, once Qt is running.
    QKeySequence::StandardKey standard;
    int key; // with Ctrl
};

const MenuEntry MenuEntries[] = {
    { CGridView::Command::Undo, "&Undo", "撤销(&U)", QKeySequence::Undo, 0 },
    { CGridView::Command::Redo, "&Redo", "重做(&R)", QKeySequence::UnknownKey, Qt::Key_Y },
    { CGridView::Command::Cut, "Cu&t", "剪切(&T)", QKeySequence::Cut, 0 },
    { CGridView::Command::Copy, "&Copy", "复制(&C)", QKeySequence::Copy, 0 },
    { CGridView::Command::Paste, "&Paste", "粘贴(&P)", QKeySequence::Paste, 0 },
    { CGridView::Command::Clear, "Clear Co&ntents", "清除内容(&N)", QKeySequence::Delete, 0 },
    { CGridView::Command::Merge, "&Merge Cells", "合并单元格(&M)", QKeySequence::UnknownKey, 0 },
    { CGridView::Command::Unmerge, "U&nmerge Cells", "取消合并(&E)", QKeySequence::UnknownKey, 0 },
    { CGridView::Command::InsertRow, "Insert &Row", "插入行(&I)", QKeySequence::UnknownKey, 0 },
    { CGridView::Command::InsertCol, "Insert Co&lumn", "插入列(&O)", QKeySequence::UnknownKey, 0 },
    { CGridView::Command::DeleteRow, "&Delete Row", "删除行(&D)", QKeySequence::UnknownKey, 0 },
    { CGridView::Command::DeleteCol, "Delete Colu&mn", "删除列(&L)", QKeySequence::UnknownKey, 0 },
};

// Separators go before these entries.
bool StartsGroup(CGridView::Command command)
{
    return command == CGridView::Command::Cut || command == CGridView::Command::Merge
        || command == CGridView::Command::InsertRow;
}

// Adds the entries of an owner's menu; each action carries its item's name
// (8-bit, kept byte for byte in the action's data) and is enabled only when
// the owner knows the name.
void AddPopupEntries(QMenu& menu, const PopupMenu& entries, const std::function<bool(const std::string&)>& known)
{
    for (const PopupMenuItem& item : entries) {
        if (item.separator) {
            menu.addSeparator();
            continue;
        }
        const QString caption = ui::ToQString(item.caption.empty() ? item.name : item.caption);
        if (item.submenu) {
            AddPopupEntries(*menu.addMenu(caption), item.items, known);
            continue;
        }
        QAction* action = menu.addAction(caption);
        action->setData(QByteArray(item.name.data(), static_cast<qsizetype>(item.name.size())));
        action->setEnabled(known && known(item.name));
    }
}

} // namespace

// The right-click menu: the owner's own, or the view's built-in one.

void CGridView::contextMenuEvent(QContextMenuEvent* event)
{
    CommitEdit();
    if (m_popupMenu)
        ShowPopupMenu(event->globalPos());
    else
        ShowBuiltInMenu(event->globalPos());
}

void CGridView::ShowPopupMenu(QPoint globalPos)
{
    QMenu menu(this);
    AddPopupEntries(menu, *m_popupMenu, m_events.menuCommandKnown);
    // The command runs once the menu is gone, so it may open dialogs of its own.
    const QAction* chosen = menu.exec(globalPos);
    if (!chosen || !m_events.menuCommand)
        return;
    const QPointer<CGridView> self(this);
    m_events.menuCommand(chosen->data().toByteArray().toStdString());
    if (self)
        MenuCommandRan();
}

void CGridView::MenuCommandRan()
{
    // A menu command may change any cell of the selection (formats,
    // structure, contents): the owner hears of it as of an edit there, and
    // of the focus cell, whose format may be new.
    if (!m_selection.HasFocus())
        return;
    const CellRange range = m_selection.Range();
    const CellAddress focus = m_selection.Focus();
    Changed(range.IsEmpty() ? CellRange::Single(focus.row, focus.col) : range);
}

void CGridView::ShowBuiltInMenu(QPoint globalPos)
{
    const bool chinese = base::IsChineseUserInterface();
    QMenu menu(this);
    for (const MenuEntry& entry : MenuEntries) {
        if (StartsGroup(entry.command))
            menu.addSeparator();
        QAction* action = menu.addAction(ui::ToQString(chinese ? entry.chinese : entry.english));
        if (entry.standard != QKeySequence::UnknownKey)
            action->setShortcut(QKeySequence(entry.standard));
        else if (entry.key)
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(entry.key)));
        const Command command = entry.command;
        if (command == Command::Undo)
            action->setEnabled(m_editor.CanUndo());
        else if (command == Command::Redo)
            action->setEnabled(m_editor.CanRedo());
        else if (command == Command::Paste)
            action->setEnabled(CGridClipboard::IsAvailable());
        QObject::connect(action, &QAction::triggered, this, [this, command] {
            if (RunCommand(command) && command != Command::Copy)
                MenuCommandRan();
        });
    }
    menu.exec(globalPos);
}

} // namespace tessel

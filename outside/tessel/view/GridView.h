#pragma once

// The grid's window: a scrolling view of a report with column letters and
// row numbers, rows and columns that stay fixed (the NotScrollRows and
// NotScrollCols options), a focus cell and a selected rectangle, in-place
// editing, header borders that resize rows and columns, the clipboard, undo
// and redo, and a right-click menu with the grid's commands, or the menu its
// owner gives it (SetPopupMenu).
//
// Keys: arrows, Tab and Enter move (Shift moves back, or with arrows extends
// the selection), Page Up/Down, Home/End (Ctrl for the report's corners),
// Ctrl+A selects everything, F2 or typing starts editing (Enter commits,
// Escape cancels), Delete clears, Space ticks a check or radio cell,
// Ctrl+C/X/V, Ctrl+Z/Y.
//
// Every change the user makes goes through the report's editor as one undo
// step. The view listens to the report, so changes from elsewhere (the
// automation surface) show at once.

#include "outside/tessel/model/PopupMenu.h"
#include "outside/tessel/model/ReportObserver.h"
#include "outside/tessel/view/GridGeometry.h"
#include "outside/tessel/view/Viewport.h"

#include <QAbstractScrollArea>
#include <QPointer>

#include <functional>
#include <optional>
#include <string>

class QLineEdit;

namespace tessel {

class CGridSelection;
class CReport;
class CReportEditor;

class CGridView : public QAbstractScrollArea, private IReportObserver {
public:
    // What the view tells its owner about the user's doing.
    struct Events {
        std::function<void()> focusChanged; // the focus moved or its cell's format changed
        std::function<void()> selectionChanged;
        // contents changed by typing, pasting, clearing, or a right-click menu command ran over the range
        std::function<void(const CellRange&)> cellsEdited;
        std::function<void(CellAddress)> cellClicked; // a left click on a "Button" cell or a hyperlink cell
        // An item of the owner's menu was chosen; items whose names the owner
        // does not know are shown disabled.
        std::function<void(const std::string& name)> menuCommand;
        std::function<bool(const std::string& name)> menuCommandKnown;
    };
    // The grid's own commands, for the right-click menu and keys.
    enum class Command {
        Cut,
        Copy,
        Paste,
        Clear,
        InsertRow,
        InsertCol,
        DeleteRow,
        DeleteCol,
        Merge,
        Unmerge,
        Undo,
        Redo
    };

    CGridView(CReportEditor& editor, CGridSelection& selection, QWidget* parent = nullptr);
    ~CGridView() override;

    void SetEvents(Events events) { m_events = std::move(events); }
    void SetHeadersVisible(bool shown);
    // The right-click menu from now on; none brings back the built-in one.
    void SetPopupMenu(std::optional<PopupMenu> menu) { m_popupMenu = std::move(menu); }
    bool HeadersVisible() const { return m_viewport.Headers(); }
    // Reads sizes and options again and repaints.
    void Refresh();

    // Focuses the cell (its merged area) and scrolls it into view.
    void GoToCell(int row, int col);
    void ScrollToShow(const CellRange& range);
    bool IsEditing() const;
    // The cell editor while one is open.
    QLineEdit* Editor() const;
    void StartEdit(const QString& initial = {}, bool replace = false);
    void CommitEdit();
    void CancelEdit();
    bool RunCommand(Command command);

    const CViewport& Viewport() const { return m_viewport; }
    // The cell area's rectangle in viewport coordinates.
    QRect CellRect(int row, int col) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    // Escape and Tab inside the cell editor.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // IReportObserver
    void CellsChanged(const CellRange& range) override;
    void StructureChanged() override;
    void SizesChanged() override;
    void PropertiesChanged() override;

    struct Resize {
        bool rows = false;
        int index = 0; // the row or column being sized
        int start = 0; // its edge before the drag, in viewport pixels
        int origin = 0; // where the drag began
        int size = 0; // the size being dragged to
    };

    void UpdateLayout();
    void UpdateScrollBars();
    // The row or column whose trailing border lies under the header point; 0 when none.
    int BorderAt(QPoint point, bool& rows) const;
    void MoveFocus(int rowStep, int colStep, bool extend);
    void SetFocusCell(CellAddress cell, bool extend);
    void SelectRange(const CellRange& range);
    void ToggleTick();
    bool MultiSelection() const;
    void Changed(const CellRange& range);
    int PageRows() const;
    void ShowBuiltInMenu(QPoint globalPos);
    void ShowPopupMenu(QPoint globalPos);
    // Tells the owner what a right-click menu command may have changed.
    void MenuCommandRan();

    CReportEditor& m_editor;
    CReport& m_report;
    CGridSelection& m_selection;
    CGridGeometry m_geometry;
    CViewport m_viewport;
    Events m_events;
    QPointer<QLineEdit> m_edit;
    CellAddress m_editCell;
    bool m_dragging = false;
    Resize m_resize;
    bool m_resizing = false;
    std::optional<PopupMenu> m_popupMenu;
};

} // namespace tessel

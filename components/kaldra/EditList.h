#pragma once

// The editors' list: a report list (full-row selection, grid lines) whose
// columns each have a kind: text edited in place by double-click (the
// default), no interaction, a choice from a drop-down box, or a "..." button
// at the right edge of the cell. It tells its dialog what happens with the
// UM_LIST_* messages (wParam row, lParam column); for a finished text edit
// the dialog's answer decides whether the typed text stays.

#include "platform/base/Types.h"
#include "platform/ui/WindowMessages.h"

#include <QObject>
#include <QPointer>

#include <map>
#include <optional>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPainter;

namespace ui {
class CListView;
}

namespace kaldra {

constexpr UINT UM_LIST_BUTTON = 0x600; // the button of a button cell was clicked
constexpr UINT UM_LIST_EDITDONE = 0x601; // an edit or choice finished; non-zero keeps a typed text
constexpr UINT UM_LIST_ROWCHANGE = 0x602; // a cell was clicked, or Up/Down moved (column 0)
constexpr UINT UM_LIST_DBLCLK = 0x603; // a cell was double-clicked
constexpr UINT UM_LIST_CHOOSE = 0x604; // a choice cell without choices was clicked

struct ColumnKind {
    static constexpr int Text = 1;
    static constexpr int Inert = 2;
    static constexpr int Choice = 3;
    static constexpr int Button = 4;

    int kind = Text;
    // Set while a click on the cell's button is being handled.
    int pressed = 0;
    // The texts a choice cell offers, in order.
    std::vector<std::string> choices;
};

class CEditList : public QObject {
public:
    // Works on the list control; messages go to the parent window.
    CEditList(ui::CListView* list, HWND parent);
    ~CEditList() override;

    ui::CListView* List() const { return m_list; }

    void InsertColumn(int index, const std::string& header, int width, std::optional<ColumnKind> kind = {});
    void SetColumnHeader(int index, const std::string& text);
    int GetColumnWidth(int index) const;
    void SetColumnWidth(int index, int width);
    // A strip of 16-pixel icons; `mask` shows through.
    void SetHeaderIcons(const std::vector<BYTE>& strip, COLORREF mask);
    void SetHeaderIcon(int column, int icon);
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool IsReadOnly() const { return m_readOnly; }

    // An empty row after the last, selected and scrolled into view.
    int AppendRow();
    // Column 0 inserts a row at that index; other columns set a cell.
    void InsertRowText(int row, int column, const std::string& text);
    void SetCellText(int row, int column, const std::string& text);
    // "" outside the rows and columns.
    std::string GetCellText(int row, int column) const;
    void SetRowData(int row, void* data);
    void* GetRowData(int row) const;
    void DeleteRow(int row);
    int GetRowCount() const;
    int GetSelectedRow() const;
    void SelectRow(int row);
    // Removes every row and every column kind.
    void Clear();
    // Removes every row; the columns keep their kinds.
    void RemoveAllRows();

    // The text of the edit being finished, while UM_LIST_EDITDONE is handled.
    const std::string& GetPendingText() const { return m_pendingText; }

    // The open in-place editor or choice box, or null.
    QLineEdit* GetTextEditor() const;
    QListWidget* GetChoiceBox() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const ColumnKind* KindOf(int column) const;
    void OnClick(int row, int column, POINT point);
    void OnDoubleClick(int row, int column);
    bool OnKey(int virtualKey);
    void ActOnCell(int row, int column);
    void PressButton(int row, int column);
    bool PaintCell(QPainter& painter, int row, int column, const RECT& rect, bool focused);
    void OpenTextEditor(int row, int column);
    void FinishTextEditor(bool keep);
    void OpenChoiceBox(int row, int column, const ColumnKind& kind);
    void FinishChoiceBox(bool choose);
    // Deletes an open editor or choice box without finishing the edit.
    void DiscardTextEditor();
    void DiscardChoiceBox();
    LRESULT Notify(UINT message, int row, int column);

    ui::CListView* m_list;
    HWND m_parent;
    std::map<int, ColumnKind> m_kinds;
    bool m_readOnly = true;
    std::string m_pendingText;
    int m_lastRow = -1;
    int m_lastColumn = -1;
    QPointer<QLineEdit> m_editor;
    QPointer<QListWidget> m_choiceBox;
    int m_editRow = -1;
    int m_editColumn = -1;
    bool m_finishing = false;
};

} // namespace kaldra

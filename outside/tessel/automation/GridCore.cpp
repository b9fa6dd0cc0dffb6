/*
 * Holds the grid state shared with cell objects; each window step asks View() first, so a headless
 * core, or one whose window was destroyed, changes only its report and selection and skips the
 * headers and the repaint.
 */
#include "outside/tessel/automation/GridCore.h"

#include "outside/tessel/view/GridView.h"

#include <algorithm>

namespace tessel {

CGridCore::CGridCore()
    : m_editor(m_report)
{
    m_selection.SetFocus({ 1, 1 });
}

CGridView* CGridCore::View() const
{
    // m_view is a QPointer, so this turns null once the widget is destroyed.
    return static_cast<CGridView*>(m_view.data());
}

void CGridCore::SetView(CGridView* view)
{
    m_view = view;
}

void CGridCore::SetRuler(bool shown)
{
    m_ruler = shown;
    if (CGridView* view = View())
        view->SetHeadersVisible(shown);
}

CellRange CGridCore::SelectedRange() const
{
    CellRange range = m_selection.Range();
    if (range.IsEmpty())
        return range;
    // The far edges are cut back to the report: a bottom of 12 in a 10-row report gives 10.
    range.bottom = std::min(range.bottom, m_report.Rows());
    range.right = std::min(range.right, m_report.Cols());
    return range;
}

void CGridCore::Redraw()
{
    if (CGridView* view = View())
        view->Refresh();
}

void CGridCore::PrepareLoad()
{
    if (CGridView* view = View())
        view->CancelEdit();
    m_selection.Clear();
    m_report.ClearMarks();
    Redraw();
}

void CGridCore::ClampSelection()
{
    m_selection.ClampTo(m_report.Rows(), m_report.Cols());
}

} // namespace tessel

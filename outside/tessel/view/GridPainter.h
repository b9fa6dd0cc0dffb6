#pragma once

// Paints what a viewport shows of a report: the visible cells of each pane
// (merged areas as one cell), the marks, the selection and focus, and the
// headers. Only the visible rows and columns are touched, so the cost follows
// the window's size and not the report's.

class QPainter;

namespace tessel {

class CGridSelection;
class CReport;
class CViewport;

class CGridPainter {
public:
    CGridPainter(const CReport& report, const CViewport& viewport, const CGridSelection& selection);

    void Paint(QPainter& painter) const;

    // Whether the focus frame and selection tint are drawn (off while the grid has no focus).
    void SetShowSelection(bool show) { m_showSelection = show; }

private:
    void PaintPanes(QPainter& painter) const;
    void PaintOverlays(QPainter& painter) const;
    void PaintHeaders(QPainter& painter) const;

    const CReport& m_report;
    const CViewport& m_viewport;
    const CGridSelection& m_selection;
    bool m_showSelection = true;
};

} // namespace tessel

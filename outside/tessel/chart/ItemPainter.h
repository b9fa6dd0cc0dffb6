#pragma once

// Draws the pictures and charts anchored on a report's cells, each into the
// area of its cell (the whole merged area when the cell is merged). A
// picture keeps its proportions and is centred; a chart fills the area. An
// item that cannot be drawn (a lost picture file, a damaged chart) shows as
// a crossed box, so that it is seen and can be deleted.

#include <cstddef>
#include <map>
#include <string>
#include <utility>

class QImage;
class QPainter;
class QRect;

namespace tessel {

class CReport;
struct AnchoredItem;

class CItemPainter {
public:
    // Indexes the report's items by the top-left cell of their area; the
    // report must not change while the painter is used.
    explicit CItemPainter(const CReport& report);

    bool HasItems() const { return !m_byArea.empty(); }
    // Draws the items whose area starts at (row, col) into `rect`, that area's rectangle.
    void Paint(QPainter& painter, const QRect& rect, int row, int col) const;

    static void PaintItem(QPainter& painter, const QRect& rect, const AnchoredItem& item);
    // A picture item's picture (null when it cannot be read) and the bytes of
    // its file (empty when they cannot be read).
    static QImage Picture(const AnchoredItem& item);
    static std::string PictureBytes(const AnchoredItem& item);

private:
    const CReport& m_report;
    std::multimap<std::pair<int, int>, std::size_t> m_byArea;
};

} // namespace tessel

/*
 * Paints the charts and pictures anchored on a report's cells. The constructor indexes each item
 * under the top-left cell of its area. Paint looks up the items for the cell being drawn and hands
 * each one to PaintItem. PaintItem parses a chart or fetches a picture and draws it into the area,
 * or draws a crossed box when that fails. Decoded pictures come from one process-wide cache keyed
 * by the item's text, guarded by a mutex and shared by painting and Picture.
 */
#include "outside/tessel/chart/ItemPainter.h"

#include "outside/tessel/chart/ChartPainter.h"
#include "outside/tessel/chart/PictureElement.h"
#include "outside/tessel/chart/PictureLoader.h"
#include "outside/tessel/files/PlovisImport.h"
#include "outside/tessel/model/Report.h"

#include <QImage>
#include <QPainter>

#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace tessel {
namespace {

// Decoded pictures by their item's text, so that painting does not decode
// them again; emptied when it grows past a few dozen.
class CPictureCache {
public:
    QImage Picture(const std::string& element)
    {
        // The key mixes the text's hash with its length; only the key is stored, never the text
        // itself.
        const std::size_t key = std::hash<std::string> {}(element) ^ element.size();
        std::lock_guard lock(m_mutex);
        if (const auto found = m_pictures.find(key); found != m_pictures.end())
            return found->second;
        // At 48 entries the whole map is emptied rather than trimmed, so the next miss starts a
        // fresh cache.
        if (m_pictures.size() >= 48)
            m_pictures.clear();
        // Decoding happens while the lock is held, so other threads asking for pictures wait for
        // it; a failed load is cached too, as a null image.
        const QImage image = Load(element);
        m_pictures.emplace(key, image);
        return image;
    }

private:
    static QImage Load(const std::string& element)
    {
        const CPictureElement picture(element);
        if (!picture.IsValid())
            return {};
        if (!picture.Data().empty())
            return CPictureLoader::Decode(picture.Data());
        return CPictureLoader::LoadLocal(picture.Source());
    }

    std::mutex m_mutex;
    std::unordered_map<std::size_t, QImage> m_pictures;
};

CPictureCache& Pictures()
{
    static CPictureCache cache;
    return cache;
}

void PaintMissing(QPainter& painter, const QRect& rect)
{
    painter.save();
    painter.setPen(QPen(QColor(0xB0, 0x30, 0x30), 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    // Inset by 2 pixels so the dashed box and its two diagonals stay inside the area.
    const QRect box = rect.adjusted(2, 2, -2, -2);
    painter.drawRect(box);
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.bottomLeft(), box.topRight());
    painter.restore();
}

} // namespace

CItemPainter::CItemPainter(const CReport& report)
    : m_report(report)
{
    const auto& items = report.Items();
    for (std::size_t n = 0; n < items.size(); ++n) {
        const CellRange area = report.AreaAt(items[n].row, items[n].col);
        // Keyed by the top-left of the item's area, so an item anchored inside a merged area is
        // found when that area's first cell is drawn; the multimap keeps several items on one
        // area.
        m_byArea.emplace(std::make_pair(area.top, area.left), n);
    }
}

void CItemPainter::Paint(QPainter& painter, const QRect& rect, int row, int col) const
{
    const auto [first, last] = m_byArea.equal_range({ row, col });
    for (auto it = first; it != last; ++it)
        PaintItem(painter, rect, m_report.Items()[it->second]);
}

QImage CItemPainter::Picture(const AnchoredItem& item)
{
    return item.kind == "picture" ? Pictures().Picture(item.xml) : QImage();
}

std::string CItemPainter::PictureBytes(const AnchoredItem& item)
{
    if (item.kind != "picture")
        return {};
    const CPictureElement picture(item.xml);
    if (!picture.IsValid())
        return {};
    const std::string& data = picture.Data();
    if (!data.empty()) {
        const auto decoded = QByteArray::fromBase64Encoding(
            QByteArray(data.data(), static_cast<qsizetype>(data.size())), QByteArray::AbortOnBase64DecodingErrors);
        // Base64 that fails to decode gives empty bytes rather than partial ones.
        return decoded ? decoded.decoded.toStdString() : std::string();
    }
    std::string bytes;
    std::string error;
    // With no data, the bytes come from the local file its src names; the reason for a failure is
    // dropped.
    return CPictureLoader::ReadLocal(picture.Source(), bytes, error) ? bytes : std::string();
}

void CItemPainter::PaintItem(QPainter& painter, const QRect& rect, const AnchoredItem& item)
{
    // Drawing stays 1 pixel inside the rectangle; an area narrower or shorter than 2 pixels after
    // that draws nothing.
    const QRect inside = rect.adjusted(1, 1, -1, -1);
    if (inside.width() < 2 || inside.height() < 2)
        return;
    if (item.kind == "chart") {
        PlovisChart chart;
        if (!CPlovisImport::Read(item.xml, chart)) {
            PaintMissing(painter, inside);
            return;
        }
        CChartPainter(chart).Paint(painter, inside);
        return;
    }
    if (item.kind == "picture") {
        const QImage picture = Pictures().Picture(item.xml);
        if (picture.isNull()) {
            PaintMissing(painter, inside);
            return;
        }
        // Example: inside 100x50 and a 40x40 picture give a size of 50x50, so the target starts 25
        // pixels in from the left and at the top.
        const QSize size = picture.size().scaled(inside.size(), Qt::KeepAspectRatio);
        const QRect target(inside.left() + (inside.width() - size.width()) / 2,
            inside.top() + (inside.height() - size.height()) / 2, size.width(), size.height());
        painter.save();
        // The clip and the smoothing hint are set between save and restore, so they do not reach
        // the painter's later drawing.
        painter.setClipRect(inside, Qt::IntersectClip);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(target, picture);
        painter.restore();
    }
}

} // namespace tessel

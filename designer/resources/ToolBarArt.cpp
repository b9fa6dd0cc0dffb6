/*
 * Paints the tool-bar button pictures with Qt from code rather than from stored bitmaps.
 * DrawCommand picks a picture for each command id and builds it from the Sketch helpers in grid
 * units. Draw renders one picture into a transparent image, scaling the painter so each unit
 * becomes scale pixels. EncodedStrip lays the pictures for a button list side by side on grey and
 * returns them as PNG bytes. Icon packs a 1x and a 2x rendering into one QIcon. Ids with no case
 * in DrawCommand come out blank.
 */
#include "designer/resources/ToolBarArt.h"

#include "designer/resources/CommandIds.h"
#include "platform/ui/StandardCommands.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Palette shared by all pictures. Outlines and shading derive from it with Qt's darker and
// lighter; for example, Gold.darker(150) has its brightness divided by 1.5.
const QColor Ink(40, 48, 64);
const QColor Paper(255, 255, 255);
const QColor Blue(52, 120, 200);
const QColor Green(46, 150, 70);
const QColor Red(200, 50, 50);
const QColor Gold(222, 170, 30);
const QColor Grey(150, 156, 166);
const QColor LightBlue(190, 215, 245);

// Drawing helpers on the 19 x 19 grid; coordinates are in grid units.
class Sketch {
public:
    // Keeps only a reference to the painter, so a Sketch must not outlive the QPainter it wraps.
    explicit Sketch(QPainter& painter)
        : p(painter)
    {
    }

    // Widths are in grid units and grow with the painter's scale: the default 1.2 becomes 2.4
    // pixels in a 2x rendering.
    void Pen(const QColor& colour, qreal width = 1.2)
    {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    void NoPen() { p.setPen(Qt::NoPen); }
    // Pen and brush stay set after every helper returns; for example, Table leaves Pen(Ink, 0.9)
    // with no brush. Each DrawCommand case therefore sets the pen and brush it needs before
    // drawing raw shapes.
    void Fill(const QColor& colour) { p.setBrush(colour); }
    void NoFill() { p.setBrush(Qt::NoBrush); }

    // A sheet of paper with a folded corner.
    void Page(qreal x, qreal y, qreal w, qreal h)
    {
        // The top edge stops 4 units short of the right side and a diagonal cuts the corner. For
        // Page(3.5, 1.5, 11, 15) the cut runs from (10.5, 1.5) to (14.5, 5.5); the two lines below
        // then draw the fold's crease.
        QPainterPath path;
        path.moveTo(x, y);
        path.lineTo(x + w - 4, y);
        path.lineTo(x + w, y + 4);
        path.lineTo(x + w, y + h);
        path.lineTo(x, y + h);
        path.closeSubpath();
        Pen(Ink, 1);
        Fill(Paper);
        p.drawPath(path);
        p.drawLine(QPointF(x + w - 4, y), QPointF(x + w - 4, y + 4));
        p.drawLine(QPointF(x + w - 4, y + 4), QPointF(x + w, y + 4));
    }
    // A table of rows x cols cells; the highlighted row or column (-1: none) is tinted.
    void Table(QRectF area, int rows, int cols, int row = -1, int col = -1, const QColor& tint = LightBlue)
    {
        // rows and cols must be nonzero. For example, QRectF(1.5, 1.5, 13, 12) with 3 x 3 gives
        // cells 4.33 wide and 4 high.
        qreal cw = area.width() / cols;
        qreal rh = area.height() / rows;
        // The paper and the tint are filled without a pen before the grid is stroked, so the tint
        // never covers grid lines.
        NoPen();
        Fill(Paper);
        p.drawRect(area);
        Fill(tint);
        // Row 1 of 3 in a 12-high area starting at 1.5 tints the band from y 5.5 to 9.5. The row
        // and column tints can both be drawn.
        if (row >= 0)
            p.drawRect(QRectF(area.left(), area.top() + row * rh, area.width(), rh));
        if (col >= 0)
            p.drawRect(QRectF(area.left() + col * cw, area.top(), cw, area.height()));
        Pen(Ink, 0.9);
        NoFill();
        p.drawRect(area);
        // Only the inner lines are drawn here, from 1 to rows minus 1; the border comes from the
        // drawRect above.
        for (int r = 1; r < rows; ++r)
            p.drawLine(QPointF(area.left(), area.top() + r * rh), QPointF(area.right(), area.top() + r * rh));
        for (int c = 1; c < cols; ++c)
            p.drawLine(QPointF(area.left() + c * cw, area.top()), QPointF(area.left() + c * cw, area.bottom()));
    }
    // A small round badge with a plus or a cross, for adding and removing.
    void Badge(qreal x, qreal y, const QColor& colour, bool plus)
    {
        // A disc of radius 3.6 around (x, y) with white strokes over it. The plus arms reach 2
        // units out and the cross arms 1.5 units along each axis.
        NoPen();
        Fill(colour);
        p.drawEllipse(QPointF(x, y), 3.6, 3.6);
        Pen(Paper, 1.4);
        if (plus) {
            p.drawLine(QPointF(x - 2, y), QPointF(x + 2, y));
            p.drawLine(QPointF(x, y - 2), QPointF(x, y + 2));
        } else {
            p.drawLine(QPointF(x - 1.5, y - 1.5), QPointF(x + 1.5, y + 1.5));
            p.drawLine(QPointF(x - 1.5, y + 1.5), QPointF(x + 1.5, y - 1.5));
        }
    }
    void Arrow(QPointF from, QPointF to, const QColor& colour)
    {
        Pen(colour, 1.5);
        p.drawLine(from, to);
        QPointF d = to - from;
        // The length is floored at 0.01 so that from equal to to does not divide by zero.
        qreal length = std::max<qreal>(0.01, std::hypot(d.x(), d.y()));
        // u runs along the shaft and n is perpendicular to it. Each barb goes 3 units back and 2.5
        // units sideways. From (14.5, 2.5) to (14.5, 16.5), u is (0, 1) and n is (-1, 0), so the
        // barbs end at (12, 13.5) and (17, 13.5).
        QPointF u = d / length;
        QPointF n(-u.y(), u.x());
        p.drawLine(to, to - u * 3 + n * 2.5);
        p.drawLine(to, to - u * 3 - n * 2.5);
    }
    void Letter(QRectF box, const QString& text, const QColor& colour, qreal size, bool bold = true,
        bool italic = false, bool underline = false)
    {
        QFont font("DejaVu Sans");
        // Pixel size is truncated to a whole number, so 8.5 gives 8 and 7.5 gives 7. It is in grid
        // units and scales with the painter like the shapes do.
        font.setPixelSize(static_cast<int>(size));
        font.setBold(bold);
        font.setItalic(italic);
        font.setUnderline(underline);
        p.setFont(font);
        Pen(colour, 1);
        // Text takes the pen's colour and is centred in box. Callers shift or shorten box to move
        // glyphs up, as the underline and font-colour buttons do.
        p.drawText(box, Qt::AlignCenter, text);
    }
    // Horizontal text lines aligned left, centred or right, for the alignment buttons.
    void Lines(int align)
    {
        Pen(Ink, 1.4);
        // Four lines alternating 14 and 9 units long, 3.7 apart from y 4 to 15.1. Align 0 starts
        // each line at 2.5, align 1 centres it on 9.5 and any other value ends it at 16.5. For
        // example, a 9-unit centred line runs from 5 to 14.
        const qreal widths[] = { 14, 9, 14, 9 };
        for (int i = 0; i < 4; ++i) {
            qreal w = widths[i];
            qreal x = align == 0 ? 2.5 : align == 1 ? 9.5 - w / 2 : 16.5 - w;
            qreal y = 4 + i * 3.7;
            p.drawLine(QPointF(x, y), QPointF(x + w, y));
        }
    }
    // A cell box with a marker line at the top, middle or bottom.
    void VerticalAlign(int where)
    {
        Pen(Grey, 1);
        NoFill();
        p.drawRect(QRectF(2.5, 2.5, 14, 14));
        Pen(Ink, 1.6);
        // where 0 gives the top (5.5) and 1 the middle (9.5); any other value gives the bottom
        // (13.5).
        qreal y = where == 0 ? 5.5 : where == 1 ? 9.5 : 13.5;
        p.drawLine(QPointF(5, y), QPointF(14, y));
        // The shorter second line sits 2.4 below the marker, or 2.4 above it for the bottom case:
        // 13.5 gives 11.1.
        p.drawLine(QPointF(6.5, y + (where == 2 ? -2.4 : 2.4)), QPointF(12.5, y + (where == 2 ? -2.4 : 2.4)));
    }
    void Coin(qreal x, qreal y)
    {
        Pen(Gold.darker(140), 1);
        Fill(Gold);
        p.drawEllipse(QPointF(x, y), 5.5, 5.5);
        // A white U+00A5 yen sign on the gold disc; the 8.5 size becomes 8 pixels.
        Letter(QRectF(x - 5.5, y - 5.5, 11, 11), QString(QChar(0x00A5)), Paper, 8.5);
    }

    // Public so DrawCommand can draw raw shapes on the same painter the helpers use.
    QPainter& p;
};

// Draws the picture for one command id in grid units. Paired ids share a case and differ only by a
// flag or offset taken from id. Any unlisted id hits default and draws nothing.
void DrawCommand(Sketch& s, WORD id)
{
    QPainter& p = s.p;
    switch (id) {
    case ID_FILE_NEW:
        s.Page(3.5, 1.5, 11, 15);
        s.Badge(14.5, 14, Green, true);
        break;
    case ID_FILE_OPEN: {
        s.Pen(Gold.darker(150), 1);
        s.Fill(Gold);
        QPainterPath folder;
        folder.moveTo(1.5, 4.5);
        folder.lineTo(6.5, 4.5);
        folder.lineTo(8, 6);
        folder.lineTo(15.5, 6);
        folder.lineTo(15.5, 15.5);
        folder.lineTo(1.5, 15.5);
        folder.closeSubpath();
        p.drawPath(folder);
        s.Fill(Gold.lighter(130));
        QPainterPath flap;
        flap.moveTo(4, 8.5);
        flap.lineTo(18, 8.5);
        flap.lineTo(15.5, 15.5);
        flap.lineTo(1.5, 15.5);
        flap.closeSubpath();
        p.drawPath(flap);
        break;
    }
    case ID_FILE_OPEN_WEB:
        s.Pen(Blue, 1.1);
        s.Fill(LightBlue);
        p.drawEllipse(QPointF(9.5, 9.5), 7.5, 7.5);
        s.NoFill();
        p.drawEllipse(QRectF(6, 2, 7, 15));
        p.drawLine(QPointF(2, 9.5), QPointF(17, 9.5));
        p.drawLine(QPointF(3.5, 5.5), QPointF(15.5, 5.5));
        p.drawLine(QPointF(3.5, 13.5), QPointF(15.5, 13.5));
        break;
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_ALL: {
        // Save all uses an offset of 2.5: it draws a lighter disk behind at (4.5, 1.5) and moves
        // the front disk by 1.25 left and down, to (1.25, 4.75). Plain save keeps the front disk
        // at (2.5, 3.5) and draws nothing behind it.
        qreal offset = id == ID_FILE_SAVE_ALL ? 2.5 : 0;
        if (offset > 0) {
            s.Pen(Blue.darker(150), 1);
            s.Fill(Blue.lighter(120));
            p.drawRoundedRect(QRectF(4.5, 1.5, 13, 13), 1.5, 1.5);
        }
        s.Pen(Blue.darker(150), 1);
        s.Fill(Blue);
        p.drawRoundedRect(QRectF(2.5 - offset / 2, 3.5 + offset / 2, 13, 13), 1.5, 1.5);
        s.NoPen();
        s.Fill(Paper);
        p.drawRect(QRectF(5 - offset / 2, 4.5 + offset / 2, 8, 5));
        s.Fill(Grey.lighter(130));
        p.drawRect(QRectF(5.5 - offset / 2, 12 + offset / 2, 7, 4.5));
        break;
    }
    case ID_FILE_PRINT:
        s.Page(5.5, 1.5, 8, 7);
        s.Pen(Ink, 1);
        s.Fill(Grey.lighter(120));
        p.drawRoundedRect(QRectF(1.5, 7.5, 16, 7), 1.5, 1.5);
        s.Fill(Paper);
        p.drawRect(QRectF(5, 12, 9, 5.5));
        s.NoPen();
        s.Fill(Green);
        p.drawEllipse(QPointF(15, 9.8), 0.9, 0.9);
        break;
    case ID_FILE_PRINT_PREVIEW:
        s.Page(2.5, 1.5, 10, 14);
        s.Pen(Ink, 1.2);
        s.Fill(LightBlue);
        p.drawEllipse(QPointF(11, 10), 4, 4);
        s.Pen(Ink, 2);
        p.drawLine(QPointF(14, 13), QPointF(17.5, 16.5));
        break;
    case ID_EDIT_CUT:
        s.Pen(Ink, 1.3);
        p.drawLine(QPointF(5, 2), QPointF(12, 12));
        p.drawLine(QPointF(14, 2), QPointF(7, 12));
        s.Pen(Red, 1.4);
        s.NoFill();
        p.drawEllipse(QPointF(5.5, 14.5), 2.8, 2.8);
        p.drawEllipse(QPointF(13.5, 14.5), 2.8, 2.8);
        break;
    case ID_EDIT_COPY:
        s.Page(1.5, 1.5, 10, 12);
        s.Page(7.5, 5.5, 10, 12);
        break;
    case ID_EDIT_PASTE:
        s.Pen(Gold.darker(160), 1);
        s.Fill(Gold.darker(110));
        p.drawRoundedRect(QRectF(1.5, 2.5, 12, 15), 1.5, 1.5);
        s.Fill(Grey);
        p.drawRect(QRectF(4.5, 1.5, 6, 3));
        s.Page(8.5, 7.5, 9, 10);
        break;
    case ID_EDIT_UNDO_BUTTON:
    case ID_EDIT_REDO_BUTTON: {
        // Undo and redo are mirror images about x = 9.5: every pair of x values sums to 19, such
        // as 5 and 14, 18 and 1, or 3.5 and 15.5. The arrow head therefore points left for undo
        // and right for redo.
        bool undo = id == ID_EDIT_UNDO_BUTTON;
        s.Pen(Blue, 1.8);
        s.NoFill();
        QPainterPath curve;
        curve.moveTo(undo ? 5 : 14, 7);
        curve.cubicTo(undo ? 13 : 6, 5, undo ? 18 : 1, 11, undo ? 10 : 9, 16);
        p.drawPath(curve);
        s.Arrow(QPointF(undo ? 8 : 11, 7), QPointF(undo ? 3.5 : 15.5, 7), Blue);
        break;
    }
    case ID_TABLE_NOTSCROLL_ROWCOL:
        s.Table(QRectF(1.5, 1.5, 16, 16), 4, 4);
        s.NoPen();
        // The semi-transparent overlay with alpha 170 tints the top row and left column of the 4 x
        // 4 table while leaving its lines visible. The thicker lines at 5.5 mark where those bands
        // end.
        s.Fill(QColor(120, 160, 220, 170));
        p.drawRect(QRectF(1.5, 1.5, 16, 4));
        p.drawRect(QRectF(1.5, 5.5, 4, 12));
        s.Pen(Blue.darker(140), 1.6);
        p.drawLine(QPointF(5.5, 5.5), QPointF(17.5, 5.5));
        p.drawLine(QPointF(5.5, 5.5), QPointF(5.5, 17.5));
        break;
    case ID_SORT_DESCENDING:
    case ID_SORT_ASCENDING: {
        // Ascending puts A above Z and descending Z above A; the arrow always points down.
        bool down = id == ID_SORT_ASCENDING;
        s.Letter(QRectF(0, 0, 10, 9.5), down ? "A" : "Z", Ink, 8);
        s.Letter(QRectF(0, 9.5, 10, 9.5), down ? "Z" : "A", Ink, 8);
        s.Arrow(QPointF(14.5, 2.5), QPointF(14.5, 16.5), Blue);
        break;
    }
    case ID_TABLE_RULER:
        s.Pen(Gold.darker(170), 1);
        s.Fill(Gold.lighter(120));
        p.drawRect(QRectF(1.5, 6.5, 16, 6));
        s.Pen(Ink, 1);
        // Seven ticks 2.1 apart from x 3.5 to 16.1; odd ticks stop at 8.5 and even ones reach 10.
        for (int i = 0; i < 7; ++i) {
            qreal x = 3.5 + i * 2.1;
            p.drawLine(QPointF(x, 6.5), QPointF(x, i % 2 ? 8.5 : 10));
        }
        break;
    case ID_SETUP_CELL_READONLY:
        s.Pen(Grey.darker(130), 1.6);
        s.NoFill();
        // drawArc takes angles in sixteenths of a degree, so 0 to 180 * 16 strokes the upper half
        // of the ellipse.
        p.drawArc(QRectF(5.5, 2, 8, 9), 0, 180 * 16);
        p.drawLine(QPointF(5.5, 6.5), QPointF(5.5, 9));
        p.drawLine(QPointF(13.5, 6.5), QPointF(13.5, 9));
        s.Pen(Gold.darker(160), 1);
        s.Fill(Gold);
        p.drawRoundedRect(QRectF(3.5, 8.5, 12, 9), 1.5, 1.5);
        s.NoPen();
        s.Fill(Ink);
        p.drawEllipse(QPointF(9.5, 12.5), 1.3, 1.3);
        break;
    case ID_INSERT_CHART:
        s.Pen(Ink, 1);
        p.drawLine(QPointF(2, 2), QPointF(2, 17));
        p.drawLine(QPointF(2, 17), QPointF(17.5, 17));
        s.NoPen();
        s.Fill(Blue);
        p.drawRect(QRectF(4, 9, 3, 8));
        s.Fill(Green);
        p.drawRect(QRectF(8.5, 4, 3, 13));
        s.Fill(Red);
        p.drawRect(QRectF(13, 11, 3, 6));
        break;
    case ID_INSERT_IMG: {
        s.Pen(Ink, 1);
        s.Fill(LightBlue);
        p.drawRect(QRectF(1.5, 3.5, 16, 12));
        s.NoPen();
        s.Fill(Gold);
        p.drawEllipse(QPointF(13, 7), 1.8, 1.8);
        s.Fill(Green);
        QPainterPath hills;
        hills.moveTo(2, 15);
        hills.lineTo(7, 8);
        hills.lineTo(11, 13);
        hills.lineTo(13, 11);
        hills.lineTo(17, 15);
        hills.closeSubpath();
        p.drawPath(hills);
        break;
    }
    case ID_INSERT_URL:
        s.Pen(Blue, 2);
        s.NoFill();
        p.drawRoundedRect(QRectF(1.5, 6.5, 9, 6), 3, 3);
        p.drawRoundedRect(QRectF(8.5, 6.5, 9, 6), 3, 3);
        break;
    case ID_APP_ABOUT:
        s.NoPen();
        s.Fill(Blue);
        p.drawEllipse(QPointF(9.5, 9.5), 8, 8);
        s.Letter(QRectF(1.5, 1.5, 16, 16), "i", Paper, 12, true);
        break;
    // The insert and delete pictures tint the middle row or column (index 1), and the append
    // pictures tint the last one (index 2). Green tints go with adding and pink tints with
    // deleting.
    case ID_TABLE_INSERT_ROW:
        s.Table(QRectF(1.5, 1.5, 13, 12), 3, 3, 1, -1, QColor(170, 225, 180));
        s.Badge(14.5, 14.5, Green, true);
        break;
    case ID_TABLE_INSERT_COL:
        s.Table(QRectF(1.5, 1.5, 13, 12), 3, 3, -1, 1, QColor(170, 225, 180));
        s.Badge(14.5, 14.5, Green, true);
        break;
    case ID_TABLE_APPEND_ROW:
        s.Table(QRectF(1.5, 1.5, 13, 12), 3, 3, 2, -1, QColor(170, 225, 180));
        s.Arrow(QPointF(16, 3), QPointF(16, 16), Green);
        break;
    case ID_TABLE_APPEND_COL:
        s.Table(QRectF(1.5, 1.5, 12, 13), 3, 3, -1, 2, QColor(170, 225, 180));
        s.Arrow(QPointF(3, 16.5), QPointF(16.5, 16.5), Green);
        break;
    case ID_TABLE_DELETE_ROW:
        s.Table(QRectF(1.5, 1.5, 13, 12), 3, 3, 1, -1, QColor(245, 185, 185));
        s.Badge(14.5, 14.5, Red, false);
        break;
    case ID_TABLE_DELETE_COL:
        s.Table(QRectF(1.5, 1.5, 13, 12), 3, 3, -1, 1, QColor(245, 185, 185));
        s.Badge(14.5, 14.5, Red, false);
        break;
    case ID_TABLE_MERGECELLS:
    case ID_TABLE_UNMERGECELLS:
        s.Table(QRectF(1.5, 1.5, 16, 16), 3, 3);
        s.Pen(Blue.darker(130), 1);
        s.Fill(LightBlue);
        // 10.7 is close to two of the three 16/3 cells (10.67), so the blue block covers the
        // top-left 2 x 2 cells.
        p.drawRect(QRectF(1.5, 1.5, 10.7, 10.7));
        if (id == ID_TABLE_UNMERGECELLS) {
            s.Pen(Red, 1.2);
            p.setPen(QPen(Red, 1.2, Qt::DashLine));
            // 6.8 is close to the first inner grid line at 1.5 + 5.33, so the dashes mark where
            // the block splits.
            p.drawLine(QPointF(6.8, 1.5), QPointF(6.8, 12.2));
            p.drawLine(QPointF(1.5, 6.8), QPointF(12.2, 6.8));
        }
        break;
    case ID_TABLE_SPLITE_COLS:
        s.Pen(Ink, 1);
        s.Fill(Paper);
        p.drawRect(QRectF(1.5, 4.5, 16, 10));
        s.Pen(Red, 1.4);
        p.drawLine(QPointF(9.5, 2.5), QPointF(9.5, 16.5));
        s.Arrow(QPointF(7.5, 9.5), QPointF(3.5, 9.5), Blue);
        s.Arrow(QPointF(11.5, 9.5), QPointF(15.5, 9.5), Blue);
        break;
    case ID_TABLE_MERGE_ROWS:
        s.Table(QRectF(1.5, 1.5, 11, 16), 4, 2, 1, -1);
        s.Pen(Blue, 1.5);
        s.NoFill();
        // A bracket to the right of the table spans y 5.5 to 13.5, which are the lines between
        // rows 1 and 3 of the four rows.
        p.drawLine(QPointF(14.5, 5.5), QPointF(16.5, 5.5));
        p.drawLine(QPointF(16.5, 5.5), QPointF(16.5, 13.5));
        p.drawLine(QPointF(14.5, 13.5), QPointF(16.5, 13.5));
        break;
    case ID_TABLE_MERGE_COLS:
        s.Table(QRectF(1.5, 1.5, 16, 11), 2, 4, -1, 1);
        s.Pen(Blue, 1.5);
        p.drawLine(QPointF(5.5, 14.5), QPointF(5.5, 16.5));
        p.drawLine(QPointF(5.5, 16.5), QPointF(13.5, 16.5));
        p.drawLine(QPointF(13.5, 14.5), QPointF(13.5, 16.5));
        break;
    case ID_FORMULA_SUMH:
    case ID_FORMULA_SUMV:
    case ID_FORMULA_SUMHV:
        s.Letter(QRectF(0, 0, 13, 14), QString(QChar(0x03A3)), Ink, 13);
        // The horizontal arrow is drawn for SUMH and SUMHV and the vertical one for SUMV and
        // SUMHV. The sigma is U+03A3.
        if (id != ID_FORMULA_SUMV)
            s.Arrow(QPointF(8, 16.5), QPointF(17.5, 16.5), Blue);
        if (id != ID_FORMULA_SUMH)
            s.Arrow(QPointF(16, 2), QPointF(16, 12), Green);
        break;
    case ID_DEL_CELL_FINANCIAL:
        s.Coin(8, 8);
        s.Badge(14.5, 14.5, Red, false);
        break;
    case ID_SET_CELL_FINANCIAL_HEAD:
        s.NoPen();
        s.Fill(Blue);
        p.drawRect(QRectF(1.5, 1.5, 16, 4));
        s.Coin(9.5, 12);
        break;
    case ID_SET_CELL_FINANCIAL_DETAIL:
        s.Table(QRectF(1.5, 9.5, 16, 8), 1, 5);
        s.Coin(9.5, 5.5);
        break;
    case ID_SET_CELL_FINANCIAL_MONEYUP:
        s.Coin(6.5, 9.5);
        s.Arrow(QPointF(15, 16), QPointF(15, 3), Green);
        break;
    case ID_SETUP_FACET:
        s.Table(QRectF(1.5, 1.5, 12, 12), 2, 2, 0, -1, QColor(250, 215, 140));
        s.Pen(Ink, 1);
        s.Fill(Red);
        p.drawRoundedRect(QRectF(11.5, 10.5, 6, 7), 1, 1);
        s.Pen(Gold.darker(150), 1.6);
        p.drawLine(QPointF(14.5, 10.5), QPointF(14.5, 7.5));
        break;
    case ID_SETUP_ALIAS:
        s.Pen(Green.darker(130), 1);
        s.Fill(QColor(170, 225, 180));
        {
            QPainterPath tag;
            tag.moveTo(1.5, 5.5);
            tag.lineTo(12.5, 5.5);
            tag.lineTo(17.5, 9.5);
            tag.lineTo(12.5, 13.5);
            tag.lineTo(1.5, 13.5);
            tag.closeSubpath();
            p.drawPath(tag);
        }
        s.Letter(QRectF(1.5, 5.5, 11, 8), "A", Green.darker(160), 7.5);
        break;
    case ID_SETUP_KALDRA:
        s.Pen(Blue.darker(140), 1);
        s.Fill(LightBlue);
        p.drawRect(QRectF(3.5, 4.5, 12, 11));
        p.drawEllipse(QRectF(3.5, 12.5, 12, 5));
        s.NoPen();
        // This pen-less fill, 4 to 15 wide, hides the rectangle's lower edge and the upper half of
        // the bottom ellipse. The 1-unit side lines at 3.5 and 15.5 stay visible.
        p.drawRect(QRectF(4, 4.5, 11, 10.5));
        s.Pen(Blue.darker(140), 1);
        s.NoFill();
        // Only the lower half (180 to 360 degrees) is re-stroked. Together with the white top
        // ellipse and the middle half-arc, this makes a cylinder.
        p.drawArc(QRectF(3.5, 12.5, 12, 5), 180 * 16, 180 * 16);
        s.Fill(Paper);
        p.drawEllipse(QRectF(3.5, 2, 12, 5));
        s.NoFill();
        p.drawArc(QRectF(3.5, 7.5, 12, 5), 180 * 16, 180 * 16);
        break;
    case ID_SETUP_XFORM:
        s.Page(1.5, 1.5, 11, 15);
        s.Pen(Grey, 1);
        p.drawLine(QPointF(3.5, 6.5), QPointF(9.5, 6.5));
        p.drawLine(QPointF(3.5, 9.5), QPointF(9.5, 9.5));
        s.Arrow(QPointF(9, 14), QPointF(17.5, 14), Green);
        break;
    case ID_SETUP_PRESSEL:
        s.Letter(QRectF(0, 1, 19, 17), "</>", Blue.darker(120), 8.5);
        break;
    case ID_PREVIEW_WITH_DATA:
        // A table filled from a database, looked at through a lens.
        s.Table(QRectF(1.5, 1.5, 12, 10), 3, 3, 0);
        s.Pen(Blue.darker(140), 1);
        s.Fill(LightBlue);
        p.drawEllipse(QRectF(1.5, 12, 8, 3.5));
        s.Pen(Ink, 1.2);
        // The lens is white with alpha 200, so the table under it still shows through.
        s.Fill(QColor(255, 255, 255, 200));
        p.drawEllipse(QPointF(12, 11), 3.6, 3.6);
        s.Pen(Ink, 2);
        p.drawLine(QPointF(14.6, 13.6), QPointF(17.5, 16.5));
        break;
    case ID_FONT_BOLD:
        s.Letter(QRectF(0, 0, 19, 19), "B", Ink, 13, true);
        break;
    case ID_FONT_ITALIC:
        s.Letter(QRectF(0, 0, 19, 19), "I", Ink, 14, true, true);
        break;
    case ID_FONT_UNDERLINE:
        s.Letter(QRectF(0, -1, 19, 17), "U", Ink, 12, false);
        s.Pen(Ink, 1.3);
        p.drawLine(QPointF(5, 16.5), QPointF(14, 16.5));
        break;
    case ID_CELL_BACKCOLOR: {
        s.Pen(Ink, 1);
        s.Fill(Paper);
        QPainterPath bucket;
        bucket.moveTo(3, 7);
        bucket.lineTo(9, 1.5);
        bucket.lineTo(15, 7.5);
        bucket.lineTo(9, 13);
        bucket.closeSubpath();
        p.drawPath(bucket);
        s.NoPen();
        s.Fill(Gold);
        p.drawEllipse(QPointF(15.5, 10.5), 1.6, 2);
        p.drawRect(QRectF(1.5, 14.5, 16, 3));
        break;
    }
    case ID_CELL_FONTCOLOR:
        s.Letter(QRectF(0, -1, 19, 15), "A", Ink, 12);
        s.NoPen();
        s.Fill(Red);
        p.drawRect(QRectF(1.5, 14.5, 16, 3));
        break;
    case ID_ALIGN_LEFT:
        s.Lines(0);
        break;
    case ID_ALIGN_CENTER:
        s.Lines(1);
        break;
    case ID_ALIGN_RIGHT:
        s.Lines(2);
        break;
    case ID_ALIGN_TOP:
        s.VerticalAlign(0);
        break;
    case ID_ALIGN_VCENTER:
        s.VerticalAlign(1);
        break;
    case ID_ALIGN_BOTTOM:
        s.VerticalAlign(2);
        break;
    default:
        break;
    }
}

} // namespace

QImage CToolBarArt::Draw(WORD id, int scale)
{
    // A scale below 1 is clamped to 1, so 0 renders at 1x. Scale 2 gives an image of 2 *
    // ButtonSize pixels square, with every unit drawn 2 pixels wide.
    int size = ButtonSize * std::max(1, scale);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // Pixels no picture touches stay transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(std::max(1, scale), std::max(1, scale));
    Sketch sketch(painter);
    DrawCommand(sketch, id);
    // Ends painting before the image is returned; otherwise the painter would still be active
    // while the return value is made.
    painter.end();
    return image;
}

std::vector<BYTE> CToolBarArt::EncodedStrip(const std::vector<WORD>& buttons)
{
    // Separators take no slot. For NEW, SEPARATOR, OPEN the count is 2 and OPEN lands at x =
    // ButtonSize.
    int count = 0;
    for (WORD id : buttons)
        count += id != ID_SEPARATOR;
    // Keeps at least one slot, so an empty or all-separator list still gives a non-empty image.
    // RGB32 has no alpha channel, so the transparent parts of each picture blend onto the grey
    // fill.
    QImage strip(std::max(1, count) * ButtonSize, ButtonSize, QImage::Format_RGB32);
    strip.fill(QColor(192, 192, 192));
    QPainter painter(&strip);
    int x = 0;
    for (WORD id : buttons) {
        if (id == ID_SEPARATOR)
            continue;
        painter.drawImage(x, 0, Draw(id, 1));
        x += ButtonSize;
    }
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // PNG bytes go into png through the buffer and are then copied byte for byte into the returned
    // vector.
    strip.save(&buffer, "PNG");
    return std::vector<BYTE>(png.begin(), png.end());
}

QIcon CToolBarArt::Icon(WORD id)
{
    QIcon icon;
    // The 1x pixmap sets the icon's base size.
    icon.addPixmap(QPixmap::fromImage(Draw(id, 1)));
    QPixmap sharp = QPixmap::fromImage(Draw(id, 2));
    // A device pixel ratio of 2 makes the 2x pixmap report the same logical size as the 1x one, so
    // QIcon can choose it on high-density screens.
    sharp.setDevicePixelRatio(2.0);
    icon.addPixmap(sharp);
    return icon;
}

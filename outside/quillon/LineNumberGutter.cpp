/*
 * CLineNumberGutter is a sibling of the editor in the same parent. It remembers the editor's first
 * rectangle and splits it between itself on the left and the narrowed editor. A change in the line
 * count places both again, while editor redraws and scrolling only repaint the numbers. paintEvent
 * walks the text blocks from the first one visible and draws each number, right-aligned, at that
 * block's height.
 */
#include "outside/quillon/LineNumberGutter.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

namespace quillon {

// Its parent is the editor's parent, so the strip sits beside the editor, not inside it.
CLineNumberGutter::CLineNumberGutter(QPlainTextEdit* editor)
    : QWidget(editor->parentWidget())
    , m_editor(editor)
    , m_editorArea(editor->geometry())
{
    setFont(editor->font());
    const auto repaint = [this] {
        Place();
        update();
    };
    // A new line count may need another digit, so the widths are worked out again.
    connect(editor, &QPlainTextEdit::blockCountChanged, this, repaint);
    connect(editor, &QPlainTextEdit::updateRequest, this, [this] { update(); });
    connect(editor->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
    Place();
    show();
}

int CLineNumberGutter::NeededWidth() const
{
    const int lines = std::max(1, m_editor->blockCount());
    // At least three digits. Example: 1500 lines need 4 digits, so the width is 8 plus 4 times the
    // width of '9'.
    const int digits = std::max(3, static_cast<int>(QString::number(lines).size()));
    return 8 + fontMetrics().horizontalAdvance(u'9') * digits;
}

int CLineNumberGutter::FirstVisibleLine() const
{
    // The block at the viewport's top-left corner, plus one to make it 1-based.
    return m_editor->cursorForPosition(QPoint(0, 0)).blockNumber() + 1;
}

void CLineNumberGutter::Place()
{
    const int width = NeededWidth();
    setGeometry(m_editorArea.left(), m_editorArea.top(), width, m_editorArea.height());
    m_editor->setGeometry(
        m_editorArea.left() + width, m_editorArea.top(), m_editorArea.width() - width, m_editorArea.height());
}

void CLineNumberGutter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window).darker(106));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    // The viewport's top in the gutter's own coordinates, found through the parent both widgets
    // share.
    const int viewportTop = m_editor->viewport()->mapTo(parentWidget(), QPoint(0, 0)).y() - y();
    const int viewportHeight = m_editor->viewport()->height();
    const int lineHeight = fontMetrics().height();
    for (QTextBlock block = m_editor->cursorForPosition(QPoint(0, 0)).block(); block.isValid(); block = block.next()) {
        const int top = m_editor->cursorRect(QTextCursor(block)).top();
        // cursorRect is relative to the viewport, so the first block that starts below its height
        // ends the drawing.
        if (top > viewportHeight)
            break;
        // Leaves 4 pixels of margin to the right of the numbers.
        painter.drawText(QRect(0, viewportTop + top, width() - 4, lineHeight), Qt::AlignRight | Qt::AlignVCenter,
            QString::number(block.blockNumber() + 1));
    }
}

} // namespace quillon

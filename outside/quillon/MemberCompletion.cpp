/*
 * CMemberCompletion, a QObject child of the editor, drives a QCompleter popup over a sorted list
 * of names with copies removed. Text changes made just after a dot, or while the popup is open,
 * offer the list again, using the word before the cursor as the prefix; Take replaces that word
 * with the chosen name. One event filter, installed on both the editor and the popup, handles
 * Ctrl+Space, Enter, Return, Tab and Escape.
 */
#include "outside/quillon/MemberCompletion.h"

#include "platform/ui/Text.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringListModel>
#include <QTextBlock>

namespace quillon {

namespace {

// Name characters are letters, digits, '_' and '$'.
bool IsNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

} // namespace

CMemberCompletion::CMemberCompletion(QPlainTextEdit* editor, const std::vector<std::string>& names)
    : QObject(editor)
    , m_editor(editor)
    , m_completer(new QCompleter(this))
    , m_model(new QStringListModel(this))
{
    QStringList list;
    for (const std::string& name : names)
        list << ui::ToQString(name);
    // Sorted case-insensitively to agree with the CaseInsensitivelySortedModel declared below.
    // Only exact copies are removed, so "Row" and "row" both stay.
    list.sort(Qt::CaseInsensitive);
    list.removeDuplicates();
    m_model->setStringList(list);
    m_completer->setModel(m_model);
    m_completer->setModelSorting(QCompleter::CaseInsensitivelySortedModel);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    m_completer->setWidget(editor);
    // Fires when a name is picked from the popup, for example with the mouse.
    connect(m_completer, qOverload<const QString&>(&QCompleter::activated), this,
        [this](const QString& name) { Take(name); });
    connect(editor, &QPlainTextEdit::textChanged, this, [this] {
        // While the popup is open, each keystroke narrows the list; a closed popup opens only
        // right after a dot.
        if (m_completer->popup()->isVisible() || FollowsDot())
            Offer();
    });
    editor->installEventFilter(this);
    // The list's own keys reach the list first; this filter, installed after
    // the completer's, sees them before it does.
    m_completer->popup()->installEventFilter(this);
}

QString CMemberCompletion::WordBeforeCursor() const
{
    const QTextCursor cursor = m_editor->textCursor();
    const QString line = cursor.block().text();
    int start = cursor.positionInBlock();
    // Example: with the line "grid.Ro" and the cursor at 7, start moves back to 5 and the word is
    // "Ro".
    while (start > 0 && IsNameCharacter(line[start - 1]))
        --start;
    return line.mid(start, cursor.positionInBlock() - start);
}

bool CMemberCompletion::FollowsDot() const
{
    const QTextCursor cursor = m_editor->textCursor();
    const QString line = cursor.block().text();
    // Example: with "grid.Ro" the word starts at 5 and line[4] is '.', so the result is true. A
    // bare "grid." gives an empty word starting at 5, which is also true.
    const int start = cursor.positionInBlock() - static_cast<int>(WordBeforeCursor().size());
    return start > 0 && line[start - 1] == u'.';
}

void CMemberCompletion::Offer()
{
    m_completer->setCompletionPrefix(WordBeforeCursor());
    // A prefix that no name matches hides the popup.
    if (m_completer->completionCount() == 0) {
        m_completer->popup()->hide();
        return;
    }
    // The first match is selected, so Enter takes it at once.
    m_completer->popup()->setCurrentIndex(m_completer->completionModel()->index(0, 0));
    QRect place = m_editor->cursorRect();
    // The popup is made wide enough for its widest name plus the scroll bar.
    place.setWidth(
        m_completer->popup()->sizeHintForColumn(0) + m_completer->popup()->verticalScrollBar()->sizeHint().width());
    m_completer->complete(place);
}

void CMemberCompletion::Take(const QString& name)
{
    QTextCursor cursor = m_editor->textCursor();
    // Selects the partial word back from the cursor, so that inserting the name replaces it rather
    // than adding to it.
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, static_cast<int>(WordBeforeCursor().size()));
    cursor.insertText(name);
    m_editor->setTextCursor(cursor);
    m_completer->popup()->hide();
}

bool CMemberCompletion::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_completer->popup()) {
        switch (key->key()) {
        case Qt::Key_Enter:
        case Qt::Key_Return:
        case Qt::Key_Tab: {
            const QModelIndex current = m_completer->popup()->currentIndex();
            // Takes the selected row, or the completer's current completion when no row is
            // selected.
            Take(current.isValid() ? current.data().toString() : m_completer->currentCompletion());
            return true;
        }
        case Qt::Key_Escape:
            m_completer->popup()->hide();
            return true;
        default:
            return false;
        }
    }
    // Ctrl+Space is consumed, so no space reaches the text.
    if (watched == m_editor && key->key() == Qt::Key_Space && (key->modifiers() & Qt::ControlModifier)) {
        Offer();
        return true;
    }
    // All other keys go on to the editor; the text change they cause offers the list again.
    return false;
}

} // namespace quillon

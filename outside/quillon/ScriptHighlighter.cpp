/*
 * Colours the script editor one block (line) at a time. Keywords and numbers are formatted by
 * regular expression first. A left-to-right scan then marks strings and comments, and its formats
 * overwrite the earlier ones. The block state carries an unclosed block comment into the next
 * line, which is how a comment spans several lines.
 */
#include "outside/quillon/ScriptHighlighter.h"

namespace quillon {

namespace {

// Qt reports -1 for a first block or an unset state, which is not InBlockComment, so such lines
// start outside a comment.
enum BlockState { Normal = 0, InBlockComment = 1 };

} // namespace

// The \b anchors stop the number pattern from matching digits inside names: "0x1F", "3.5" and
// "2e-3" match, but the 1 in "a1" does not.
CScriptHighlighter::CScriptHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document)
    , m_keyword(QStringLiteral("\\b(?:break|case|catch|const|continue|default|delete|do|else|false|finally|for|"
                               "function|if|in|instanceof|let|new|null|of|return|switch|this|throw|true|try|"
                               "typeof|undefined|var|void|while)\\b"))
    , m_number(QStringLiteral("\\b(?:0[xX][0-9a-fA-F]+|\\d+(?:\\.\\d+)?(?:[eE][+-]?\\d+)?)\\b"))
{
    m_keywordFormat.setForeground(KeywordColor());
    m_keywordFormat.setFontWeight(QFont::Bold);
    m_stringFormat.setForeground(StringColor());
    m_commentFormat.setForeground(CommentColor());
    m_commentFormat.setFontItalic(true);
    m_numberFormat.setForeground(NumberColor());
}

QColor CScriptHighlighter::KeywordColor()
{
    return QColor(0x00, 0x00, 0xC0);
}
QColor CScriptHighlighter::StringColor()
{
    return QColor(0xA0, 0x20, 0x20);
}
QColor CScriptHighlighter::CommentColor()
{
    return QColor(0x20, 0x80, 0x20);
}
QColor CScriptHighlighter::NumberColor()
{
    return QColor(0x80, 0x40, 0x00);
}

void CScriptHighlighter::highlightBlock(const QString& text)
{
    // Keywords and numbers go first so that the string and comment passes below win; "return"
    // inside quotes ends up string-coloured.
    for (auto match = m_keyword.globalMatch(text); match.hasNext();) {
        const auto found = match.next();
        setFormat(static_cast<int>(found.capturedStart()), static_cast<int>(found.capturedLength()), m_keywordFormat);
    }
    for (auto match = m_number.globalMatch(text); match.hasNext();) {
        const auto found = match.next();
        setFormat(static_cast<int>(found.capturedStart()), static_cast<int>(found.capturedLength()), m_numberFormat);
    }
    // Strings and comments, left to right, so that a quote inside a comment
    // or slashes inside a string keep their meaning.
    int position = 0;
    const int length = static_cast<int>(text.size());
    if (previousBlockState() == InBlockComment) {
        const int end = static_cast<int>(text.indexOf(QStringLiteral("*/")));
        const int stop = end < 0 ? length : end + 2;
        setFormat(0, stop, m_commentFormat);
        if (end < 0) {
            setCurrentBlockState(InBlockComment);
            return;
        }
        position = stop;
    }
    setCurrentBlockState(Normal);
    while (position < length) {
        const QChar c = text[position];
        if (c == u'"' || c == u'\'') {
            int end = position + 1;
            // A backslash skips the character after it, so \" does not close the string. An
            // unterminated string runs to the end of the line.
            while (end < length && text[end] != c) {
                if (text[end] == u'\\')
                    ++end;
                ++end;
            }
            // The clamp covers an escape at the very end. For "'a\" (length 3), end reaches 4 and
            // stop becomes min(5, 3) = 3.
            const int stop = std::min(end + 1, length);
            setFormat(position, stop - position, m_stringFormat);
            position = stop;
        } else if (c == u'/' && position + 1 < length && text[position + 1] == u'/') {
            // A line comment takes the rest of the line and leaves the state Normal.
            setFormat(position, length - position, m_commentFormat);
            return;
        } else if (c == u'/' && position + 1 < length && text[position + 1] == u'*') {
            const int end = static_cast<int>(text.indexOf(QStringLiteral("*/"), position + 2));
            if (end < 0) {
                setFormat(position, length - position, m_commentFormat);
                setCurrentBlockState(InBlockComment);
                return;
            }
            setFormat(position, end + 2 - position, m_commentFormat);
            position = end + 2;
        } else {
            ++position;
        }
    }
}

} // namespace quillon

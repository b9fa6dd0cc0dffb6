#pragma once

// JavaScript colouring for the script editor: keywords, strings, numbers and
// comments (block comments may run over several lines).

#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace quillon {

class CScriptHighlighter : public QSyntaxHighlighter {
public:
    explicit CScriptHighlighter(QTextDocument* document);

    // The format a character of the block was given; for tests.
    static QColor KeywordColor();
    static QColor StringColor();
    static QColor CommentColor();
    static QColor NumberColor();

protected:
    void highlightBlock(const QString& text) override;

private:
    QRegularExpression m_keyword;
    QRegularExpression m_number;
    QTextCharFormat m_keywordFormat;
    QTextCharFormat m_stringFormat;
    QTextCharFormat m_commentFormat;
    QTextCharFormat m_numberFormat;
};

} // namespace quillon

#pragma once

// The line numbers beside a plain-text editor: a strip to the editor's left
// that follows its scrolling and grows with the number of lines.

#include <QWidget>

class QPlainTextEdit;

namespace quillon {

class CLineNumberGutter : public QWidget {
public:
    // Takes room from the editor's left side for itself.
    explicit CLineNumberGutter(QPlainTextEdit* editor);

    // The width the numbers of the editor's last line need.
    int NeededWidth() const;
    // The number of the first line the editor shows (1-based).
    int FirstVisibleLine() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Place();

    QPlainTextEdit* m_editor;
    QRect m_editorArea; // the editor's place in the parent before the gutter took its part
};

} // namespace quillon

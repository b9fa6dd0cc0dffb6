#pragma once

// Completion of member names in the script editor: Ctrl+Space, or typing
// after a ".", offers the names that begin with the word before the cursor;
// Enter or Tab takes the chosen one, Escape closes the list.

#include <QObject>

#include <string>
#include <vector>

class QCompleter;
class QPlainTextEdit;
class QStringListModel;

namespace quillon {

class CMemberCompletion : public QObject {
public:
    CMemberCompletion(QPlainTextEdit* editor, const std::vector<std::string>& names);

    QCompleter* Completer() const { return m_completer; }
    // The word before the cursor: what the names are matched against.
    QString WordBeforeCursor() const;
    // Shows the names that begin with the word before the cursor (none: hides).
    void Offer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Take(const QString& name);
    bool FollowsDot() const;

    QPlainTextEdit* m_editor;
    QCompleter* m_completer;
    QStringListModel* m_model;
};

} // namespace quillon

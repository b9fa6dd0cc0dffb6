#pragma once

// The window that shows the grid's network work while it runs: the address
// being fetched, the bytes received so far and a Cancel button, in the user's
// language. It does not block the rest of the program; Cancel, Escape and
// closing it all cancel. Tests answer it through CTestHook (IDCANCEL).

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace tessel {

class CTransferProgress;

class CTransferDialog : public QDialog {
public:
    CTransferDialog(QWidget* owner, CTransferProgress& progress);

    // Shows what the progress says now.
    void Refresh();

protected:
    void reject() override;

private:
    CTransferProgress& m_progress;
    QLabel* m_address;
    QLabel* m_bytes;
    QPushButton* m_cancel;
};

} // namespace tessel

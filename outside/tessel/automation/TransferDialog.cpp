/*
 * Shows a non-modal progress window for a network transfer and reads everything it displays from a
 * shared CTransferProgress. Refresh repaints the address, the byte count and the Cancel state from
 * that progress. Cancel, Escape and closing all go through reject, which asks the progress to stop
 * instead of closing the window. Text appears in English or Chinese depending on the user
 * interface language.
 */
#include "outside/tessel/automation/TransferDialog.h"

#include "outside/tessel/automation/TransferProgress.h"
#include "platform/base/Language.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/TestHook.h"
#include "platform/ui/Text.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessel {
namespace {

// Both translations are given at each call site, and the user interface language picks one.
QString Say(const char* english, const char* chinese)
{
    return ui::ToQString(base::IsChineseUserInterface() ? chinese : english);
}

// Pixels: this is both the label's minimum width and the width the address is elided to.
constexpr int AddressWidth = 420;

} // namespace

CTransferDialog::CTransferDialog(QWidget* owner, CTransferProgress& progress)
    : QDialog(owner)
    , m_progress(progress)
    , m_address(new QLabel(this))
    , m_bytes(new QLabel(this))
{
    setWindowTitle(Say("Fetching from the web", "正在从网络读取"));
    setWindowModality(Qt::NonModal);
    m_address->setMinimumWidth(AddressWidth);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_cancel = buttons->button(QDialogButtonBox::Cancel);
    m_cancel->setText(Say("Cancel", "取消"));
    // rejected leads to the overridden reject, so the button cancels the work instead of closing
    // the window.
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_address);
    layout->addWidget(m_bytes);
    // The size of what comes is rarely known: the bar only shows that work goes on.
    auto* busy = new QProgressBar(this);
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    layout->addWidget(busy);
    layout->addWidget(buttons);
    // Filling the labels once here means the window never shows empty.
    Refresh();
    QPushButton* cancel = m_cancel;
    // The pointer is copied into the lambda so that tests can press Cancel by IDCANCEL; no other
    // id gets a widget.
    ui::CTestHook::ModalWindowOpening(this, [cancel](int id) -> QWidget* { return id == IDCANCEL ? cancel : nullptr; });
}

void CTransferDialog::Refresh()
{
    const QString address = ui::ToQString(m_progress.Address());
    // Long addresses are shortened in the middle, so both the scheme and the file name stay
    // visible; the tooltip keeps the full text.
    m_address->setText(Say("Fetching", "正在读取") + QLatin1Char(' ')
        + m_address->fontMetrics().elidedText(address, Qt::ElideMiddle, AddressWidth));
    m_address->setToolTip(address);
    // After a cancel the byte count is no longer shown and Cancel is disabled, so it cannot be
    // asked for twice.
    if (m_progress.Cancelled()) {
        m_bytes->setText(Say("Cancelling...", "正在取消..."));
        m_cancel->setEnabled(false);
        return;
    }
    // The English locale groups digits: 1234567 shows as "1,234,567".
    const QString bytes = QLocale(QLocale::English).toString(static_cast<qulonglong>(m_progress.Bytes()));
    m_bytes->setText(
        base::IsChineseUserInterface() ? Say("", "已收到 ") + bytes + Say("", " 字节") : bytes + " bytes received");
}

void CTransferDialog::reject()
{
    // The window stays until the work has ended; it says that it cancels.
    m_progress.Cancel();
    Refresh();
}

} // namespace tessel

/*
 * Holds the session's page layout in one process-wide optional guarded by a mutex. Current returns
 * a copy, and Apply and ShowDialog read the layout through it. ShowDialog edits a temporary
 * screen-resolution printer preloaded with that layout and stores the result only when the dialog
 * is accepted.
 */
#include "outside/tessel/print/PageSetup.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPrinter>

#include <mutex>

namespace tessel {

namespace {

std::mutex& Guard()
{
    static std::mutex mutex;
    return mutex;
}

std::optional<QPageLayout>& Stored()
{
    static std::optional<QPageLayout> layout;
    return layout;
}

} // namespace

std::optional<QPageLayout> CPageSetup::Current()
{
    std::lock_guard lock(Guard());
    return Stored();
}

void CPageSetup::SetCurrent(const QPageLayout& layout)
{
    std::lock_guard lock(Guard());
    Stored() = layout;
}

void CPageSetup::Reset()
{
    std::lock_guard lock(Guard());
    Stored().reset();
}

void CPageSetup::Apply(QPrinter& printer)
{
    if (const std::optional<QPageLayout> layout = Current())
        printer.setPageLayout(*layout);
}

bool CPageSetup::ShowDialog(QWidget* parent)
{
    // qobject_cast fails unless the instance is a QApplication, which widgets such as this dialog
    // need.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    QPrinter printer(QPrinter::ScreenResolution);
    Apply(printer);
    QPageSetupDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    SetCurrent(printer.pageLayout());
    return true;
}

} // namespace tessel

#pragma once

// The page setup of the session: paper, orientation and margins that the
// user chose in the page-setup dialog, kept while the program runs and used
// by every grid of the process for Print, Print Preview and PDF output. A
// report whose options ask for landscape (PrintDirectH) is printed landscape
// whatever the setup says. Until the user chooses, the printer's defaults
// apply.

#include <QPageLayout>

#include <optional>

class QPrinter;
class QWidget;

namespace tessel {

class CPageSetup {
public:
    // The layout the user chose, if any.
    static std::optional<QPageLayout> Current();
    static void SetCurrent(const QPageLayout& layout);
    // Forgets the choice (tests).
    static void Reset();

    // Puts the session's layout on a printer (nothing without a choice).
    static void Apply(QPrinter& printer);

    // Shows the page-setup dialog with the session's layout; the layout
    // accepted becomes the session's. False when cancelled or when there is
    // no widget application to show it.
    static bool ShowDialog(QWidget* parent);
};

} // namespace tessel

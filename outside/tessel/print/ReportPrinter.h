#pragma once

// Prints a report as the grid shows it, without headers, selection or marks.
// The session's page setup (PageSetup.h) gives paper, orientation and
// margins; the report's options decide the rest: PrintDirectH prints landscape,
// PrintFullPage scales the used columns to the page's width, Print-BkColor
// prints the report's background and Print-Cell-BkColor the cells' own.

#include <functional>

class QPrinter;
class QString;
class QWidget;

namespace tessel {

class CReport;

class CReportPrinter {
public:
    explicit CReportPrinter(const CReport& report);

    // Through the print dialog when `showDialog`, else on the default printer.
    // False when the dialog is cancelled, when there is no widget application
    // to show it, or when the printer cannot be opened.
    bool Print(bool showDialog, QWidget* parent) const;
    // Shows the preview dialog until the user closes it (false without a widget application).
    bool Preview(QWidget* parent) const;
    // Writes the pages to a PDF file; false when the file cannot be written.
    bool PrintToPdf(const QString& path) const;
    // Draws every page on a printer made ready by the caller; false when it cannot be opened.
    bool PrintTo(QPrinter& printer) const;

    // Replaces the choice of a printer in Print (the dialog, or the default
    // printer): the chooser sets the printer up and returns false for a
    // cancel. Tests print to a file through it; an empty one restores the dialog.
    using PrinterChooser = std::function<bool(QPrinter& printer, bool showDialog)>;
    static void SetPrinterChooser(PrinterChooser chooser);

private:
    // The orientation the report's options ask for.
    void PreparePrinter(QPrinter& printer) const;

    const CReport& m_report;
};

} // namespace tessel

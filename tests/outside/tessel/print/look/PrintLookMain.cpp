// Prints the sample report of tessel_look to a PDF file, to look at a page
// as a user would: "tessel_print_look out.pdf [options]", then pdftoppm -png.

#include "outside/tessel/history/ReportEditor.h"
#include "outside/tessel/model/Report.h"
#include "outside/tessel/print/ReportPrinter.h"
#include "tests/outside/tessel/view/look/LookReport.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2) {
        std::fputs("usage: tessel_print_look out.pdf [options]\n", stderr);
        return 2;
    }
    tessel::CReport report;
    tessel::CReportEditor editor(report);
    tesseltest::FillLookReport(editor);
    if (arguments.size() > 2)
        report.SetOptions(arguments[2].toStdString());
    return tessel::CReportPrinter(report).PrintToPdf(arguments[1]) ? 0 : 1;
}

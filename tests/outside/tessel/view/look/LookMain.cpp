// tessel_look: the grid window over a sample report.
//   tessel_look --grab look.png [--scroll rows]   renders it into a picture (offscreen works)
//   tessel_look                                   shows it

#include "outside/tessel/history/ReportEditor.h"
#include "outside/tessel/model/Report.h"
#include "outside/tessel/view/GridSelection.h"
#include "outside/tessel/view/GridView.h"
#include "tests/outside/tessel/view/look/LookReport.h"

#include <QApplication>
#include <QPixmap>
#include <QScrollBar>

#include <cstring>

// Builds the sample report through an editor, calls SetFocus twice on the selection (the second
// time with its flag set), and sizes the grid view to 1000 by 560. Options are read as flag-value
// pairs, so a flag in last place is ignored. --scroll counts rows and becomes pixels through the
// default row height, and std::atoi turns a non-number into 0. With --grab the shown view is
// rendered and saved, and the program exits with 1 if saving fails; otherwise the event loop runs.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    tessel::CReport report;
    tessel::CReportEditor editor(report);
    tesseltest::FillLookReport(editor);
    tessel::CGridSelection selection;
    selection.SetFocus({ 3, 2 });
    selection.SetFocus({ 4, 3 }, true);
    tessel::CGridView view(editor, selection);
    view.resize(1000, 560);
    const char* grab = nullptr;
    int scroll = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--grab") == 0)
            grab = argv[i + 1];
        else if (std::strcmp(argv[i], "--scroll") == 0)
            scroll = std::atoi(argv[i + 1]);
    }
    view.show();
    view.verticalScrollBar()->setValue(scroll * tessel::CReport::DefaultRowHeight);
    if (grab)
        return view.grab().save(QString::fromLocal8Bit(grab)) ? 0 : 1;
    return application.exec();
}

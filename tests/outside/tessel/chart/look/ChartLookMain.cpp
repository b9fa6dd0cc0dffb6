// tessel_chart_look folder [width height]: every kind of chart in a grid
// window, each in a merged area of the given size, saved as folder/KIND.png
// (the cell area only). Offscreen works.

#include "outside/tessel/files/PlovisImport.h"
#include "outside/tessel/history/ReportEditor.h"
#include "outside/tessel/model/Report.h"
#include "outside/tessel/view/GridSelection.h"
#include "outside/tessel/view/GridView.h"
#include "outside/tessel/view/Viewport.h"
#include "tests/outside/tessel/chart/ChartSamples.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Without an output folder, the tool prints its usage and exits with 2.
    if (argc < 2) {
        std::fprintf(stderr, "usage: tessel_chart_look folder [width height]\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Width and height are used only when both are given; with just the folder, the cell is 480 by
    // 300.
    const int width = argc > 3 ? std::atoi(argv[2]) : 480;
    const int height = argc > 3 ? std::atoi(argv[3]) : 300;
    for (tessel::ChartKind kind : tesseltest::AllChartKinds) {
        // A fresh report is built for each kind, with column 2 and row 2 sized to the requested
        // area and the chart anchored there, so each image holds one chart.
        tessel::CReport report(4, 3);
        tessel::CReportEditor editor(report);
        editor.SetColWidth(2, width);
        editor.SetRowHeight(2, height);
        if (!tessel::CPlovisImport::Apply(tesseltest::SampleChartXml(kind, 2, 2), report))
            return 1;
        tessel::CGridSelection selection;
        tessel::CGridView view(editor, selection);
        // The window is made larger than the cell by a margin, so the cell area lies within the
        // view.
        view.resize(width + 200, height + 120);
        view.show();
        const QRect area = view.Viewport().RectOf({ 2, 2, 2, 2 });
        const QString name = folder.filePath(QString::fromLatin1(tessel::ChartKindText(kind)) + ".png");
        // Only the cell's rectangle is grabbed. A failed save, like a failed import, exits with 1
        // and skips the remaining kinds.
        if (!view.grab(area).save(name))
            return 1;
    }
    return 0;
}

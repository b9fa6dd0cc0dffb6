// Feeds the grid's import of charts and pictures arbitrary text, as the grid
// applies it: cells with their pictures (fetched by a stand-in that knows one
// name), then the charts. Nothing may crash or hang; a refused text must
// leave the report as it was; every chart placed must read back from the
// element the report keeps, write as that element again, and draw, large and
// small.

#include "outside/tessel/chart/ItemPainter.h"
#include "outside/tessel/files/CellDataImport.h"
#include "outside/tessel/files/PlovisImport.h"
#include "outside/tessel/model/Report.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

bool FetchStandIn(const std::string& src, std::string& data, std::string& error)
{
    if (src != "logo.png") {
        error = "no such picture";
        return false;
    }
    data = "iVBORw0KGgo=";
    return true;
}

} // namespace

// Fontconfig keeps caches of the fonts it has opened until the process ends;
// the leak checker would take the first of them for a leak of the chart painter.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static std::unique_ptr<QGuiApplication> application = std::make_unique<QGuiApplication>(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tessel::CReport report(3, 3);
    report.SetText(1, 1, "before");
    report.AddItem({ "chart", 2, 2, "<Plovis Type='PIE' Layer='CELL' Row='2' Col='2'/>" });
    const tessel::CReport untouched = report;

    tessel::CReport merged(report);
    tessel::FileResult result = tessel::CCellDataImport::Apply(text, merged, &FetchStandIn);
    if (result)
        result = tessel::CPlovisImport::Apply(text, merged);
    if (!result && (result.error.empty() || !report.SameContent(untouched)))
        std::abort();
    if (!result)
        return 0;
    QImage large(320, 200, QImage::Format_RGB32);
    QImage small(40, 18, QImage::Format_RGB32);
    for (const tessel::AnchoredItem& item : merged.Items()) {
        if (item.kind == "chart") {
            tessel::PlovisChart chart;
            if (!tessel::CPlovisImport::Read(item.xml, chart) || tessel::CPlovisImport::Write(chart) != item.xml)
                std::abort();
        }
        for (QImage* image : { &large, &small }) {
            QPainter painter(image);
            tessel::CItemPainter::PaintItem(painter, image->rect(), item);
        }
    }
    return 0;
}

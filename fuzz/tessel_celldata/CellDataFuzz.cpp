// Feeds the cell data import arbitrary text. It must never crash or hang,
// and a refused text must leave the report exactly as it was.

#include "outside/tessel/files/CellDataImport.h"
#include "outside/tessel/model/Report.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    tessel::CReport report(3, 3);
    report.SetText(1, 1, "before");
    report.SetFormula(2, 2, "A1+1");
    tessel::CReport untouched = report;
    tessel::FileResult result = tessel::CCellDataImport::Apply(text, report);
    if (!result && (result.error.empty() || !report.SameContent(untouched)))
        std::abort();
    return 0;
}

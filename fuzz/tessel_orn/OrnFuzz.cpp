// Feeds the .orn reader arbitrary bytes. It must never crash or hang, a
// refused file must leave the report as it was, and whatever it accepts must
// survive a write and a second read unchanged.

#include "outside/tessel/files/OrnFormat.h"
#include "outside/tessel/files/ReportFiles.h"
#include "outside/tessel/model/Report.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tessel::CReport report(3, 3);
    report.SetText(1, 1, "before");
    tessel::CReport untouched = report;
    tessel::FileResult result = tessel::CReportFiles::Read(bytes, "fuzz.orn", report);
    if (!result) {
        if (result.error.empty() || !report.SameContent(untouched))
            std::abort();
        return 0;
    }
    std::string written;
    tessel::COrnFormat().Write(report, written);
    tessel::CReport again;
    if (!tessel::CReportFiles::Read(written, "again.orn", again) || !again.SameContent(report))
        std::abort();
    return 0;
}

// Feeds the grid's whole XML import (menu, cells, binding definitions and
// whatever else it reads) arbitrary text. It must never crash or hang; a
// refused text must say why and leave the report, its definitions and the
// menu as they were.

#include "outside/tessel/files/XmlImport.h"
#include "outside/tessel/model/Report.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    tessel::CReport report(3, 3);
    report.SetText(1, 1, "before");
    report.SetBindings(
        "<Orlan><AliasSet Name='A'><Alias Name='x' Row='1' Col='1'/></AliasSet><Kaldra Name='K'/></Orlan>");
    const tessel::CReport untouched = report;
    tessel::CXmlImport import;
    tessel::FileResult result = import.Read(text);
    if (!result) {
        if (result.error.empty() || import.Menu())
            std::abort();
        return 0;
    }
    result = import.Apply(report);
    if (!result
        && (result.error.empty() || !report.SameContent(untouched) || report.Bindings() != untouched.Bindings()))
        std::abort();
    return 0;
}

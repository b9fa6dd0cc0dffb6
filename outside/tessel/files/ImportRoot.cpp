/*
 * Helpers for XML imports: load the text and find its <Orlan> or <Tessel> root, read the current
 * element's attributes in any letter case, and grow a report to fit imported positions. Each
 * failure comes back as a FileResult with a message for the user.
 */
#include "outside/tessel/files/ImportRoot.h"

#include "common/markup/XmlDocument.h"
#include "outside/tessel/base/AsciiText.h"

namespace tessel {

FileResult EnterImportRoot(CXmlDocument& doc, const std::string& text)
{
    if (!doc.Load(text.c_str()))
        return FileResult::Failure("The imported XML cannot be read: " + doc.GetError());
    if (doc.FindElement("Orlan"))
        return FileResult::Success();
    // Loads the text again before looking for the second root name, so that search runs on a
    // freshly loaded document.
    doc.Load(text.c_str());
    if (doc.FindElement("Tessel"))
        return FileResult::Success();
    return FileResult::Failure("The imported XML has no <Orlan> or <Tessel> root.");
}

std::string ImportAttribute(const CXmlDocument& doc, std::string_view name)
{
    const std::string wanted = AsciiUpper(name);
    // Attributes are walked by index until an empty name, and the first match in any letter case
    // wins.
    for (int n = 0;; ++n) {
        const std::string attribute = doc.GetAttributeName(n);
        if (attribute.empty())
            return {};
        if (AsciiUpper(attribute) == wanted)
            return doc.GetAttribute(attribute.c_str());
    }
}

FileResult GrowForImport(CReport& report, int rows, int cols, std::string_view what)
{
    // Taking the larger of each size means an import never shrinks the report.
    rows = std::max(rows, report.Rows());
    cols = std::max(cols, report.Cols());
    // The size is checked before either setter runs, so a refusal changes neither the row count
    // nor the column count.
    if (!CReport::IsAllowedSize(rows, cols))
        return FileResult::Failure(
            "The imported " + std::string(what) + " would make the report larger than the grid allows.");
    report.SetRowCount(rows);
    report.SetColCount(cols);
    return FileResult::Success();
}

} // namespace tessel

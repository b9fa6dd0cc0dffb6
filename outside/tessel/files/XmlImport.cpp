/*
 * Runs a grid XML import in two steps. Read keeps its own copy of the text, notes whether any root
 * child besides the menu touches the report, and reads the menu. Apply and FetchPictures then work
 * from that kept text, so Read must come first.
 */
#include "outside/tessel/files/XmlImport.h"

#include "common/markup/XmlDocument.h"
#include "outside/tessel/base/AsciiText.h"
#include "outside/tessel/files/BindingImport.h"
#include "outside/tessel/files/ImportRoot.h"
#include "outside/tessel/files/MenuImport.h"
#include "outside/tessel/files/PlovisImport.h"
#include "outside/tessel/model/Report.h"

namespace tessel {

FileResult CXmlImport::Read(std::string_view xml)
{
    // Copied because Apply and FetchPictures read it after the caller's view may be gone.
    m_text = std::string(xml);
    m_menu.reset();
    m_changesReport = false;
    CXmlDocument doc;
    if (FileResult root = EnterImportRoot(doc, m_text); !root)
        return root;
    // Any child whose upper-cased name is not ORLANMENU counts as changing the report, unknown
    // ones included.
    while (doc.FindChildElement()) {
        if (AsciiUpper(doc.GetChildTagName()) != "ORLANMENU")
            m_changesReport = true;
    }
    return CMenuImport::Read(m_text, m_menu);
}

FileResult CXmlImport::FetchPictures(
    const CCellDataImport::PictureFetch& fetch, CCellDataImport::FetchedPictures& fetched) const
{
    return CCellDataImport::FetchPictures(m_text, fetch, fetched);
}

FileResult CXmlImport::Apply(CReport& report, const CCellDataImport::PictureFetch& fetch) const
{
    // The definitions are merged as text; cells, pictures and charts go into
    // a copy that replaces the report only when every part was read.
    std::string bindings;
    if (FileResult merged = CBindingImport::Merge(report.Bindings(), m_text, bindings); !merged)
        return merged;
    // Cells and charts go into this copy, so a failure in either returns before the report is
    // touched.
    CReport changed(report);
    if (FileResult cells = CCellDataImport::Apply(m_text, changed, fetch); !cells)
        return cells;
    if (FileResult charts = CPlovisImport::Apply(m_text, changed); !charts)
        return charts;
    if (bindings != changed.Bindings())
        changed.SetBindings(std::move(bindings));
    report.Replace(std::move(changed));
    return FileResult::Success();
}

} // namespace tessel

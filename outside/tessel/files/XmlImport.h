#pragma once

// The grid's XML import as a whole (ImportXML): one text whose <Orlan> (or
// <Tessel>) root holds any of
//
//     <OrlanMenu ...>   the right-click menu (MenuImport.h)
//     <CellData ...>    cell values and pictures (CellDataImport.h)
//     <Plovis ...>      charts (PlovisImport.h)
//     <AliasSet ...>, <Kaldra ...>, <XForms ...>
//                       binding definitions (BindingImport.h)
//
// and elements no reader knows, which are skipped. Each part has its own
// reader; this class only runs them. The import is all or nothing: Read checks
// the whole text and keeps the menu, Apply then changes the report only when
// every part can be applied.
//
//     CXmlImport import;
//     if (FileResult read = import.Read(xml); !read) ... read.error
//     if (import.ChangesReport())
//         editor.Run(std::make_unique<CSnapshotCommand>(
//             [&](CReport& r) { return import.Apply(r, fetch).ok; }));
//     if (import.Menu()) ... show *import.Menu()

#include "outside/tessel/files/CellDataImport.h"
#include "outside/tessel/files/FileResult.h"
#include "outside/tessel/model/PopupMenu.h"

#include <optional>
#include <string>
#include <string_view>

namespace tessel {

class CReport;

class CXmlImport {
public:
    // Reads the text and the parts that need no report; false says why.
    FileResult Read(std::string_view xml);
    // The menu to show from now on, when the text loads one.
    const std::optional<PopupMenu>& Menu() const { return m_menu; }
    // Whether the text holds anything for the report itself.
    bool ChangesReport() const { return m_changesReport; }
    // Applies the report's parts, fetching pictures through `fetch` (none:
    // pictures are kept as their elements say); on failure the report is as
    // it was.
    FileResult Apply(CReport& report, const CCellDataImport::PictureFetch& fetch = {}) const;
    // Reads the pictures Apply would fetch, ahead of it (see CCellDataImport::FetchPictures).
    FileResult FetchPictures(
        const CCellDataImport::PictureFetch& fetch, CCellDataImport::FetchedPictures& fetched) const;

private:
    std::string m_text;
    std::optional<PopupMenu> m_menu;
    bool m_changesReport = false;
};

} // namespace tessel

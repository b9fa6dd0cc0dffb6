#pragma once

// Merges plain cell data into a report, the part of the grid's XML import
// that carries cells:
//
//     <Orlan>
//       <CellData>
//         <Cell row='2' col='3' text='合计' bold='1' hAlign='2'/>
//         <Cell row='4' col='3' formula='SUM(C1:C3)'/>
//         <Cell type='picture' row='1' col='1' src='/path/logo.png'/>
//       </CellData>
//     </Orlan>
//
// The root may also be <Tessel>. A Cell's attributes are those of the .orn
// format (CellAttributes.h) and change only what they name. A cell beyond the
// report grows it, within the report's limits. A Cell with type='picture' is
// kept as an anchored item ("picture") holding the element. Other elements
// (charts, menus, binding definitions) belong to other readers and are
// skipped here.
//
// All or nothing: a text that is not XML, has another root or holds a bad cell
// changes nothing, and the result says why. To make the import one undo step,
// run it through a snapshot command:
//
//     editor.Run(std::make_unique<CSnapshotCommand>(
//         [&](CReport& r) { return CCellDataImport::Apply(xml, r).ok; }));

#include "outside/tessel/files/FileResult.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tessel {

class CReport;

class CCellDataImport {
public:
    // Reads the picture a picture cell's src names, as the text of its
    // `data` attribute; false with the reason when it cannot.
    using PictureFetch = std::function<bool(const std::string& src, std::string& data, std::string& error)>;

    // With a fetch, every picture cell without a `data` attribute gets one
    // (so the report keeps the picture itself), and a picture that cannot be
    // fetched refuses the import. A picture replaces any item its cell had.
    static FileResult Apply(std::string_view xml, CReport& report, const PictureFetch& fetch = {});

    // Pictures read ahead of Apply (say on a worker thread), by their src.
    using FetchedPictures = std::map<std::string, std::string>;
    // Reads the picture of every picture cell without `data` through
    // `fetch`, each src once; fails as Apply would for a picture that cannot
    // be read (or for text Apply would refuse before any picture).
    static FileResult FetchPictures(std::string_view xml, const PictureFetch& fetch, FetchedPictures& fetched);
    // Whether the text names pictures Apply would fetch (picture cells without `data`).
    static bool HasPicturesToFetch(std::string_view xml);
    // A fetch for Apply that answers from pictures read ahead.
    static PictureFetch FromFetched(FetchedPictures fetched);
};

} // namespace tessel

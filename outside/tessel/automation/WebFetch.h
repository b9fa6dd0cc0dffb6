#pragma once

// The network work of opening a report from a web address and of importing
// XML, run on a worker thread (CTransferWait): fetching and reading, never
// touching the grid. Every fetch goes through the progress, so a cancel ends
// it and its bytes are shown.

#include "outside/tessel/files/CellDataImport.h"
#include "outside/tessel/files/FileResult.h"

#include <string>

namespace tessel {

class CContentOrigin;
class CReport;
class CTransferProgress;

class CWebFetch {
public:
    // The text at `url`; false with the reason ("<url>: Not found") in `error`.
    static bool Text(const std::string& url, CTransferProgress& progress, std::string& text, std::string& error);

    // Reads the report at `url` into `report`. Pictures it names without
    // carrying them are fetched from the report's own origin and kept in it;
    // pictures of local paths, file: URLs and other origins are not read (their
    // src is emptied, so they are drawn as missing). `notes` says what was left out.
    static FileResult Report(const std::string& url, CTransferProgress& progress, CReport& report, std::string& notes);

    // The picture fetch for XML imported into content of `origin`: anything
    // for a local report, the origin's own addresses for web content.
    static CCellDataImport::PictureFetch Pictures(const CContentOrigin& origin, CTransferProgress& progress);
};

} // namespace tessel

#pragma once

// Whether a downloaded file may take the place of the installed one. The
// vendor publishes a signed statement beside every upgrade file
// (common/signature/Statement.h); a download is installed only when
//   - the statement is the vendor's, about an upgrade file, names the file
//     name it is installed as and holds the hash of the bytes that arrived,
//   - the statement's version is the NewVersion the description offers,
//   - the file's own version record says that version,
// so a file the vendor signed cannot be replayed under another name or as
// another version. And never older than the file it replaces (no
// downgrade), whatever the statement, unless the user's local setting
// upgrade::DowngradesAllowed says so.
//
// A run told that unsigned files are accepted skips the statement, but not
// the downgrade check.

#include "outside/verup/PlacedFile.h"
#include "outside/verup/UpdateEntry.h"

#include <string>
#include <string_view>

namespace verup {

class CDownloadTrust {
public:
    CDownloadTrust(bool requireStatements, bool allowDowngrade);

    // Whether `file`, the download of `entry` bound for `path`, may be
    // installed; false with the reason otherwise.
    bool Admits(const UpdateEntry& entry, const std::string& path, const CPlacedFile& file, std::string& reason) const;

private:
    bool StatementHolds(
        const UpdateEntry& entry, const std::string& path, std::string_view bytes, std::string& reason) const;

    bool m_requireStatements;
    bool m_allowDowngrade;
};

} // namespace verup

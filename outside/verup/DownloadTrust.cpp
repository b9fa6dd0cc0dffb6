/*
 * Decides whether a downloaded file may replace the installed one. The download is read back from
 * its part file, checked against its signed statement when statements are required, and always
 * checked for a downgrade.
 */
#include "outside/verup/DownloadTrust.h"

#include "common/upgrade/VouchedFile.h"

namespace verup {

namespace {

std::string FileNameOf(const std::string& path)
{
    // npos + 1 wraps to 0, so a path without '/' is its own file name. For example,
    // 'a/b/Kaldra.dll' gives 'Kaldra.dll'.
    return path.substr(path.rfind('/') + 1);
}

} // namespace

CDownloadTrust::CDownloadTrust(bool requireStatements, bool allowDowngrade)
    : m_requireStatements(requireStatements)
    , m_allowDowngrade(allowDowngrade)
{
}

bool CDownloadTrust::Admits(
    const UpdateEntry& entry, const std::string& path, const CPlacedFile& file, std::string& reason) const
{
    std::string bytes;
    // SIZE_MAX puts no cap on the size read back.
    if (!file.ReadBack(bytes, SIZE_MAX)) {
        reason = "the download cannot be read back";
        return false;
    }
    if (m_requireStatements && !StatementHolds(entry, path, bytes, reason))
        return false;
    return !upgrade::IsDowngrade(bytes, path, m_allowDowngrade, reason);
}

bool CDownloadTrust::StatementHolds(
    const UpdateEntry& entry, const std::string& path, std::string_view bytes, std::string& reason) const
{
    // The check gets the download URL and the bare file name along with the bytes. On failure the
    // callee fills reason.
    const std::optional<sys::VersionNumbers> vouched
        = upgrade::VouchedVersion(entry.downloadUrl, bytes, FileNameOf(path), reason);
    if (!vouched)
        return false;
    const std::optional<sys::VersionNumbers> offered = sys::ParseVersionNumbers(entry.newVersion);
    if (!offered) {
        reason = "the description offers no version ('" + entry.newVersion + "')";
        return false;
    }
    // Both versions must be present and equal. A NewVersion that does not parse fails just as a
    // mismatch does.
    if (*vouched != *offered) {
        reason = "the vendor signed version '" + sys::VersionText(*vouched) + "', the description offers "
            + sys::VersionText(*offered);
        return false;
    }
    return true;
}

} // namespace verup

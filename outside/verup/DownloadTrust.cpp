#include "outside/verup/DownloadTrust.h"

#include "common/http/VelInternet.h"
#include "common/signature/Signature.h"
#include "platform/system/VersionNumbers.h"

namespace verup {

namespace {

std::string FileNameOf(const std::string& path)
{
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
    if (m_requireStatements && !StatementHolds(entry, path, file, reason))
        return false;
    return NotOlder(path, file, reason);
}

bool CDownloadTrust::StatementHolds(
    const UpdateEntry& entry, const std::string& path, const CPlacedFile& file, std::string& reason) const
{
    const std::string statementUrl = signature::SignatureUrl(entry.downloadUrl);
    std::string statementText;
    int code = 0;
    std::string errorText;
    if (!CVelInternet().FetchText(statementUrl, statementText, code, errorText)) {
        reason = "the vendor's statement " + statementUrl + " cannot be fetched (" + errorText + ")";
        return false;
    }
    std::string bytes;
    if (!file.ReadBack(bytes, SIZE_MAX)) {
        reason = "the download cannot be read back";
        return false;
    }
    signature::Statement statement;
    std::string error;
    if (!signature::CheckFileStatement(statementText, bytes, FileNameOf(path), statement, error)) {
        reason = "the download of " + entry.downloadUrl + " is not what the vendor signed: " + error;
        return false;
    }
    const std::optional<sys::VersionNumbers> stated = sys::ParseVersionNumbers(statement.version);
    const std::optional<sys::VersionNumbers> offered = sys::ParseVersionNumbers(entry.newVersion);
    if (!offered) {
        reason = "the description offers no version ('" + entry.newVersion + "')";
        return false;
    }
    if (!stated || *stated != *offered) {
        reason = "the vendor signed version '" + statement.version + "', the description offers "
            + sys::VersionText(*offered);
        return false;
    }
    const std::optional<sys::VersionNumbers> recorded = sys::FileVersionNumbers(file.PartPath());
    if (!recorded || *recorded != *stated) {
        reason = "the file's own version record says "
            + (recorded ? sys::VersionText(*recorded) : std::string("nothing")) + ", the vendor signed "
            + sys::VersionText(*stated);
        return false;
    }
    return true;
}

bool CDownloadTrust::NotOlder(const std::string& path, const CPlacedFile& file, std::string& reason) const
{
    if (m_allowDowngrade)
        return true;
    const std::optional<sys::VersionNumbers> installed = sys::FileVersionNumbers(path);
    const std::optional<sys::VersionNumbers> arrived = sys::FileVersionNumbers(file.PartPath());
    if (!installed)
        return true;
    if (!arrived || *arrived < *installed) {
        reason = "the download (version " + (arrived ? sys::VersionText(*arrived) : std::string("unknown"))
            + ") is older than the installed " + sys::VersionText(*installed) + "; downgrades are not installed";
        return false;
    }
    return true;
}

} // namespace verup

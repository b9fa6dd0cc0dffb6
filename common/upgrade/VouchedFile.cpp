/*
 * Checks a downloaded upgrade file against the vendor's signed statement and against the installed
 * file's version. VouchedVersion fetches the statement from the address SignatureUrl derives and
 * lets CheckFileStatement match it to the bytes and file name. It then requires the bytes' own
 * version record to equal the stated version. IsDowngrade compares that same kind of record with
 * the installed file's. Both report failure through `reason` and leave it untouched when the check
 * passes.
 */
#include "common/upgrade/VouchedFile.h"

#include "common/http/VelInternet.h"
#include "common/signature/Signature.h"

namespace upgrade {

std::optional<sys::VersionNumbers> VouchedVersion(
    const std::string& url, std::string_view bytes, const std::string& fileName, std::string& reason)
{
    const std::string statementUrl = signature::SignatureUrl(url);
    std::string statementText;
    int code = 0;
    std::string errorText;
    if (!CVelInternet().FetchText(statementUrl, statementText, code, errorText)) {
        reason = "the vendor's statement " + statementUrl + " cannot be fetched (" + errorText + ")";
        return std::nullopt;
    }
    signature::Statement statement;
    std::string error;
    if (!signature::CheckFileStatement(statementText, bytes, fileName, statement, error)) {
        reason = "the download of " + url + " is not what the vendor signed: " + error;
        return std::nullopt;
    }
    const std::optional<sys::VersionNumbers> recorded = sys::BytesVersionNumbers(bytes);
    // Bytes without a version record fail, and so do bytes whose record differs from the
    // statement's version; a statement version that does not parse never equals a record.
    if (!recorded || recorded != sys::ParseVersionNumbers(statement.version)) {
        reason = "the file's own version record says "
            + (recorded ? sys::VersionText(*recorded) : std::string("nothing")) + ", the vendor signed "
            + statement.version;
        return std::nullopt;
    }
    return recorded;
}

bool IsDowngrade(std::string_view bytes, const std::string& installedPath, bool allowed, std::string& reason)
{
    const std::optional<sys::VersionNumbers> installed = sys::FileVersionNumbers(installedPath);
    // No installed file, or no record in it, leaves nothing to downgrade from, and the user's
    // allowance skips the comparison entirely.
    if (!installed || allowed)
        return false;
    const std::optional<sys::VersionNumbers> arrived = sys::BytesVersionNumbers(bytes);
    // Equal versions are no downgrade, so reinstalling the same version goes ahead; a download
    // without a record falls through as older.
    if (arrived && *arrived >= *installed)
        return false;
    reason = "the download (version " + (arrived ? sys::VersionText(*arrived) : std::string("unknown"))
        + ") is older than the installed " + sys::VersionText(*installed) + "; downgrades are not installed";
    return true;
}

} // namespace upgrade

/*
 * Filters an upgrade description down to the entries that need work, and keeps the updater program
 * current. FilterPlan reads the Verup root and lets its DownloadURL and NewVersion replace the
 * defaults; the object keeps these for later calls. It then ensures the updater and has
 * DropCurrentEntries cut out every COM and EXE entry whose installed version is not older than the
 * one offered. The updater is fetched through FetchSignedFile, checked against the required and
 * installed versions, and written into the system directory.
 */
#include "components/mendor/UpgradePlan.h"

#include "common/SiteUrl.h"
#include "common/http/DownloadFile.h"
#include "common/http/VelInternet.h"
#include "common/markup/XmlDocument.h"
#include "common/upgrade/UpgradeSettings.h"
#include "common/upgrade/VouchedFile.h"
#include "components/mendor/Messages.h"
#include "components/mendor/ServerLookup.h"
#include "components/mendor/SignedFetch.h"
#include "components/mendor/Text.h"
#include "components/mendor/Version.h"
#include "platform/base/AnsiText.h"
#include "platform/system/RunBit.h"
#include "platform/system/SuiteRoot.h"
#include "platform/system/VersionNumbers.h"

#include <sys/stat.h>

namespace mendor {

namespace {

// The blanks at the ends do no harm: addresses and versions are trimmed
// before they are used.
constexpr const char* UpdaterPage = "/GetComSoft.asp?id=0 ";
constexpr const char* LeastUpdaterVersion = "1.0.0.6 ";

bool IsRegularFile(const std::string& path)
{
    struct stat status { };
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace

CUpgradePlan::CUpgradePlan()
    : m_updaterUrl(site::BaseUrl() + UpdaterPage)
    , m_updaterVersion(LeastUpdaterVersion)
{
}

std::string CUpgradePlan::UpdaterPath()
{
    char directory[260] = {};
    // GetSystemDirectoryA returns the path length without the NUL, or the size it needs when the
    // buffer is too small. A length reaching 260 therefore means no path was written, and the
    // empty result then makes the download fail.
    const UINT length = GetSystemDirectoryA(directory, sizeof directory);
    if (length == 0 || length >= sizeof directory)
        return {};
    return std::string(directory, length) + "/Verup.exe";
}

bool CUpgradePlan::FilterPlan(std::string& description, std::string& lastError)
{
    if (description.empty())
        return false;
    CXmlDocument document(description.c_str());
    if (!document.FindElement("Verup")) {
        lastError = message::BadRoot;
        return false;
    }
    if (std::string url = document.GetAttribute("DownloadURL"); !url.empty())
        m_updaterUrl = url;
    if (std::string version = document.GetAttribute("NewVersion"); !version.empty())
        m_updaterVersion = version;
    // The result is not used here. A failure only leaves its reason in lastError, which UpdateSoft
    // reads afterwards.
    EnsureUpdater(lastError);

    std::string filtered;
    if (!DropCurrentEntries(
            document, [this](const std::string& tag, const CXmlDocument& entry) { return NeedsWork(tag, entry); },
            filtered)) {
        lastError = message::NothingToUpgrade;
        return false;
    }
    description = std::move(filtered);
    return true;
}

bool CUpgradePlan::DropCurrentEntries(CXmlDocument& document, const EntryTest& needsWork, std::string& filtered)
{
    // One pass: the text between the dropped entries is copied once.
    const std::string& text = document.GetText();
    filtered.clear();
    filtered.reserve(text.size());
    std::size_t copied = 0;
    int children = 0;
    int seen = 0;
    int removed = 0;
    while (document.FindChildElement("")) {
        ++children;
        const std::string tag = base::UpperAscii(document.GetChildTagName());
        document.EnterElement();
        if (tag == "COM" || tag == "EXE") {
            ++seen;
            std::size_t begin = 0;
            std::size_t end = 0;
            // An entry whose range cannot be found is kept. Each dropped range is cut by copying
            // the text from the last copied point up to its start, which takes each range to begin
            // at or after the previous one's end.
            if (!needsWork(tag, document) && document.GetElementRange(begin, end)) {
                filtered.append(text, copied, begin - copied);
                copied = end;
                ++removed;
            }
        }
        document.LeaveElement();
    }
    filtered.append(text, copied, std::string::npos);
    // Example: COM (current), EXE (older) and AutoRun give three children, two seen and one
    // removed, so the result is true with EXE and AutoRun kept. A root holding only AutoRun gives
    // seen and removed both 0, and so false.
    return children != 0 && removed != seen && !filtered.empty();
}

bool CUpgradePlan::NeedsWork(const std::string& tag, const CXmlDocument& entry) const
{
    const std::string offered = entry.GetAttribute("NewVersion");
    if (tag == "EXE")
        return NeedsUpgrade(FileVersionString(entry.GetAttribute("FileName")), offered);
    const std::string classId = entry.GetAttribute("ClassID");
    const std::string server
        = classId.empty() ? ProgIdToServerPath(entry.GetAttribute("ProgID")) : ClassIdToServerPath(classId);
    return NeedsUpgrade(FileVersionString(server), offered);
}

bool CUpgradePlan::EnsureUpdater(std::string& lastError)
{
    const std::string path = UpdaterPath();
    if (!IsRegularFile(path) || NeedsUpgrade(FileVersionString(path), m_updaterVersion))
        return DownloadUpdater(path, lastError);
    return true;
}

bool CUpgradePlan::DownloadUpdater(const std::string& path, std::string& lastError) const
{
    std::string bytes;
    const FetchOutcome outcome = path.empty() ? FetchOutcome::FetchFailed
                                              : FetchSignedFile(m_updaterUrl, MaxUpdaterSize, UpdaterFileName, bytes);
    if (outcome == FetchOutcome::NotSigned) {
        lastError = message::NotSigned;
        return false;
    }
    // A failed fetch skips these checks and ends in the general download failure below.
    if (outcome == FetchOutcome::Signed && IsOlder(bytes, path)) {
        lastError = message::OlderUpdater;
        return false;
    }
    http::CDownloadFile file(path);
    if (outcome != FetchOutcome::Signed || !file.Write(bytes) || !file.Commit() || !sys::MakeRunnable(path)) {
        lastError = message::UpdaterDownloadFailed;
        return false;
    }
    return true;
}

bool CUpgradePlan::IsOlder(const std::string& bytes, const std::string& path) const
{
    const std::optional<sys::VersionNumbers> arrived = sys::BytesVersionNumbers(bytes);
    if (arrived && NeedsUpgrade(sys::VersionText(*arrived), m_updaterVersion))
        return true;
    std::string reason;
    // Bytes without version numbers count as not older by either test.
    return arrived && upgrade::IsDowngrade(bytes, path, upgrade::DowngradesAllowed(), reason);
}

} // namespace mendor

/*
 * Fills a site folder from a build. FindDeliverables walks the build tree for the table's file
 * names. Build copies each found file to its site path, writes the description and pages, then
 * either signs or removes old .sig files, and last seeds the news folder. Every write goes through
 * WriteFile, which fills a hidden temporary and renames it over the target. The first failure
 * stops the work and leaves its text in `error`.
 */
#include "outside/site/SiteBuilder.h"

#include "common/signature/Statement.h"
#include "outside/site/SitePages.h"
#include "platform/system/FileVersion.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Folders of a build that hold no deliverable of the suite.
bool SkippedFolder(const fs::path& folder)
{
    // Matching is by exact folder name, plus any name that starts with a dot or underscore, such
    // as ".cache" or "_out".
    const std::string name = folder.filename().string();
    return name == "tests" || name == "CMakeFiles" || name == "site" || name == "bench" || name == "fuzz"
        || name.starts_with(".") || name.starts_with("_");
}

std::string VersionText(const fs::path& file)
{
    std::optional<VS_FIXEDFILEINFO> record = sys::ReadFileVersion(file.string());
    if (!record)
        return {};
    return std::to_string(record->dwFileVersionMS >> 16) + "." + std::to_string(record->dwFileVersionMS & 0xFFFF) + "."
        + std::to_string(record->dwFileVersionLS >> 16) + "." + std::to_string(record->dwFileVersionLS & 0xFFFF);
}

// A linear search by file name that returns the first match, or nullptr.
const OfferedFile* Find(const std::vector<OfferedFile>& offered, const char* fileName)
{
    for (const OfferedFile& file : offered)
        if (std::string(file.deliverable->fileName) == fileName)
            return &file;
    return nullptr;
}

std::string SiteAddress(const SiteDeliverable& deliverable)
{
    // Addresses carry the placeholder mark, not a real host, so the built files do not depend on
    // where they are served.
    return std::string(CSiteBuilder::SiteUrlMark) + "/" + deliverable.sitePath;
}

} // namespace

const std::vector<SiteDeliverable>& CSiteBuilder::Deliverables()
{
    // Table order fixes the site's order. A nullptr ProgID marks a program rather than a
    // component.
    static const std::vector<SiteDeliverable> deliverables = {
        { "Plinth", "download/PlinthA.exe", nullptr, "Plinth" },
        { "Tessel.dll", "Tessel/Tessel.dll", "Tessel.Tessel", "Tessel" },
        { "Facet.dll", "download/Facet.dll", "Facet.CellProperty", "Facet" },
        { "Kaldra.dll", "download/Kaldra.dll", "Kaldra.Setup", "Kaldra" },
        { "Pressel.dll", "download/Pressel.dll", "Pressel.Out", "Pressel" },
        { "Querist.dll", "download/Querist.dll", "Querist.SQLEditor", "Querist" },
        { "Quillon.dll", "download/Quillon.dll", "Quillon.Editor", "Quillon" },
        { "Mendor.dll", "download/Mendor.dll", "Mendor.Verup", "Mendor" },
        { "Verup.exe", "download/Verup.exe", nullptr, "Verup" },
    };
    return deliverables;
}

std::vector<OfferedFile> CSiteBuilder::FindDeliverables(const fs::path& buildRoot)
{
    std::vector<OfferedFile> found;
    std::error_code error;
    // An error opening the root ends the loop at once. A later increment error stops the walk and
    // keeps whatever was already found.
    fs::recursive_directory_iterator it(buildRoot, fs::directory_options::skip_permission_denied, error);
    for (fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
        std::error_code entryError;
        // If the entry's status fails, it counts as neither a directory nor a regular file, so it
        // is skipped.
        if (it->is_directory(entryError)) {
            if (SkippedFolder(it->path()))
                it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(entryError))
            continue;
        const std::string name = it->path().filename().string();
        for (const SiteDeliverable& deliverable : Deliverables()) {
            // The first file found under a given name wins and later copies are ignored. Which
            // copy comes first depends on directory iteration order.
            if (name != deliverable.fileName || Find(found, deliverable.fileName))
                continue;
            found.push_back({ &deliverable, it->path(), VersionText(it->path()) });
        }
    }
    // In the order of the table, so that a site made twice is the same.
    std::vector<OfferedFile> ordered;
    for (const SiteDeliverable& deliverable : Deliverables())
        if (const OfferedFile* file = Find(found, deliverable.fileName))
            ordered.push_back(*file);
    return ordered;
}

std::string CSiteBuilder::UpgradeDescription(const std::vector<OfferedFile>& offered)
{
    const std::string site = SiteUrlMark;
    const std::string program = ProgramMark;
    std::string text = "<Verup DownloadURL='" + site + "/GetComSoft.asp?id=0'";
    // The updater's version is added only when it was found with a record.
    if (const OfferedFile* updater = Find(offered, "Verup.exe"); updater && !updater->version.empty())
        text += " NewVersion='" + updater->version + "'";
    text += " StopVerup='yes'>\r\n";
    const OfferedFile* designer = Find(offered, "Plinth");
    // The designer entry needs a version. ProgramMark fills every path slot, for the designer to
    // replace.
    if (designer && !designer->version.empty()) {
        text += "<AutoRun FileName='" + program + "' Param='' />\r\n";
        text += "<EXE Type='Verup' SoftName='Plinth' NewVersion='" + designer->version + "' FileName='" + program
            + "' DownloadURL='" + SiteAddress(*designer->deliverable) + "' InstallDir='" + program + "' AfterVerupRun='"
            + program + "' />\r\n";
    }
    for (const OfferedFile& file : offered) {
        const SiteDeliverable& deliverable = *file.deliverable;
        // Programs, which have no ProgID, and unversioned files get no component line.
        if (!deliverable.progId || file.version.empty())
            continue;
        text += "<COM ";
        if (std::string(deliverable.progId) == "Tessel.Tessel")
            text += "Type='Verup' ";
        text += std::string("SoftName='") + deliverable.softName + "' ProgID='" + deliverable.progId + "' NewVersion='"
            + file.version + "' DownloadURL='" + SiteAddress(deliverable) + "' InstallDir='GetSystemDirectory()\\"
            + deliverable.fileName + "' DllRegisterServer='yes' />\r\n";
    }
    text += "</Verup>";
    return text;
}

bool CSiteBuilder::Build(
    const fs::path& buildRoot, const fs::path& folder, const signature::SecretKey* key, std::string& error)
{
    const std::vector<OfferedFile> offered = FindDeliverables(buildRoot);
    std::string downloads;
    for (const OfferedFile& file : offered) {
        // Copies happen before any page is written, so a copy failure returns with the folder only
        // partly refreshed.
        if (!CopyFile(file.source, folder / file.deliverable->sitePath, error))
            return false;
        downloads += "<li><a href='" + SiteAddress(*file.deliverable) + "'>" + file.deliverable->sitePath + "</a>"
            + (file.version.empty() ? std::string() : " " + file.version) + "</li>\r\n";
    }
    // The description must be written before Sign, which reads it back to hash it.
    if (!WriteFile(folder / DescriptionPath, UpgradeDescription(offered), error)
        || !WriteFile(folder / "index.html", CSitePages::MainPage(downloads), error)
        || !WriteFile(folder / "cgi-bin" / "forum.html", CSitePages::ForumPage(), error)
        || !WriteFile(folder / "Plovis" / "TestTessel_Plovis.html", CSitePages::ChartPage(), error)
        || !WriteFile(folder / "reports" / "Sales.orn", CSitePages::DemoReport(), error)
        || !WriteFile(folder / "reports" / "Sales.xml", CSitePages::DemoData(), error))
        return false;
    if (key) {
        // The issue is the current time in seconds, so a site signed later carries the larger
        // issue.
        if (!Sign(folder, offered, *key, static_cast<std::uint64_t>(std::time(nullptr)), error))
            return false;
    } else {
        std::error_code failure;
        // Without a key, the statements of the description and of each file offered now are
        // removed. Removal failures are ignored.
        fs::remove(folder / (std::string(DescriptionPath) + ".sig"), failure);
        for (const OfferedFile& file : offered)
            fs::remove(folder / (std::string(file.deliverable->sitePath) + ".sig"), failure);
    }

    const fs::path news = folder / "news";
    std::error_code failure;
    bool hasNews = false;
    // A missing news folder fails the iterator at once, leaving hasNews false.
    for (fs::directory_iterator it(news, failure), end; !failure && it != end; it.increment(failure))
        hasNews = hasNews || it->is_regular_file();
    // The first news page is written only when the folder holds no regular file, so news added by
    // hand is kept.
    return hasNews || WriteFile(news / "0001.html", CSitePages::FirstNews(), error);
}

bool CSiteBuilder::Sign(const fs::path& folder, const std::vector<OfferedFile>& offered,
    const signature::SecretKey& key, std::uint64_t issue, std::string& error)
{
    std::string bytes;
    for (const OfferedFile& file : offered) {
        // Unversioned files stay unsigned, in line with the description leaving them out.
        if (file.version.empty())
            continue;
        const fs::path published = folder / file.deliverable->sitePath;
        signature::Statement statement;
        statement.purpose = signature::UpgradeFilePurpose;
        statement.name = file.deliverable->fileName;
        statement.version = file.version;
        // The hash is taken from the published copy, which is the file the site actually serves.
        if (!ReadFile(published, bytes, error))
            return false;
        statement.sha256 = signature::Sha256Hex(bytes);
        if (!WriteFile(published.string() + ".sig", signature::SignStatement(statement, key), error))
            return false;
    }
    // The description is signed last, after every file statement has been written.
    const fs::path description = folder / DescriptionPath;
    if (!ReadFile(description, bytes, error))
        return false;
    signature::Statement statement;
    statement.purpose = signature::UpgradeDescriptionPurpose;
    statement.issue = issue;
    statement.siteMark = SiteUrlMark;
    statement.sha256 = signature::Sha256Hex(bytes);
    return WriteFile(description.string() + ".sig", signature::SignStatement(statement, key), error);
}

bool CSiteBuilder::ReadFile(const fs::path& file, std::string& bytes, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content; // in blocks: deliverables are large
    content << in.rdbuf();
    // Only the input stream is checked, so a file that cannot be opened fails, while an empty file
    // reads as "".
    if (!in || in.bad()) {
        error = file.string() + " cannot be read";
        return false;
    }
    bytes = std::move(content).str();
    return true;
}

bool CSiteBuilder::WriteFile(const fs::path& file, const std::string& bytes, std::string& error)
{
    std::error_code failure;
    // A failure here is ignored; a missing folder then shows up as the write failing below.
    fs::create_directories(file.parent_path(), failure);
    // Written beside the file and renamed over it, so that the server never
    // sends half a page.
    // The hidden name keeps it out of the news the server picks.
    const fs::path partial = file.parent_path() / ("." + file.filename().string() + ".part" + std::to_string(getpid()));
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out.flush()) {
            error = file.string() + " cannot be written";
            fs::remove(partial, failure);
            return false;
        }
    }
    // On POSIX the rename replaces an existing target in one step.
    fs::rename(partial, file, failure);
    if (failure) {
        error = file.string() + " cannot be written: " + failure.message();
        fs::remove(partial, failure);
        return false;
    }
    return true;
}

bool CSiteBuilder::CopyFile(const fs::path& from, const fs::path& to, std::string& error)
{
    std::string bytes;
    // The whole file passes through memory between read and write.
    return ReadFile(from, bytes, error) && WriteFile(to, bytes, error);
}

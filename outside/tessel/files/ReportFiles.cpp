/*
 * Picks a report format from a path's extension and moves whole reports between files and CReport
 * objects. Open reads the bytes, then Read parses them into a fresh report, recalculates it and
 * only then swaps it into the caller's. Save has the format write bytes in memory and hands them
 * to WriteFileAtomically, which writes a hidden temporary file beside the target, syncs it and
 * renames it over the target.
 */
#include "outside/tessel/files/ReportFiles.h"

#include "outside/tessel/files/HtmlFormat.h"
#include "outside/tessel/files/OdsFormat.h"
#include "outside/tessel/files/OrnFormat.h"
#include "outside/tessel/files/ReportFormat.h"
#include "outside/tessel/files/SpreadsheetXmlFormat.h"
#include "outside/tessel/files/XlsxFormat.h"
#include "outside/tessel/model/Report.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessel {

namespace {

std::string LowerExtension(std::string_view path)
{
    // A URL's query or fragment is not part of the name.
    size_t cut = path.find_first_of("?#");
    if (cut != std::string_view::npos && path.find("://") != std::string_view::npos)
        path = path.substr(0, cut);
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "dir.v/report" has no extension, and
    // "report." gives an empty one.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return {};
    std::string extension(path.substr(dot + 1));
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return extension;
}

std::string SystemError(const char* what, const std::string& path)
{
    // Reads errno at the moment of the call, so callers build the message before close or unlink
    // can change errno.
    return std::string(what) + " \"" + path + "\": " + std::strerror(errno);
}

} // namespace

std::unique_ptr<IReportFormat> CReportFiles::FormatFor(std::string_view path)
{
    std::string extension = LowerExtension(path);
    if (extension == "orn")
        return std::make_unique<COrnFormat>();
    if (extension == "htm" || extension == "html")
        return std::make_unique<CHtmlFormat>();
    if (extension == "xls")
        return std::make_unique<CSpreadsheetXmlFormat>();
    if (extension == "xlsx")
        return std::make_unique<CXlsxFormat>();
    if (extension == "ods")
        return std::make_unique<COdsFormat>();
    return nullptr;
}

FileResult CReportFiles::Read(std::string_view bytes, std::string_view nameForFormat, CReport& report)
{
    std::unique_ptr<IReportFormat> format = FormatFor(nameForFormat);
    if (!format)
        return FileResult::Failure(
            "The file type of \"" + std::string(nameForFormat) + "\" is not one the grid reads.");
    if (!format->CanRead())
        return FileResult::Failure("The grid can save \"" + std::string(nameForFormat) + "\" but not open it.");
    // Parsing into a separate report and recalculating it before Replace is what leaves the
    // caller's report untouched on any failure.
    CReport fresh;
    FileResult result = format->Read(bytes, fresh);
    if (!result)
        return result;
    fresh.RecalculateAll();
    report.Replace(std::move(fresh));
    return result;
}

FileResult CReportFiles::ReadFileBytes(const std::string& path, std::string& bytes)
{
    bytes.clear();
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return FileResult::Failure(SystemError("Cannot open", path));
    struct stat info { };
    // If fstat fails, info stays zeroed: the folder check passes, nothing is reserved, and only
    // the read loop enforces the size limit.
    if (fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fclose(file);
        return FileResult::Failure("\"" + path + "\" is a folder, not a report.");
    }
    char buffer[65536];
    size_t got = 0;
    bool tooLarge = info.st_size > MaxFileBytes;
    // One allocation for the whole file rather than doubling copies of it.
    if (!tooLarge && info.st_size > 0)
        bytes.reserve(static_cast<size_t>(info.st_size));
    while (!tooLarge && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.append(buffer, got);
        // Checked again after every block, so a file that grows after fstat is still stopped near
        // the limit.
        tooLarge = static_cast<long long>(bytes.size()) > MaxFileBytes;
    }
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (tooLarge) {
        bytes.clear();
        return FileResult::Failure("\"" + path + "\" is too large to be a report.");
    }
    if (failed)
        return FileResult::Failure(SystemError("Cannot read", path));
    return FileResult::Success();
}

FileResult CReportFiles::Open(const std::string& path, CReport& report)
{
    std::unique_ptr<IReportFormat> format = FormatFor(path);
    // An unknown or unreadable type goes to Read with no bytes, which refuses it with the same
    // message without opening the file.
    if (!format || !format->CanRead())
        return Read({}, path, report);
    std::string bytes;
    FileResult read = ReadFileBytes(path, bytes);
    if (!read)
        return read;
    return Read(bytes, path, report);
}

FileResult CReportFiles::Save(const std::string& path, const CReport& report)
{
    std::unique_ptr<IReportFormat> format = FormatFor(path);
    if (!format)
        return FileResult::Failure("The file type of \"" + path + "\" is not one the grid writes.");
    std::string bytes;
    FileResult written = format->Write(report, bytes);
    if (!written)
        return written;
    FileResult saved = WriteFileAtomically(path, bytes);
    // The format's list of what it left out is passed on only when the file was actually written.
    if (saved)
        saved.leftOut = std::move(written.leftOut);
    return saved;
}

FileResult CReportFiles::WriteFileAtomically(const std::string& path, std::string_view bytes)
{
    size_t slash = path.find_last_of('/');
    // "report.orn" gives folder "." and name "report.orn", "/r.orn" gives "/" and "r.orn", and a
    // path ending in '/' has an empty name and is refused.
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty())
        return FileResult::Failure("\"" + path + "\" names no file.");
    // The temporary name is hidden and lies in the target's own folder, so the final rename stays
    // on one file system; mkstemp fills in the six X's and opens the file.
    std::string temporary = folder + "/." + name + ".XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0)
        return FileResult::Failure(SystemError("Cannot write in the folder of", path));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            FileResult failure = FileResult::Failure(SystemError("Cannot write", path));
            ::close(fd);
            ::unlink(temporary.c_str());
            return failure;
        }
        done += static_cast<size_t>(n);
    }
    // A new file gets the usual permissions rather than mkstemp's private ones;
    // an existing file keeps its own.
    struct stat existing { };
    mode_t mode = 0644;
    if (::stat(path.c_str(), &existing) == 0)
        mode = existing.st_mode & 07777;
    else {
        // umask can only be read by setting it, so it is set to 0 and restored at once; with umask
        // 022 a new file gets 0644.
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    // The data is synced before the rename, so the file put in place has its contents written out
    // first.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        FileResult failure = FileResult::Failure(SystemError("Cannot write", path));
        ::unlink(temporary.c_str());
        return failure;
    }
    // rename replaces the target in one step; on failure the temporary is removed and the old file
    // stays as it was.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        FileResult failure = FileResult::Failure(SystemError("Cannot replace", path));
        ::unlink(temporary.c_str());
        return failure;
    }
    return FileResult::Success();
}

} // namespace tessel

/*
 * Maps a request path and query to a file in the site folder. Resolve strips a .sig suffix and
 * marks a found file as a signature answer. ResolveContent refuses malformed paths, answers the
 * news address with the newest news file, applies the page aliases, and otherwise looks the path
 * up segment by segment without regard to ASCII case. Every file answer passes InsideFolder, which
 * compares canonical paths, so links cannot lead out of the folder.
 */
#include "outside/site/SiteRoutes.h"

#include "platform/base/AnsiText.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct PageAlias {
    // Upper case because it is compared with the upper-cased request path.
    const char* path; // upper case
    const char* parameter;
    const char* value;
    const char* file;
};

// Rows sharing a path are told apart by a query parameter, and the first match wins.
// "/GetComSoft.asp?id=0" gives the updater; id=7 matches no row and falls through to a plain file
// lookup.
const PageAlias PageAliases[] = {
    { "/", nullptr, nullptr, "index.html" },
    { "/CGI-BIN/", "tid", "2", "cgi-bin/forum.html" },
    { "/PLOVIS/TESTTESSEL_PLOVIS.ASP", nullptr, nullptr, "Plovis/TestTessel_Plovis.html" },
    { "/VERUP/VERUPPLINTH.ASP", nullptr, nullptr, "Verup/VerupPlinth.xml" },
    { "/GETCOMSOFT.ASP", "id", "5", "download/Mendor.dll" },
    { "/GETCOMSOFT.ASP", "id", "0", "download/Verup.exe" },
};

constexpr const char* NewsPath = "/VERUP/NEWSTIP.ASP";
constexpr const char* NewsFolder = "news";
constexpr const char* SignatureSuffix = ".SIG";

// Empty segments are dropped, so "/a//b/" gives {"a", "b"}. Once the last segment is taken, start
// passes the string's size and the loop ends.
std::vector<std::string> Segments(const std::string& relative)
{
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string::npos)
            end = relative.size();
        if (end > start)
            segments.push_back(relative.substr(start, end - start));
        start = end + 1;
    }
    return segments;
}

bool UnsafeSegment(const std::string& segment)
{
    // Besides "." and "..", backslashes and NUL characters are refused.
    return segment == "." || segment == ".." || segment.find('\\') != std::string::npos
        || segment.find('\0') != std::string::npos;
}

// The entry of `folder` named `name`: the exact name first, else the first
// entry in name order whose name matches without regard to ASCII case.
std::optional<fs::path> EntryNamed(const fs::path& folder, const std::string& name)
{
    std::error_code error;
    // symlink_status makes an exact-name link count even when its target is missing. InsideFolder
    // later settles where it leads.
    if (fs::exists(fs::symlink_status(folder / name, error)))
        return folder / name;
    const std::string wanted = base::UpperAscii(name);
    std::optional<fs::path> found;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path candidate = it->path();
        // Among case-insensitive matches the smallest path wins, so the answer does not depend on
        // directory order.
        if (base::UpperAscii(candidate.filename().string()) == wanted && (!found || candidate < *found))
            found = candidate;
    }
    return found;
}

} // namespace

CSiteRoutes::CSiteRoutes(fs::path folder)
    : m_folder(std::move(folder))
{
}

// The name is matched without regard to ASCII case and the value is returned as it is. For
// "a=1&tid=2", "TID" gives "2". A name without "=" and an absent name both give "".
std::string CSiteRoutes::QueryValue(const std::string& query, const std::string& name)
{
    const std::string wanted = base::UpperAscii(name);
    std::size_t start = 0;
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos)
            end = query.size();
        const std::string pair = query.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (base::UpperAscii(pair.substr(0, equals)) == wanted)
            return equals == std::string::npos ? std::string() : pair.substr(equals + 1);
        start = end + 1;
    }
    return {};
}

SiteAnswer CSiteRoutes::Resolve(const std::string& path, const std::string& query) const
{
    const std::string upper = base::UpperAscii(path);
    // A path must be longer than the suffix, so a bare ".sig" is not stripped. Only a File answer
    // becomes a Signature, and it still names the content file.
    const std::size_t suffix = std::char_traits<char>::length(SignatureSuffix);
    if (upper.size() > suffix && upper.ends_with(SignatureSuffix)) {
        SiteAnswer answer = ResolveContent(path.substr(0, path.size() - suffix), query);
        if (answer.kind == SiteAnswer::Kind::File)
            answer.kind = SiteAnswer::Kind::Signature;
        return answer;
    }
    return ResolveContent(path, query);
}

SiteAnswer CSiteRoutes::ResolveContent(const std::string& path, const std::string& query) const
{
    // A path without a leading slash is refused.
    if (path.empty() || path.front() != '/')
        return { SiteAnswer::Kind::Refused, {} };
    for (const std::string& segment : Segments(path))
        if (UnsafeSegment(segment))
            return { SiteAnswer::Kind::Refused, {} };

    const std::string upper = base::UpperAscii(path);
    // The news address ignores the query.
    if (upper == NewsPath)
        return NewestNews();
    for (const PageAlias& alias : PageAliases) {
        if (upper != alias.path)
            continue;
        if (alias.parameter && QueryValue(query, alias.parameter) != alias.value)
            continue;
        return FindFile(alias.file);
    }
    // Otherwise the path, without its slash, is looked up directly.
    return FindFile(path.substr(1));
}

SiteAnswer CSiteRoutes::FindFile(const std::string& relative) const
{
    fs::path at = m_folder;
    for (const std::string& segment : Segments(relative)) {
        std::optional<fs::path> entry = EntryNamed(at, segment);
        // A missing segment gives an empty answer, not a refusal.
        if (!entry)
            return {};
        at = *entry;
    }
    std::error_code error;
    // Directories and missing entries also give an empty answer.
    if (!fs::is_regular_file(at, error))
        return {};
    // This check comes after the lookup, so a link inside the folder that points outside it is
    // refused.
    if (!InsideFolder(at))
        return { SiteAnswer::Kind::Refused, {} };
    return { SiteAnswer::Kind::File, at };
}

SiteAnswer CSiteRoutes::NewestNews() const
{
    std::optional<fs::path> folder = EntryNamed(m_folder, NewsFolder);
    if (!folder)
        return {};
    std::error_code error;
    std::optional<fs::path> newest;
    fs::file_time_type newestTime {};
    for (fs::directory_iterator it(*folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code fileError;
        // Hidden names are skipped, which keeps WriteFile's ".part" temporaries from being served.
        if (!it->is_regular_file(fileError) || it->path().filename().string().starts_with("."))
            continue;
        const fs::file_time_type changed = it->last_write_time(fileError);
        if (fileError)
            continue;
        // The latest write time wins. Ties go to the greater path, so of two files written at the
        // same moment, 0002.html beats 0001.html.
        if (!newest || changed > newestTime || (changed == newestTime && it->path() > *newest)) {
            newest = it->path();
            newestTime = changed;
        }
    }
    if (!newest)
        return {};
    if (!InsideFolder(*newest))
        return { SiteAnswer::Kind::Refused, {} };
    return { SiteAnswer::Kind::File, *newest };
}

bool CSiteRoutes::InsideFolder(const fs::path& file) const
{
    std::error_code error;
    const fs::path root = fs::canonical(m_folder, error);
    // If either path cannot be canonicalised, the file counts as outside.
    if (error)
        return false;
    const fs::path target = fs::canonical(file, error);
    if (error)
        return false;
    // The root must be a prefix element by element. Root /site against /site2/x differs at "site"
    // vs "site2", so it is outside.
    auto [rootEnd, targetAt] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    return rootEnd == root.end();
}

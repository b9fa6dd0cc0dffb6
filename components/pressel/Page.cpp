#include "components/pressel/Page.h"

#include "common/SiteUrl.h"
#include "platform/ui/PathName.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace pressel {

namespace {

bool WriteAll(int descriptor, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(descriptor, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A fresh file beside `target`, created with the usual permissions (0666 less
// the process's mask); -1 when the folder cannot take one.
int CreateBeside(const std::string& target, std::string& created)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = target + ".~" + std::to_string(::getpid()) + "." + std::to_string(attempt);
        const int descriptor = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

// The file that the path names: a link is followed, so that the page replaces
// what the link points at and the link stays.
std::string ResolvedTarget(const std::string& path)
{
    std::error_code error;
    if (std::filesystem::is_symlink(path, error)) {
        const auto target = std::filesystem::weakly_canonical(path, error);
        if (!error)
            return target.string();
    }
    return path;
}

} // namespace

std::string PageText()
{
    static constexpr const char* Lines[] = {
        "<html>",
        "<head>",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">",
        "<title>Tessel自动产生HTML文档</title>",
        "</head>",
        "<body>",
        "<p align=\"center\">",
        nullptr, // the grid control's object tag
        "<param name=\"BackColor\" value=\"#ffe7dd\">",
        "<param name=\"DataSource\" value=\"MultiCol_GetDB.asp\">",
        "<param name=\"Border3D\" value=\"TRUE\">",
        "<param name=\"ScrollV\" value=\"TRUE\">",
        "<param name=\"ScrollH\" value=\"TRUE\">",
        "<param name=\"Ruler\" value=\"TRUE\">",
        "</object>",
        "</p>",
        "</body>",
        "</html>",
    };
    std::string page;
    for (const char* line : Lines) {
        if (line)
            page += line;
        else
            page += "<object classid='clsid:5A1E2B3C-7D4F-4E60-9A81-2C3D4E5F6071' id=\"Tessel1\" width='400' "
                    "height='400' CODEBASE='"
                + site::BaseUrl() + "/Tessel/Tessel.cab#version=1,0,2,5'>";
        page += "\r\n";
    }
    return page;
}

bool WriteWholeFile(const std::string& path, const std::string& text)
{
    if (path.empty())
        return false;
    const std::string target = ResolvedTarget(ui::FileSystemPath(path));
    std::string temporary;
    const int descriptor = CreateBeside(target, temporary);
    if (descriptor < 0)
        return false;
    struct stat existing { };
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        ::fchmod(descriptor, existing.st_mode & 07777);
    const bool written = WriteAll(descriptor, text) && ::fsync(descriptor) == 0;
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        return false;
    }
    return true;
}

} // namespace pressel

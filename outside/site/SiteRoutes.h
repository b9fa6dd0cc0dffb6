#pragma once

// Which file of a site folder answers an address of the vendor site. The
// site's addresses are written in both letter cases, so paths compare without
// regard to case. A few addresses are pages of the original site and are
// mapped to files of the folder:
//
//   /                              index.html
//   /cgi-bin/?tid=2                cgi-bin/forum.html
//   /Plovis/TestTessel_Plovis.asp  Plovis/TestTessel_Plovis.html
//   /verup/NewsTip.asp             the newest file in news/ (by change time)
//   /Verup/VerupPlinth.asp         Verup/VerupPlinth.xml
//   /GetComSoft.asp?id=5           download/Mendor.dll
//   /GetComSoft.asp?id=0           download/Verup.exe
//
// Every other address names a file by its path inside the folder. Whatever
// address ends its path with ".sig" asks for the detached signature of the
// address without it, the query kept (http://site/GetComSoft.asp.sig?id=0).
// Addresses with "." or ".." segments or a backslash, and files reached
// through a link that leads out of the folder, are refused.

#include <filesystem>
#include <string>

struct SiteAnswer {
    enum class Kind { File, Signature, NotFound, Refused };
    Kind kind = Kind::NotFound;
    // File: the file to send. Signature: the file whose signature is asked.
    std::filesystem::path file;
};

class CSiteRoutes {
public:
    explicit CSiteRoutes(std::filesystem::path folder);

    // `path` is the decoded path of the request, `query` the text after "?".
    SiteAnswer Resolve(const std::string& path, const std::string& query) const;

    // The value of the first parameter named `name` (letter case ignored) in
    // a query, "" when it has none.
    static std::string QueryValue(const std::string& query, const std::string& name);

private:
    SiteAnswer ResolveContent(const std::string& path, const std::string& query) const;
    SiteAnswer FindFile(const std::string& relative) const;
    SiteAnswer NewestNews() const;
    bool InsideFolder(const std::filesystem::path& file) const;

    std::filesystem::path m_folder;
};

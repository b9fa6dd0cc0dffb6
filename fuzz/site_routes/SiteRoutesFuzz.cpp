// Resolves arbitrary bytes as a request to the local vendor site: the path
// up to the first "?", the query after it. Whatever answers is a file that
// exists inside the site's folder; a link inside the folder that leads out of
// it never answers.

#include "outside/site/SiteRoutes.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "site_routes_fuzz: %s\n", what);
        std::abort();
    }
}

// A small site folder, made once per run: the mapped pages, a news file, a
// nested page and a link to a folder outside.
const fs::path& SiteFolder()
{
    static const fs::path folder = [] {
        const fs::path root = fs::temp_directory_path() / ("site_routes_fuzz-" + std::to_string(getpid()));
        const fs::path site = root / "site";
        for (const char* sub : { "cgi-bin", "Plovis", "Verup", "download", "news", "docs/deep" })
            fs::create_directories(site / sub);
        fs::create_directories(root / "outside");
        for (const char* file : { "index.html", "cgi-bin/forum.html", "Plovis/TestTessel_Plovis.html",
                 "Verup/VerupPlinth.xml", "download/Mendor.dll", "download/Verup.exe", "news/1.html",
                 "docs/deep/page.htm", "docs/deep/page.htm.sig" })
            std::ofstream(site / file) << file;
        std::ofstream(root / "outside" / "secret.txt") << "secret";
        std::error_code error;
        fs::create_directory_symlink(root / "outside", site / "out", error);
        return fs::canonical(site);
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string request(reinterpret_cast<const char*>(data), size);
    const std::size_t question = request.find('?');
    const std::string path = request.substr(0, question);
    const std::string query = question == std::string::npos ? std::string() : request.substr(question + 1);
    const CSiteRoutes routes(SiteFolder());
    const SiteAnswer answer = routes.Resolve(path, query);
    if (answer.kind != SiteAnswer::Kind::File && answer.kind != SiteAnswer::Kind::Signature)
        return 0;
    std::error_code error;
    const fs::path file = fs::canonical(answer.file, error);
    Check(!error, "an answer that names no file");
    const std::string inside = SiteFolder().string() + "/";
    Check(file.string().compare(0, inside.size(), inside) == 0, "an answer outside the site's folder");
    return 0;
}

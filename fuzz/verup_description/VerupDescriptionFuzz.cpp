// The updater reads descriptions handed over from Mendor, which come from the
// vendor site. Whatever the text says, every entry's target must resolve to a
// file below one of the two folders the updater knows locally (the suite root
// and the folder of the calling program, both fixed here and never taken from
// the input), with no "." or ".." part, or be refused.

#include "outside/verup/InstallTarget.h"
#include "outside/verup/UpdateDescription.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const std::string Root = "/srv/plinth-fuzz/root";
const std::string CallerFolder = "/srv/plinth-fuzz/app";
const std::string Caller = CallerFolder + "/Plinth";

bool Below(const std::string& path, const std::string& folder)
{
    return path.size() > folder.size() + 1 && path.starts_with(folder + "/");
}

bool HasDotParts(const std::string& rest)
{
    std::size_t start = 0;
    while (start <= rest.size()) {
        std::size_t end = rest.find('/', start);
        if (end == std::string::npos)
            end = rest.size();
        const std::string part = rest.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    verup::UpdateDescription description;
    std::string error;
    if (!verup::ReadDescription(text, description, error))
        return 0;
    const verup::CInstallTarget target(verup::CTrustedFolders(Root, Caller));
    for (const verup::UpdateEntry& entry : description.entries) {
        verup::InstallPlace place;
        if (!target.Resolve(entry, place, error))
            continue;
        const std::string path = place.Path();
        if (!(Below(path, Root) || Below(path, CallerFolder)) || HasDotParts(place.rest))
            std::abort();
        std::string program;
        if (entry.kind == verup::UpdateEntry::Program
            && !(verup::NormalPath(entry.fileName, program) && (Below(program, Root) || program == Caller)))
            std::abort();
    }
    return 0;
}

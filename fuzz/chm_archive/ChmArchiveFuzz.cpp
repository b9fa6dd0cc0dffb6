// Opens arbitrary bytes as a compiled help file and reads every entry it
// lists and the tables the viewer asks for. A damaged file may open or not
// and entries may read or not, but nothing crashes or reads out of bounds
// (the sanitizers watch).

#include "platform/help/ChmArchive.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "chm_archive_fuzz: %s\n", what);
        std::abort();
    }
}

// chmlib reads from a file: one per run, rewritten for every input.
const std::string& InputPath()
{
    static const std::string path
        = (std::filesystem::temp_directory_path() / ("chm_archive_fuzz-" + std::to_string(getpid()) + ".chm")).string();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        std::ofstream file(InputPath(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const auto archive = help::CChmArchive::Open(InputPath());
    if (!archive)
        return 0;
    for (const std::string& entry : archive->Entries()) {
        Check(!entry.empty(), "an entry without a path");
        (void)archive->Read(entry);
    }
    for (const char* table : { "/#SYSTEM", "/#TOPICS", "/#STRINGS", "/#URLTBL", "/#URLSTR" })
        (void)archive->Read(table);
    return 0;
}

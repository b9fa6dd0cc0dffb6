#pragma once

// One member of a zip archive as bytes, read through the unzip program (the
// workbook library writes archives but reads none); empty when missing.

#include <cstdio>
#include <string>

namespace tessel::test {

inline std::string Unzipped(const std::string& archive, const char* member)
{
    std::string bytes;
    FILE* pipe = popen(("unzip -p '" + archive + "' " + member).c_str(), "r");
    if (!pipe)
        return bytes;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        bytes.append(buffer, got);
    pclose(pipe);
    return bytes;
}

} // namespace tessel::test

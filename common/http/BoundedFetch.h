#pragma once

// The whole body of an address in memory, for downloads that are checked
// before anything is written: the fetch stops at once when the body grows
// past `maxSize` (code 7, "Disk/file error", as a refused piece), so a huge
// answer never fills memory or disk.

#include <cstddef>
#include <string>

namespace http {

bool FetchBounded(const std::string& url, std::size_t maxSize, std::string& body, int& code, std::string& errorText);

} // namespace http

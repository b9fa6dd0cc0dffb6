#pragma once

// The web page that deploys a report: an HTML page hosting the grid control,
// written in the suite's code page with CR LF after every line.

#include <string>

namespace pressel {

// The page, with the grid's download location under the site's base URL.
std::string PageText();

// Replaces the file at `path` (8-bit text) whole with `text`: the text goes
// into a new file beside it, which then takes the path's place, so a failure
// never leaves a half-written page behind. An empty path, or one that cannot
// be written, is left as it was and gives false (errno says why).
bool WriteWholeFile(const std::string& path, const std::string& text);

} // namespace pressel

#pragma once

// The page the news window shows before any news has arrived: links to the
// vendor site's main page and forum, and a command link that opens the grid
// control's help. HTML in code page 936.

#include <string>

class CFirstNewsPage {
public:
    // `base` is the site base URL without a trailing slash.
    static std::string Text(const std::string& base);
};

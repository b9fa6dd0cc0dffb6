#pragma once

// Where the report a grid holds came from: a local file (or nothing but what
// its container and the user gave it), or the web. A report opened from a
// web address is web content of that address's origin (scheme, host and
// port); importing XML from a web address marks a local report as holding
// web content too. Saving the report in the grid's own format to a local file,
// at its container's request, makes it local again: the user chose to keep it.
//
// Scripts of web content run in a sandbox (see CGrid): they may change the
// report, fetch from the report's own origin only, and nothing more.

#include <string>

namespace tessel {

class CContentOrigin {
public:
    bool IsWeb() const { return !m_origin.empty(); }
    // "http://host:port" for web content; empty for a local report.
    const std::string& Origin() const { return m_origin; }

    void SetLocal();
    // The report now is what was read from `url`.
    void SetLoaded(const std::string& url);
    // Content from `url` was merged into the report.
    void AddImported(const std::string& url);

    // Whether a script of this report may fetch `address` (a picture or XML
    // to import): a local report anything, web content only from its own
    // origin, and nothing once it holds content of several origins.
    bool MayFetch(const std::string& address) const;

private:
    std::string m_origin;
    bool m_severalOrigins = false;
};

} // namespace tessel

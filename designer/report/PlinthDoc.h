#pragma once

// A report document. It holds no report data: the grid in its view loads and
// stores the report. The document only knows where the report came from (its
// page path, and for a web report the URL of its data).

#include "platform/ui/Document.h"

#include <string>

class CPlinthDoc : public ui::CDocument {
public:
    const std::string& GetPagePath() const { return m_pagePath; }
    void SetPagePath(const std::string& path) { m_pagePath = path; }
    const std::string& GetDataUrl() const { return m_dataUrl; }

    // A new report titled NewReport<n>.orn (新报表<n>.orn in Chinese); the
    // number only grows during a run.
    bool OnNewDocument() override;
    // A path beginning with "HTTP://" (any case) is a web report, written as
    // the page URL optionally followed by "::" and its data path; nothing is
    // read here, the view loads it. Any other path is a local file.
    bool OnOpenDocument(const std::string& path) override;
    // Every report window of the document whose grid holds unsaved changes
    // asks the user (each window has a grid of its own).
    bool SaveModified() override;
    // The window that closes asks for its own grid, whether or not other
    // windows show the same report.
    bool CanCloseFrame(ui::CChildFrame* frame) override;

    // True when path, upper-cased, is longer than 7 characters and begins
    // with "HTTP://". An "https://" path is not a web path.
    static bool IsWebPath(const std::string& path);
    // The address of relative (absolute, rooted or relative) against the
    // page URL base; "" when it cannot be resolved. Nothing is normalised.
    static std::string ResolveWebPath(const std::string& base, const std::string& relative);
    // For a web path: replaces path by its last segment and answers true.
    // Anything else (and an empty path) is left unchanged: false.
    static bool WebPathToFileName(std::string& path);
    // The page part of a web path: the text before a "::" found after the
    // scheme, or the whole path.
    static std::string WebPagePart(const std::string& path);

private:
    std::string m_pagePath;
    std::string m_dataUrl;
};

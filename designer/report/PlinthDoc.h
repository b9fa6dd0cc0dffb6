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
    bool OnOpenDocument(const std::string& path) override;

private:
    std::string m_pagePath;
    std::string m_dataUrl;
};

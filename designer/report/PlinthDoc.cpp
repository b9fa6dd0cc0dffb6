#include "designer/report/PlinthDoc.h"

#include "designer/report/PlinthView.h"
#include "platform/base/AnsiText.h"
#include "platform/base/Language.h"
#include "platform/ui/ChildFrame.h"

namespace {

int g_newReportCounter = 1;

// Characters of "HTTP://": a "::" at this index or before is part of the scheme.
constexpr std::size_t SchemeLength = 7;

} // namespace

bool CPlinthDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return false;
    const char* stem = base::IsChineseUserInterface() ? "新报表" : "NewReport";
    SetTitle(stem + std::to_string(g_newReportCounter++) + ".orn");
    return true;
}

bool CPlinthDoc::OnOpenDocument(const std::string& path)
{
    if (IsWebPath(path)) {
        std::size_t separator = base::UpperAscii(path).find("::");
        if (separator == std::string::npos) {
            m_pagePath = path;
        } else if (separator > SchemeLength) {
            m_pagePath = path.substr(0, separator);
            m_dataUrl = ResolveWebPath(m_pagePath, path.substr(separator + 2));
        }
        return true;
    }
    if (!CDocument::OnOpenDocument(path))
        return false;
    m_pagePath = path;
    return true;
}

bool CPlinthDoc::SaveModified()
{
    // Each window of a report holds its own grid: each one with changes asks.
    for (ui::CView* view : GetViews())
        if (auto* report = dynamic_cast<CPlinthView*>(view); report && !report->SaveModified())
            return false;
    return true;
}

bool CPlinthDoc::CanCloseFrame(ui::CChildFrame* frame)
{
    auto* report = frame ? dynamic_cast<CPlinthView*>(frame->GetActiveView()) : nullptr;
    return !report || report->SaveModified();
}

bool CPlinthDoc::IsWebPath(const std::string& path)
{
    return path.size() > SchemeLength && base::UpperAscii(path).rfind("HTTP://", 0) == 0;
}

std::string CPlinthDoc::ResolveWebPath(const std::string& base, const std::string& relative)
{
    if (relative.empty())
        return {};
    if (IsWebPath(relative))
        return relative;
    std::size_t slash = relative[0] == '/' ? base.find('/', SchemeLength) : base.rfind('/');
    if (slash == std::string::npos || slash <= SchemeLength)
        return {};
    // A rooted path replaces everything from the host's "/"; a relative one
    // follows the page's folder.
    return relative[0] == '/' ? base.substr(0, slash) + relative : base.substr(0, slash + 1) + relative;
}

bool CPlinthDoc::WebPathToFileName(std::string& path)
{
    if (path.empty() || !IsWebPath(path))
        return false;
    // A backslash byte inside a double-byte character is no separator.
    std::string upper = base::WithSlashes(base::UpperAscii(path));
    path = path.substr(upper.rfind('/') + 1);
    return true;
}

std::string CPlinthDoc::WebPagePart(const std::string& path)
{
    std::size_t separator = base::UpperAscii(path).find("::");
    if (separator != std::string::npos && separator > SchemeLength)
        return path.substr(0, separator);
    return path;
}

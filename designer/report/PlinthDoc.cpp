#include "designer/report/PlinthDoc.h"

#include "platform/base/Language.h"

namespace {

int g_newReportCounter = 1;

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
    if (!CDocument::OnOpenDocument(path))
        return false;
    m_pagePath = path;
    return true;
}

/*
 * Builds documents, frames and views through the three factories and owns every document it made
 * until the document's last view goes or the document closes. NewDocument and OpenDocumentFile
 * share one path: create the document, make a frame and view for it, and let the document
 * initialise or read its file. Then they run the view's first update and show the frame. On
 * failure, closing the frame removes the document through its last view.
 */
#include "platform/ui/DocumentTemplate.h"

#include "platform/ui/Application.h"
#include "platform/ui/ChildFrame.h"
#include "platform/ui/Document.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/PathName.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace ui {

CDocumentTemplate::CDocumentTemplate(UINT resourceId, DocumentFactory document, FrameFactory frame, ViewFactory view)
    : m_resourceId(resourceId)
    , m_makeDocument(std::move(document))
    , m_makeFrame(std::move(frame))
    , m_makeView(std::move(view))
{
}

CDocumentTemplate::~CDocumentTemplate()
{
    // Views that outlive the template must not reach back into its documents.
    m_documents.clear();
}

CDocument* CDocumentTemplate::CreateDocument()
{
    std::unique_ptr<CDocument> document = m_makeDocument();
    if (!document)
        return nullptr;
    document->m_template = this;
    m_documents.push_back(std::move(document));
    return m_documents.back().get();
}

CChildFrame* CDocumentTemplate::CreateNewFrame(CDocument* document)
{
    CApplication* app = GetApp();
    CMdiFrame* main = app ? app->GetMainWnd() : nullptr;
    // Without a main window there is nowhere to place the frame, and nothing is made.
    if (!main)
        return nullptr;
    CChildFrame* frame = m_makeFrame();
    CView* view = m_makeView();
    frame->SetView(view);
    // A view may stand without a document (a page view, say).
    if (document)
        document->AddView(view);
    main->AddChildFrame(frame);
    return frame;
}

void CDocumentTemplate::InitialUpdateFrame(CChildFrame* frame, CDocument* document, bool visible)
{
    // The view's first update runs before the title is set and the frame is shown.
    if (CView* view = frame->GetActiveView())
        view->OnInitialUpdate();
    frame->UpdateFrameTitle();
    if (visible)
        frame->ActivateFrame();
    (void)document;
}

CDocument* CDocumentTemplate::NewDocument(bool visible)
{
    CDocument* document = CreateDocument();
    if (!document)
        return nullptr;
    CChildFrame* frame = CreateNewFrame(document);
    if (!frame || !document->OnNewDocument()) {
        // Closing the frame removes the last view and with it the document, so only a missing
        // frame needs RemoveDocument.
        if (frame)
            frame->close();
        else
            RemoveDocument(document);
        return nullptr;
    }
    InitialUpdateFrame(frame, document, visible);
    // OnInitialUpdate may have closed the document, which destroys it; Holds tells whether the
    // pointer is still good.
    return Holds(document) ? document : nullptr;
}

CDocument* CDocumentTemplate::OpenDocumentFile(const std::string& path, bool visible)
{
    CDocument* document = CreateDocument();
    if (!document)
        return nullptr;
    CChildFrame* frame = CreateNewFrame(document);
    if (!frame || !document->OnOpenDocument(path)) {
        if (frame)
            frame->close();
        else
            RemoveDocument(document);
        return nullptr;
    }
    // Only a successful open records the path and puts it on the recent-file list.
    document->SetPathName(path, true);
    InitialUpdateFrame(frame, document, visible);
    return Holds(document) ? document : nullptr;
}

std::vector<CDocument*> CDocumentTemplate::GetDocuments() const
{
    std::vector<CDocument*> documents;
    for (const auto& document : m_documents)
        documents.push_back(document.get());
    return documents;
}

CDocument* CDocumentTemplate::FindDocument(const std::string& path) const
{
    std::string full = FullPath(path);
    for (const auto& document : m_documents)
        if (!document->GetPathName().empty() && document->GetPathName() == full)
            return document.get();
    return nullptr;
}

void CDocumentTemplate::CloseAllDocuments()
{
    // Iterates a copy, because each close erases its document from m_documents.
    for (CDocument* document : GetDocuments())
        document->OnCloseDocument();
}

std::vector<std::unique_ptr<CDocument>>::const_iterator CDocumentTemplate::Find(const CDocument* document) const
{
    return std::find_if(m_documents.begin(), m_documents.end(),
        [document](const std::unique_ptr<CDocument>& held) { return held.get() == document; });
}

bool CDocumentTemplate::Holds(const CDocument* document) const
{
    return Find(document) != m_documents.end();
}

void CDocumentTemplate::RemoveDocument(CDocument* document)
{
    const auto found = Find(document);
    if (found != m_documents.end())
        m_documents.erase(found);
}

} // namespace ui

#include "designer/report/PlinthView.h"

#include "designer/grid/TesselEvents.h"
#include "designer/report/PlinthDoc.h"
#include "designer/resources/CommandIds.h"
#include "designer/resources/ResourceIds.h"
#include "platform/ui/ChildFrame.h"
#include "platform/ui/ControlSite.h"

CPlinthView::CPlinthView()
    : CFormView(IDD_PLINTH_FORM)
{
    if (ui::CControlSite* site = GetControlSite(IDC_TESSEL))
        m_grid = CTessel(site->GetDispatch(), site->GetWindowHandle());
    CTesselEvents::Subscribe(*this, IDC_TESSEL, [this](const CTesselCell& cell) { ShowCellState(cell); });
    // Commands that are there but do nothing.
    for (WORD id : { ID_FILE_OPEN_WEB, ID_FILE_SAVE_ALL, ID_SCRIPT_TABLE_EDIT, ID_SCRIPT_TABLE_RUN, ID_NEW_POST_FORM,
             ID_CELL_BACKCOLOR, ID_CELL_FONTCOLOR })
        MapCommand(id, [] {});
}

CPlinthView::~CPlinthView() = default;

CPlinthDoc* CPlinthView::GetDocument() const
{
    return dynamic_cast<CPlinthDoc*>(CFormView::GetDocument());
}

void CPlinthView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    if (ui::CChildFrame* frame = GetParentFrame())
        frame->ResizeToFitView(true);
    m_grid.Activate();
    if (QWidget* grid = GridWidget())
        grid->setGeometry(0, 0, width(), height());
}

void CPlinthView::OnUpdate(ui::CView*, LPARAM)
{
    CPlinthDoc* document = GetDocument();
    if (!document)
        return;
    m_grid.PrepareLoad();
    if (document->GetPagePath().empty())
        return;
    m_grid.OpenFile(document->GetPagePath());
    m_grid.SetRuler(true);
    document->SetTitle(document->GetPagePath());
    if (!document->GetDataUrl().empty())
        m_grid.ImportXML(document->GetDataUrl());
}

void CPlinthView::OnSize(int cx, int cy)
{
    if (QWidget* grid = GridWidget()) {
        grid->setGeometry(0, 0, cx, cy);
        grid->update();
    }
}

void CPlinthView::ShowCellState(const CTesselCell&)
{
}

QWidget* CPlinthView::GridWidget() const
{
    ui::CControlSite* site = GetControlSite(IDC_TESSEL);
    return site ? site->GetWidget() : nullptr;
}

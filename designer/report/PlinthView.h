#pragma once

// The view of a report: a form whose only control is the grid (control
// 1000), which always fills the view. The view loads the document's report
// into the grid and hears the grid's focus changes.

#include "designer/grid/Tessel.h"
#include "platform/ui/FormView.h"

class CPlinthDoc;

class CPlinthView : public ui::CFormView {
public:
    CPlinthView();
    ~CPlinthView() override;

    CPlinthDoc* GetDocument() const;
    // The hosted grid; empty when it could not be created.
    const CTessel& GetGrid() const { return m_grid; }

    void OnInitialUpdate() override;
    void OnUpdate(ui::CView* sender, LPARAM hint) override;
    void OnSize(int cx, int cy) override;

    // Brings the bars in line with the cell that has the focus. The bars'
    // refresh comes with the report commands; until then nothing changes.
    virtual void ShowCellState(const CTesselCell& cell);

private:
    QWidget* GridWidget() const;

    CTessel m_grid;
};

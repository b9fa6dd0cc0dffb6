#pragma once

// The view of a report: a form whose only control is the grid (control
// 1000), which always fills the view. The view loads the document's report
// into the grid, hears the grid's focus changes and asks, once per window, before
// the scripts of a report from the web run.

#include "designer/grid/Tessel.h"
#include "designer/report/WebScriptConsent.h"
#include "platform/ui/FormView.h"

#include <string>
#include <vector>

class CPlinthDoc;

namespace ui {
class CDocumentTemplate;
}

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

    // Brings the font combos, the format bar's alignment and style buttons
    // and the status bar's address and cell panes in line with the cell.
    virtual void ShowCellState(const CTesselCell& cell);

    // A numbered error box captioned "Error Window" (codes 3 to 9; others
    // show nothing), owned by the main window when there is one.
    void ShowCommandMessage(int code) const;
    // The text of that box; null for a code without one.
    static const char* CommandMessageText(int code);
    // The grid's right-click menu, in the user interface's language.
    static std::string PopupMenuXml();
    // Gives the grid its right-click menu.
    void LoadPopupMenu() const;

    // Activates the windows of the first open report whose page path is
    // exactly path; false when there is none.
    static bool ActivateOpenDocument(const std::string& path);
    // Activates the windows of every report of the templates whose page path
    // is exactly pagePath (every one, or only the first when firstOnly).
    // True when one matched.
    static bool ActivateReports(
        const std::vector<ui::CDocumentTemplate*>& templates, const std::string& pagePath, bool firstOnly);

    // The drop-down arrows of the tool bars: the chart, new and open menus
    // and the palettes of the cell's background and text colours.
    bool OnToolBarDropDown(WORD buttonId, const RECT& screenRect) override;

    // The file commands: open a report, save it, save it under a new name.
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    // Hands the saved report to the desktop's mail program as an attachment;
    // a new or web report is saved under a name first, changes are saved.
    void OnFileSendMail();
    // Saves through the grid and, when the format could not hold everything,
    // tells the user once what was left out.
    bool SaveFile(const std::string& path);
    void ReportLeftOut();
    // Before the window closes: when the report changed since it was opened
    // or saved, asks whether to save it (Yes saves, No drops the changes,
    // Cancel keeps the window). False keeps the window open.
    bool SaveModified();

private:
    QWidget* GridWidget() const;
    void MapGridCommands();
    void MapUndoCommands();
    void CloseUnreadableReport(CPlinthDoc& document, const std::string& failure);
    void MapOptionToggle(WORD id, const char* option);
    void OnNoScrollRowCol() const;
    void OpenColourDropDown(WORD buttonId, const RECT& screenRect);

    CTessel m_grid;
    CWebScriptConsent m_webScripts;
};

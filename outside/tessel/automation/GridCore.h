#pragma once

// What a grid object and every cell object it handed out share: the report,
// its editor (every change is an undo step), the selection, the ruler switch
// and the window when a container asked for one. Cell objects hold it by a
// shared pointer, so they keep working whatever order the grid and they are
// released in.

#include "outside/tessel/automation/ContentOrigin.h"
#include "outside/tessel/history/ReportEditor.h"
#include "outside/tessel/model/Report.h"
#include "outside/tessel/view/GridSelection.h"
#include "platform/automation/Automation.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string_view>

namespace tessel {

class CGridView;

class CGridCore {
public:
    CGridCore();
    CGridCore(const CGridCore&) = delete;
    CGridCore& operator=(const CGridCore&) = delete;

    CReport& Report() { return m_report; }
    CReportEditor& Editor() { return m_editor; }
    CGridSelection& Selection() { return m_selection; }
    CContentOrigin& Origin() { return m_origin; }

    // Whether one of the report's scripts is running: every call the grid
    // gets meanwhile comes from it.
    bool ScriptRunning() const { return m_scriptDepth > 0; }
    void EnterScript() { ++m_scriptDepth; }
    void LeaveScript() { --m_scriptDepth; }

    // The window, once a container asked for it; null for a headless grid.
    CGridView* View() const;
    void SetView(CGridView* view);

    bool Ruler() const { return m_ruler; }
    void SetRuler(bool shown);

    // The selection clipped to the report; empty when nothing is selected.
    CellRange SelectedRange() const;
    // Repaints the window, if any.
    void Redraw();
    // Drops the selection, the marks and any edit in progress (before a load).
    void PrepareLoad();
    // Keeps the selection inside the report after it shrank.
    void ClampSelection();

    // Runs a cell's stored script through the grid object that set the
    // runner; false when the grid is gone or the script fails.
    using CellScriptRunner = std::function<bool(std::string_view script, IDispatch* cell)>;
    void SetCellScriptRunner(CellScriptRunner runner) { m_cellScriptRunner = std::move(runner); }
    bool RunCellScript(std::string_view script, IDispatch* cell)
    {
        return m_cellScriptRunner && m_cellScriptRunner(script, cell);
    }

private:
    CReport m_report;
    CReportEditor m_editor;
    CGridSelection m_selection;
    CContentOrigin m_origin;
    int m_scriptDepth = 0;
    QPointer<QWidget> m_view; // the CGridView
    bool m_ruler = true;
    CellScriptRunner m_cellScriptRunner;
};

} // namespace tessel

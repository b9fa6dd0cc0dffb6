/*
 * Carries out parsed command URLs against the main window and its active report. Run dispatches on
 * the upper-case name. Each handler first looks up the main window, checks that an address passes
 * CCommandUrl::IsWebAddress, and then opens a window, a document or an import. Features from
 * CWindowFeatures are applied in map order, and some invalid entries stop the rest. No handler
 * reports failure; a missing window, report or grid simply ends it.
 */
#include "designer/web/CommandUrlRunner.h"

#include "designer/grid/Tessel.h"
#include "designer/help/HelpLinks.h"
#include "designer/report/PlinthDoc.h"
#include "designer/report/PlinthView.h"
#include "designer/resources/CommandTable.h"
#include "designer/upgrade/UpgradeCheckThread.h"
#include "designer/web/CommandUrl.h"
#include "designer/web/WebCommandDialog.h"
#include "designer/web/WindowFeatures.h"
#include "platform/base/CodePage.h"
#include "platform/ui/Application.h"
#include "platform/ui/ChildFrame.h"
#include "platform/ui/MdiFrame.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// Upper-cases byte by byte; the cast to unsigned char keeps bytes above 127 valid for toupper.
std::string Upper(std::string text)
{
    std::transform(
        text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string Trimmed(const std::string& text)
{
    // Trims only ASCII spaces: "  no " gives "no", and a value of blanks alone gives an empty
    // string.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Null when there is no application object or it has no main window; every caller checks for this.
ui::CMdiFrame* MainWindow()
{
    ui::CApplication* app = ui::GetApp();
    return app ? app->GetMainWnd() : nullptr;
}

void MaximizeActiveReport()
{
    ui::CMdiFrame* frame = MainWindow();
    if (ui::CChildFrame* child = frame ? frame->MDIGetActive() : nullptr)
        child->showMaximized();
}

// The grid of the active report window's view; null when there is no
// report window, no view or no grid in it.
const CTessel* ActiveReportGrid()
{
    ui::CMdiFrame* frame = MainWindow();
    ui::CChildFrame* child = frame ? frame->MDIGetActive() : nullptr;
    // The cast gives null when the active child's view is not a report view.
    auto* view = child ? dynamic_cast<CPlinthView*>(child->GetActiveView()) : nullptr;
    if (!view || view->GetGrid().IsEmpty())
        return nullptr;
    return &view->GetGrid();
}

} // namespace

void CCommandUrlRunner::Run(const std::string& name, const std::vector<std::string>& arguments)
{
    // Names are compared exactly, so a caller must pass them upper-cased.
    if (name == "EXECCOMMAND") {
        if (!arguments.empty())
            ExecCommandByName(arguments[0]);
    } else if (name == "SHOWHELP") {
        ui::CMdiFrame* frame = MainWindow();
        // Needs both a help file and a topic; an empty file name is skipped without a message.
        if (arguments.size() >= 2 && frame && !arguments[0].empty()) {
            // A page opens help files of the program's own folder, nothing else.
            if (CHelpLinks::IsInProgramFolder(arguments[0]))
                CHelpLinks::ShowHelp(frame->GetSafeHwnd(), arguments[0], arguments[1]);
            else
                std::fprintf(stderr, "Plinth: the help file %s is not in the program's folder; refused\n",
                    base::AnsiToUtf8(arguments[0]).c_str());
        }
    } else if (name == "OPENDOC" || name == "OPENFILE") {
        OpenReportFromUrl(arguments);
    } else if (name == "IMPORTXML") {
        ImportXmlFromUrl(arguments);
    } else if (name == "OPENWINDOW") {
        OpenCommandWindow(arguments);
    }
}

void CCommandUrlRunner::ExecCommandByName(const std::string& name)
{
    if (name.empty())
        return;
    // Upper-casing lets the command table lookup and the upgrade test match names written in any
    // case.
    const std::string upper = Upper(name);
    ui::CMdiFrame* frame = MainWindow();
    if (!frame)
        return;
    // The upgrade check is started as its own thread on the frame rather than through the command
    // table.
    if (upper == "ID_FILE_VERUP") {
        CUpgradeCheckThread::Start(frame);
        return;
    }
    // FindByName yields 0 for an unknown name, and then nothing runs.
    if (const WORD id = CCommandTable::FindByName(upper))
        frame->ExecuteCommand(id);
}

void CCommandUrlRunner::OpenCommandWindow(const std::vector<std::string>& arguments)
{
    ui::CMdiFrame* frame = MainWindow();
    if (arguments.empty() || !CCommandUrl::IsWebAddress(arguments[0]) || !frame)
        return;
    FeatureMap map;
    // Without features, or with no "domodal" key, the window is modal.
    bool modal = true;
    if (arguments.size() > 1 && CWindowFeatures::ParseWindowFeatures(arguments[1], map)) {
        const auto found = map.find("domodal");
        if (found != map.end()) {
            const std::string value = Trimmed(found->second);
            const std::string lower = Upper(value);
            // Only false, no or 0, trimmed and in any case, make it modeless; for example " No "
            // gives NO, which is modeless.
            modal = !(lower == "FALSE" || lower == "NO" || lower == "0");
        }
    }
    // ApplyWindowFeatures shows this stack object with DoModal before it goes out of scope.
    if (modal) {
        CWebCommandDialog window(frame);
        window.Settings().startUrl = arguments[0];
        CWebCommandDialog::ApplyWindowFeatures(window, map, frame);
        return;
    }
    // The modeless window lives on the heap; selfDeleting makes its closeEvent free it with
    // deleteLater.
    auto* window = new CWebCommandDialog(frame);
    window->Settings().startUrl = arguments[0];
    window->Settings().modal = false;
    window->Settings().selfDeleting = true;
    CWebCommandDialog::ApplyWindowFeatures(*window, map, frame);
}

void CCommandUrlRunner::OpenReportFromUrl(const std::vector<std::string>& arguments)
{
    if (arguments.empty() || !CCommandUrl::IsWebAddress(arguments[0]))
        return;
    ui::CApplication* app = ui::GetApp();
    // If the document fails to open, no features are applied.
    if (!app || !app->OpenDocumentFile(arguments[0]))
        return;
    if (!MainWindow())
        return;
    // A lone address always maximizes the new report window.
    if (arguments.size() == 1) {
        MaximizeActiveReport();
        return;
    }
    FeatureMap map;
    // Features that fail to parse leave the report as opened, not even maximized.
    if (!CWindowFeatures::ParseWindowFeatures(arguments[1], map))
        return;
    for (const auto& [key, value] : map) {
        // Flag must yield a value equal to true; a missing or false value skips the key.
        if ((key == "showmax" || key == "sw_showmaximized") && CWindowFeatures::Flag(value) == true) {
            MaximizeActiveReport();
        } else if ((key == "printfullpage" || key == "printdirecth") && CWindowFeatures::Flag(value) == true) {
            const CTessel* grid = ActiveReportGrid();
            // Without a grid the loop ends, so later features are not applied either.
            if (!grid)
                break;
            grid->SetOptions(key == "printfullpage" ? "PrintFullPage:yes" : "PrintDirectH:yes");
        } else if (key == "printzoom" && CWindowFeatures::Number(value) <= 0) {
            break;
        }
    }
}

void CCommandUrlRunner::ImportXmlFromUrl(const std::vector<std::string>& arguments)
{
    if (arguments.empty() || !CCommandUrl::IsWebAddress(arguments[0]) || !MainWindow())
        return;
    // With no active report grid there is nothing to import into.
    const CTessel* grid = ActiveReportGrid();
    if (!grid)
        return;
    // A web report's data part ("page::data") is not for the import.
    grid->ImportXML(CPlinthDoc::WebPagePart(arguments[0]));
    if (arguments.size() > 1) {
        // The show mode is compared in upper case, so "showmax" also maximizes.
        const std::string mode = Upper(arguments[1]);
        if (mode == "SW_SHOWMAXIMIZED" || mode == "SHOWMAX")
            MaximizeActiveReport();
    }
}

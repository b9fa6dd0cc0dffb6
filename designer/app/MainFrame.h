#pragma once

// The designer's main window: the menus, three tool bars (main, table and
// format, the format bar holding the font-name and font-size combos), the
// status bar with its link pane, and the multi-document area in which report
// windows open. Commands go first to the workspace window object, when one is
// attached, then along the usual chain.

#include "designer/report/CellFontTarget.h"
#include "platform/ui/MdiFrame.h"

#include <functional>
#include <memory>
#include <string>

class CControlToolBar;
class CLinkStatusBar;
class CWebCommandDialog;
class CWorkspaceWnd;

namespace ui {
class CComboBox;
}

class CMainFrame : public ui::CMdiFrame, public CCellFontTarget {
public:
    using LinkOpener = std::function<void(const std::string& url)>;

    // The profile section of the bar layout, written on close and never read.
    static constexpr const char* BarStateSection = "General";
    static constexpr int FontNameWidth = 120;
    static constexpr int FontSizeWidth = 60;
    // How long after the first paint the news window and its browser engine
    // start.
    static constexpr int NewsStartDelayMs = 200;

    CMainFrame();
    ~CMainFrame() override;

    // Builds the window and its bars; false when a bar or combo box could
    // not be made.
    bool Create();

    static void FillFontNames(ui::CComboBox& combo);
    static void FillFontSizes(ui::CComboBox& combo);
    bool SelectFontName(const std::string& name, bool add) override;
    bool SelectFontSize(int size, bool add) override;

    ui::CComboBox* GetFontNameCombo() const override { return m_fontNames; }
    ui::CComboBox* GetFontSizeCombo() const override { return m_fontSizes; }
    CControlToolBar* GetFormatBar() const { return m_formatBar; }
    CControlToolBar* GetTableBar() const { return m_tableBar; }
    CControlToolBar* GetMainBar() const { return m_mainBar; }
    CLinkStatusBar* GetLinkStatusBar() const { return m_statusBar; }

    // The object that sees every command first (the workspace background).
    void SetWorkspace(ui::CCommandTarget* workspace) { m_workspace = workspace; }
    // Opens a web address in the web browser program, else through the
    // desktop's handler; 0 for an empty address, else 1.
    int OpenLink(const std::string& url);
    // Opens a help file (a name alone: beside the program) at a topic; true
    // when the help viewer showed it.
    bool ShowHelp(const std::string& file, const std::string& topic);
    CWorkspaceWnd* GetWorkspaceWnd() const { return m_workspaceWnd.get(); }
    // The news window in the workspace's bottom-right corner; null until the
    // frame has been painted for the first time.
    CWebCommandDialog* GetNewsWindow() const { return m_newsWindow.get(); }
    void SetLinkOpener(LinkOpener opener) { m_linkOpener = std::move(opener); }
    // The address of the status bar's link pane.
    static std::string SiteLink();

    std::vector<ui::CCommandTarget*> CommandChain() override;

protected:
    bool OnClose() override;
    void OnWindowMenuRefreshed(QMenu* windowMenu) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether painting `painted` shows the user the started designer.
    bool IsFirstPaintDone(QObject* painted) const;
    void StartNewsWindow();
    bool CreateStatusBar();
    bool CreateToolBars();
    void MapBarCommand(WORD barId);
    void MapHelpCommands();

    CLinkStatusBar* m_statusBar = nullptr;
    CControlToolBar* m_mainBar = nullptr;
    CControlToolBar* m_tableBar = nullptr;
    CControlToolBar* m_formatBar = nullptr;
    ui::CCommandTarget* m_workspace = nullptr;
    ui::CComboBox* m_fontNames = nullptr;
    ui::CComboBox* m_fontSizes = nullptr;
    LinkOpener m_linkOpener;
    std::unique_ptr<CWorkspaceWnd> m_workspaceWnd;
    std::unique_ptr<CWebCommandDialog> m_newsWindow;
};

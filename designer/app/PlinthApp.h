#pragma once

// The designer's application object. Start-up sets up the network layer,
// the profile and help file, refuses to run (offering an install) when the
// grid control cannot be created, then builds the main frame and opens a new
// report or the one named on the command line.

#include "platform/ui/Application.h"

class CMainFrame;

class CPlinthApp : public ui::CApplication {
public:
    static constexpr const char* RegistryKey = "Local AppWizard-Generated Applications";
    static constexpr const char* HelpFile = "Tessel.chm";

    CPlinthApp();
    ~CPlinthApp() override;

    bool InitInstance() override;
    int ExitInstance() override;
    // Every framework help request goes, unchanged, to the help viewer with
    // the application's help file.
    void WinHelp(DWORD data, UINT command) override;
    // A web report ("HTTP://" page URL, optionally "::" and a data path)
    // whose page is already open brings that window forward and opens
    // nothing; any other path takes the standard open.
    ui::CDocument* OpenDocumentFile(const std::string& path) override;
    // True when path is a web report whose page is open in a report window.
    bool IsWebReportOpen(const std::string& path) const;

    // True when the grid control can be created; otherwise asks whether to
    // install the suite, installs it on Yes, and answers false either way.
    bool CheckGridInstalled();
    // The open command while no report window is active: the report dialog
    // (*.orn), then the framework's open of the chosen path.
    void OnFileOpen() override;
    CMainFrame* GetMainFrame() const;

    // The texts of the grid-missing prompt in the current language.
    static std::string GridMissingCaption();
    static std::string GridMissingText();

private:
    void OnAppAbout();
    void OnRecentFile(WORD id);
    bool m_networkReady = false;
    bool m_componentsReady = false;
};

#pragma once

// How the designer opens its help files and web links: the help opener with
// its path rules, the link opener that starts the web browser program (and
// falls back to the desktop's default handler), and the forwarding of the
// framework's help requests to the help viewer.

#include "platform/base/Types.h"
#include "platform/ui/WindowMessages.h"

#include <string>
#include <string_view>

class CHelpLinks {
public:
    // The vendor's support mail address, for the Email Help command.
    static constexpr const char* SupportMail = "support@plinth.example";
    // The help files beside the program.
    static constexpr const char* DesignerHelpFile = "Plinth.chm";
    static constexpr const char* GridHelpFile = "Tessel.chm";

    // The path handed to the viewer for `file` and `topic`, given the
    // program's own file name: a name without a drive or URL part (":\" or
    // ":/") lies in the program's folder (one leading "/" or "\" dropped); a
    // non-empty topic follows after "::". At most 259 characters.
    static std::string HelpPath(std::string_view moduleFileName, std::string_view file, std::string_view topic);
    // Whether `file` names a help file inside the program's folder: no drive
    // or URL part and no ".." step. Pages may open only such files.
    static bool IsInProgramFolder(std::string_view file);
    // Opens the help viewer at that file and topic, owned by `mainWindow`;
    // true when a window opened.
    static bool ShowHelp(HWND mainWindow, const std::string& file, const std::string& topic);
    // A framework help request (F1, the help command): passed unchanged to
    // the viewer with the application's help file, found as ShowHelp finds it.
    static void ForwardHelpRequest(HWND mainWindow, const std::string& helpFile, UINT command, DWORD data);

    // Starts the web browser program with `url`, or has the desktop's default
    // handler open it when the program cannot be started. 0 for an empty
    // address, else 1.
    static int OpenLink(const std::string& url);
    // The command line OpenLink starts: the browser folder, "\IEXPLORE.EXE",
    // a space and the address as given.
    static std::string BrowserCommandLine(const std::string& url);
    // The folder of the web browser program, from the registry; a fixed
    // folder when the registry names none.
    static std::string GetBrowserDir();
};

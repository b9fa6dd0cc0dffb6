#pragma once

// What the commands of command URLs do in the designer, once the window that
// met the URL has decided that its page may run them: run a menu command by
// its name, show help, open a report from the web, import XML from the web
// into the active report, open a command window.

#include <string>
#include <vector>

class CCommandUrlRunner {
public:
    // Runs the command `name` (upper case, as CCommandUrl parses it) with its
    // arguments; a command it does not know does nothing.
    static void Run(const std::string& name, const std::vector<std::string>& arguments);

    // Runs a designer command by its name, as a menu choice would.
    static void ExecCommandByName(const std::string& name);
    // OPENWINDOW(address[, features]): a command window, modal unless the
    // features say "domodal=no".
    static void OpenCommandWindow(const std::vector<std::string>& arguments);
    // OPENDOC/OPENFILE(address[, features]): the report from the web, then
    // the features (maximized, print options) on its window and grid.
    static void OpenReportFromUrl(const std::vector<std::string>& arguments);
    // IMPORTXML(address[, show mode]): the data into the active report.
    static void ImportXmlFromUrl(const std::vector<std::string>& arguments);
};

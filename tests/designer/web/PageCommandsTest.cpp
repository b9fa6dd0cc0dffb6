/*
 * Checks the path from a command URL to a decision. CCommandUrl::ParseCommandUrl splits the URL
 * into a name and arguments. CPageCommands::Requested turns these into the command the page asks
 * for. CPageCommands::MayRunFromNetwork says whether a page from the network may run it. The table
 * shows that scheme and verb match regardless of case, that execCommand yields its upper-cased
 * argument and other verbs their own upper-cased name, and that an empty execCommand yields an
 * empty name, which is refused.
 */
#include "designer/web/PageCommands.h"
#include "designer/web/CommandUrl.h"

#include <gtest/gtest.h>

namespace {

// A page from the network may show and open things; whatever runs a script,
// writes, prints, imports into a report, closes or edits is refused.
TEST(PageCommandsTest, NetworkPagesRunOnlyCommandsThatShowOrOpen)
{
    struct Case {
        const char* url;
        const char* requested;
        bool allowed;
    };
    // The last row checks that an execCommand with no argument is refused rather than taken as
    // some command.
    const Case cases[] = {
        { "Tessel:execCommand(ID_APP_TESSEL_HELP)", "ID_APP_TESSEL_HELP", true },
        { "tessel:execcommand(id_app_about)", "ID_APP_ABOUT", true },
        { "Orlan:ExecCommand(ID_FILE_VERUP)", "ID_FILE_VERUP", true },
        { "Orlan:OpenDoc(http://127.0.0.1:9/a.orn)", "OPENDOC", true },
        { "Orlan:openfile(http://127.0.0.1:9/a.orn,showmax=yes)", "OPENFILE", true },
        { "Orlan:OpenWindow(http://127.0.0.1:9/a.htm,width=300)", "OPENWINDOW", true },
        { "Tessel:ShowHelp(Tessel.chm,intro.htm)", "SHOWHELP", true },
        { "Tessel:execCommand(ID_SCRIPT_CELL_RUN)", "ID_SCRIPT_CELL_RUN", false },
        { "Tessel:execCommand(ID_SCRIPT_CELL_EDIT)", "ID_SCRIPT_CELL_EDIT", false },
        { "Tessel:execCommand(ID_SCRIPT_IMPORT)", "ID_SCRIPT_IMPORT", false },
        { "Tessel:execCommand(ID_FILE_SAVE)", "ID_FILE_SAVE", false },
        { "Tessel:execCommand(ID_FILE_SAVE_AS_EXCEL)", "ID_FILE_SAVE_AS_EXCEL", false },
        { "Tessel:execCommand(ID_FILE_CHANGE_TO_EXCEL)", "ID_FILE_CHANGE_TO_EXCEL", false },
        { "Tessel:execCommand(ID_FILE_PRINT)", "ID_FILE_PRINT", false },
        { "Tessel:execCommand(ID_FILE_UPDATE_VERSION)", "ID_FILE_UPDATE_VERSION", false },
        { "Tessel:execCommand(ID_IMPORT_XML)", "ID_IMPORT_XML", false },
        { "Orlan:ImportXML(http://127.0.0.1:9/d.xml)", "IMPORTXML", false },
        { "Tessel:execCommand(ID_SETUP_PRESSEL)", "ID_SETUP_PRESSEL", false },
        { "Tessel:execCommand(ID_EDIT_PASTE)", "ID_EDIT_PASTE", false },
        { "Tessel:execCommand(ID_TABLE_DELETE_ROW)", "ID_TABLE_DELETE_ROW", false },
        { "Tessel:execCommand(ID_FILE_CLOSE)", "ID_FILE_CLOSE", false },
        { "Tessel:execCommand(ID_APP_EXIT)", "ID_APP_EXIT", false },
        { "Tessel:execCommand()", "", false },
    };
    // Each URL passes through both steps, so a parsing or naming fault shows in the first
    // expectation apart from the permission check; the URL is streamed into each failure message.
    for (const Case& c : cases) {
        std::vector<std::string> arguments;
        const std::string name = CCommandUrl::ParseCommandUrl(c.url, arguments);
        const std::string requested = CPageCommands::Requested(name, arguments);
        EXPECT_EQ(requested, c.requested) << c.url;
        EXPECT_EQ(CPageCommands::MayRunFromNetwork(requested), c.allowed) << c.url;
    }
}

} // namespace

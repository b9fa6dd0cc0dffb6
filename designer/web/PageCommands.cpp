#include "designer/web/PageCommands.h"

#include "platform/base/AnsiText.h"
#include "platform/base/CodePage.h"

#include <algorithm>
#include <string_view>

namespace {

// The commands a page from the network may run. Each one only shows or opens
// something; none of them writes, sends, runs a script or changes a report.
constexpr std::string_view NetworkPageCommands[] = {
    // Command URL names.
    "SHOWHELP", // a help file of the program's own folder at a topic
    "OPENWINDOW", // another command window, whose pages obey this same list
    "OPENDOC", // a report from a web address; its scripts run only in the grid's sandbox
    "OPENFILE", // the same as OPENDOC
    // Designer commands named by EXECCOMMAND.
    "ID_APP_HELP", // the designer's help file
    "ID_APP_TESSEL_HELP", // the grid's help file
    "ID_APP_PLOVIS_HELP", // the vendor's chart page in the web browser
    "ID_APP_WEB_HELP", // the vendor's main page in the web browser
    "ID_APP_BBS_HELP", // the vendor's forum in the web browser
    "ID_APP_EMAIL_HELP", // a mail to the vendor's support address, not sent until the user sends it
    "ID_APP_ABOUT", // the About box
    "ID_FILE_NEW", // a new, empty report window
    "ID_FILE_OPEN", // the Open dialog; the user chooses the file
    "ID_FILE_VERUP", // the upgrade check the designer also runs at every start
};

} // namespace

std::string CPageCommands::Requested(const std::string& name, const std::vector<std::string>& arguments)
{
    const std::string upper = base::UpperAscii(name);
    if (upper == "EXECCOMMAND")
        return arguments.empty() ? std::string() : base::UpperAscii(arguments[0]);
    return upper;
}

bool CPageCommands::MayRunFromNetwork(const std::string& requested)
{
    return std::find(std::begin(NetworkPageCommands), std::end(NetworkPageCommands), requested)
        != std::end(NetworkPageCommands);
}

std::string CPageCommands::RefusalLine(const std::string& page, const std::string& requested)
{
    return "Plinth: the page " + base::AnsiToUtf8(page) + " may not run " + base::AnsiToUtf8(requested);
}

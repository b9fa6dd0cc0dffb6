#pragma once

// Command URLs: links in the designer's pages that drive the designer instead
// of leading anywhere, such as "Tessel:execCommand(ID_APP_TESSEL_HELP)" or
// "Orlan:OpenWindow(http://site/page.htm,width=300;height=200)".
//
//   prefix     "TESSEL:" or "ORLAN:", in any letter case
//   body       NAME(ARGUMENTS)  the name before the first "(", the arguments
//              between it and the final ")"
//   arguments  split at every "," (quotes do not protect a comma; one in the
//              very first position does not split); one leading and one
//              trailing ' or " is removed from each; no arguments at all
//              give one empty argument
//
// A navigation to a command URL is never followed, even when its body is
// malformed.

#include <string>
#include <vector>

class CCommandUrl {
public:
    // Whether the URL starts with a command prefix followed by at least one
    // character.
    static bool IsCommandUrl(const std::string& url);

    // The command name as written (empty when the URL is no well-formed
    // command), with its arguments.
    static std::string ParseCommandUrl(const std::string& url, std::vector<std::string>& arguments);

    static std::vector<std::string> SplitArguments(const std::string& text);

    // The web address check of the commands that take one: longer than 7
    // characters and starting with "HTTP://" in any letter case.
    static bool IsWebAddress(const std::string& text);

private:
    // The length of the command prefix the URL starts with, 0 when none.
    static std::size_t PrefixLength(const std::string& url);
};

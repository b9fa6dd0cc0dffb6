#pragma once

// What a page fetched from the network may ask of the designer. Such a page
// (the news text, a page loaded into a command window) travels over plain
// HTTP, so anyone on the way can write it; it may show and open things, never
// act as the user. A command URL from it runs only when the command it asks
// for is on the short list in PageCommands.cpp; every other one (scripts,
// saving, printing, imports into an open report, closing, editing) is
// refused. Text the program itself hands a window is not bound by the list.

#include <string>
#include <vector>

class CPageCommands {
public:
    // The command a command URL asks for, upper-cased: for EXECCOMMAND the
    // designer command it names, for the others the URL's own command name.
    static std::string Requested(const std::string& name, const std::vector<std::string>& arguments);
    // Whether a page from the network may run that command.
    static bool MayRunFromNetwork(const std::string& requested);
    // The line that reports a refusal: "Plinth: the page <page> may not run <command>".
    static std::string RefusalLine(const std::string& page, const std::string& requested);
};

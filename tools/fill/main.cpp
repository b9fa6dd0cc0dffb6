// plinth-fill: fills a report with records and writes it out (FillCommand.h).

#include "platform/automation/ComponentLibrary.h"
#include "tools/fill/FillCommand.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    CoInitialize(nullptr);
    int code = 0;
    {
        fill::CFillCommand command(stderr);
        code = command.Run(arguments);
    }
    CoUninitialize();
    return code;
}

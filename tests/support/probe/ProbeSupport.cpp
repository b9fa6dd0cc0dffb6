/*
 * Finds the built test programs from paths fixed at build time and runs a program to its end with
 * QProcess, collecting its exit code and both output streams. RegisterProbe puts these together to
 * run regsvr silently on the probe component.
 */
#include "tests/support/probe/ProbeSupport.h"

#include <QProcess>
#include <QStringList>

namespace test {

std::string ProbeComponentPath()
{
    return PLINTH_PROBE_COMPONENT;
}

std::string NotAComponentPath()
{
    return PLINTH_NOT_A_COMPONENT;
}

std::string RegsvrPath()
{
    return PLINTH_REGSVR;
}

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromUtf8(argument.c_str());
    QProcess process;
    process.start(QString::fromUtf8(program.c_str()), list);
    ProgramResult result;
    // A program that has not started within 30 seconds gives exit code -1 and only an error
    // message.
    if (!process.waitForStarted(30000)) {
        result.errors = "cannot start " + program;
        return result;
    }
    // Closing standard input lets a program that reads it see the end of input instead of waiting.
    process.closeWriteChannel();
    process.waitForFinished(120000);
    // A crash reports -1 rather than whatever exitCode holds.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = process.readAllStandardOutput().toStdString();
    result.errors = process.readAllStandardError().toStdString();
    return result;
}

ProgramResult RegisterProbe()
{
    return RunProgram(RegsvrPath(), { "/s", ProbeComponentPath() });
}

} // namespace test

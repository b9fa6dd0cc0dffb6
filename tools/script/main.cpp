// plinth-script FILE.js [ARG...]: runs a JavaScript file that scripts the
// suite's components.

#include "platform/automation/ComponentLibrary.h"
#include "tools/script/ScriptHost.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Components such as Pressel show dialogs, which need a graphical application
// on a display; without one (or offscreen, as in the tests) the host stays a
// console program and its output stays its own.
bool HasDisplay()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && std::strncmp(platform, "offscreen", 9) == 0)
        return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr,
            "Usage: plinth-script FILE.js [ARG...]\n"
            "Runs a script; new ActiveXObject(\"ProgID\") creates a registered component.\n");
        return 2;
    }
    const std::unique_ptr<QCoreApplication> application
        = HasDisplay() ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QStringList arguments;
    for (int i = 2; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    CoInitialize(nullptr);
    int code = 0;
    {
        CScriptHost host(stdout, stderr);
        code = host.Run(QString::fromLocal8Bit(argv[1]), arguments);
    }
    CoUninitialize();
    return code;
}

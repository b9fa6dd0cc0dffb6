// The designer Plinth.

#include "designer/app/PlinthApp.h"
#include "designer/app/StartupWatch.h"
#include "designer/upgrade/UpgradeCheckThread.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    CPlinthApp app;
    CStartupWatch watch;
    int code = app.Run();
    // A background upgrade check still waiting on the network is not waited
    // for: the program ends without running down what the check still uses.
    if (!CUpgradeCheckThread::WaitForUpgradeChecks(2000)) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}

// The designer Plinth.

#include "designer/app/PlinthApp.h"
#include "designer/app/StartupWatch.h"
#include "designer/upgrade/UpgradeCheckThread.h"
#include "designer/upgrade/UpgradeTrust.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s\n", CUpgradeTrust::VersionLine().c_str());
        return 0;
    }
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

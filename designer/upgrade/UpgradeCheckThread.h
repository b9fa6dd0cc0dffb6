#pragma once

// The background upgrade check: a worker thread that asks the vendor site for
// the designer's upgrade description and hands it on (CheckServerUpgrade).
// The starter neither waits for it nor keeps it; the program, on its way
// out, gives running checks a moment to end (WaitForUpgradeChecks).

#include "platform/base/Types.h"

// The thread's body: ends at once with a null parameter (the object that
// started it), else runs the check; always 0.
DWORD UpgradeCheckThread(void* parameter);

class CUpgradeCheckThread {
public:
    // The address the check asks, under the site root.
    static constexpr const char* UpgradePath = "/Verup/VerupPlinth.asp";

    static void Start(void* parameter);
    // True when no check is running any more, waiting at most that long.
    static bool WaitForUpgradeChecks(unsigned milliseconds);
};

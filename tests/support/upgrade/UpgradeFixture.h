#pragma once

// What the upgrade tests share: a fresh suite root, a vendor site on
// 127.0.0.1 that PLINTH_SITE_URL points at, and the updater program in place.

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempSuiteRoot.h"
#include "tests/support/upgrade/SiteServer.h"

#include <gtest/gtest.h>
#include <string>

namespace test {

class UpgradeFixture : public testing::Test {
protected:
    UpgradeFixture();
    ~UpgradeFixture() override;

    std::string SystemDirectory() const;
    std::string UpdaterPath() const { return SystemDirectory() + "/Verup.exe"; }
    // Puts a copy of the file in the system directory as Verup.exe, runnable.
    void InstallUpdater(const std::string& program) const;
    // Whether the recording updater wrote the file <suite root>/handoff/<name>,
    // waiting for it up to half a minute.
    bool WaitForHandOffFile(const char* name) const;
    // The bytes of that file once it is there; empty when it did not come.
    std::string HandOffFile(const char* name) const;
    // Lets a recording updater that holds the block go.
    void ReleaseRecordingUpdater() const;
    // Puts the folder of the program in front of PATH for the rest of the
    // test, as an installed regsvr would be found.
    void PutFolderOnPath(const std::string& program);

    // Declared first, so that the variables the site and the tests set are
    // given back last.
    ScopedEnvironment m_environment;
    TempSuiteRoot m_root;
    SiteServer m_site;
};

} // namespace test

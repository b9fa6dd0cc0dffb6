#pragma once

// A designer started in the test's own process: a fresh suite root with the
// recording grid registered as the grid control, Mendor registered for the
// background upgrade check, and a site address on which nothing answers. The
// language is chosen per test.

#include "designer/app/PlinthApp.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempSuiteRoot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace apptest {

// Registers the component file in the current suite root; false when it
// cannot be loaded or registered.
bool RegisterComponentFile(const std::string& path);

class AppFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void SetLanguage(const char* locale) { environment.Set("LC_ALL", locale); }
    // Runs InitInstance; the answer tells whether the designer runs.
    bool Start();
    void Stop();

    test::TempSuiteRoot root;
    test::ScopedEnvironment environment;
    std::unique_ptr<CPlinthApp> app;
};

} // namespace apptest

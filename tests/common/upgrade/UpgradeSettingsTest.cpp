/*
 * Checks that each upgrade setting, read through its accessor, is off when never written, stays
 * off for any other value such as 2, and turns on only for 1. The value is written under the
 * Upgrade section of the component's profile. The two settings are checked in turn, from a table
 * of entry name and accessor.
 */
#include "common/upgrade/UpgradeSettings.h"

#include "platform/registry/Profile.h"
#include "tests/support/TempSuiteRoot.h"

#include <gtest/gtest.h>

namespace {

TEST(UpgradeSettings, EachIsOnOnlyWhenTheUserSetItToOne)
{
    test::TempSuiteRoot root;
    const struct {
        const char* entry;
        bool (*isOn)();
    } settings[] = {
        { upgrade::AcceptUnsignedEntry, &upgrade::UnsignedUpgradesAccepted },
        { upgrade::AllowDowngradeEntry, &upgrade::DowngradesAllowed },
    };
    registry::Profile profile = registry::Profile::ForComponent("Mendor");
    for (const auto& setting : settings) {
        EXPECT_FALSE(setting.isOn()) << setting.entry << " is off by default";
        ASSERT_TRUE(profile.WriteInt("Upgrade", setting.entry, 2));
        EXPECT_FALSE(setting.isOn()) << setting.entry << ": only 1 turns it on";
        ASSERT_TRUE(profile.WriteInt("Upgrade", setting.entry, 1));
        EXPECT_TRUE(setting.isOn()) << setting.entry;
    }
}

} // namespace

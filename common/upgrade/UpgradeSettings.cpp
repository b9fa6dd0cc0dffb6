/*
 * Reads the user's two upgrade switches from the Upgrade section of the Mendor profile. A switch
 * is on only when its entry holds exactly 1.
 */
#include "common/upgrade/UpgradeSettings.h"

#include "platform/registry/Profile.h"

namespace upgrade {

namespace {

bool SettingIsOn(const char* entry)
{
    return registry::Profile::ForComponent(SettingsComponent).GetInt(SettingsSection, entry, 0) == 1;
}

} // namespace

bool UnsignedUpgradesAccepted()
{
    return SettingIsOn(AcceptUnsignedEntry);
}

bool DowngradesAllowed()
{
    return SettingIsOn(AllowDowngradeEntry);
}

} // namespace upgrade

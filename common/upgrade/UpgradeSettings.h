#pragma once

// The user's own settings about upgrades, which only the user writes in the
// suite root's registry; nothing a site sends ever writes them. They live in
// the profile of Mendor, the component that carries out upgrades
// (HKEY_CURRENT_USER, Software, Mendor, Upgrade), and are read by Mendor, the
// updater and the designer alike:
//
//   AcceptUnsigned = 1   an upgrade from a site that cannot sign goes ahead unsigned
//   AllowDowngrade = 1   a file older than the installed one may replace it
//
// Both default (missing, or any other value) to off.

namespace upgrade {

inline constexpr const char* SettingsComponent = "Mendor";
inline constexpr const char* SettingsSection = "Upgrade";
inline constexpr const char* AcceptUnsignedEntry = "AcceptUnsigned";
inline constexpr const char* AllowDowngradeEntry = "AllowDowngrade";

bool UnsignedUpgradesAccepted();
bool DowngradesAllowed();

} // namespace upgrade

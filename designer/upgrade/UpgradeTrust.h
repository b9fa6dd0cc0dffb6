#pragma once

// What the designer tells about the key its upgrades are checked with. A
// build configured without the vendor's public key trusts a development key
// it made for itself; it says so in "Plinth --version" and in the About box,
// so that nobody mistakes it for a vendor's build.

#include <string>

class CUpgradeTrust {
public:
    // "Plinth 1.2.0.3", followed by a note when the key is a development key.
    static std::string VersionLine();

    // The note for the About box in the user's language (code page 936);
    // empty for a vendor's build.
    static std::string AboutNote();
};

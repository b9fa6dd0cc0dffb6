/*
 * Builds the texts that expose a development signing key: a version line with the module's file
 * version plus a note, and an About note that is empty unless the key is a development one.
 */
#include "designer/upgrade/UpgradeTrust.h"

#include "common/signature/Signature.h"
#include "platform/base/Language.h"
#include "platform/system/ModuleFileName.h"
#include "platform/system/VersionNumbers.h"

std::string CUpgradeTrust::VersionLine()
{
    const auto version = sys::FileVersionNumbers(sys::ModuleFileName(nullptr));
    // With no readable version record, the line still starts with the program name.
    std::string line = "Plinth " + (version ? sys::VersionText(*version) : std::string("(no version record)"));
    if (signature::IsDevelopmentKey())
        line += " (development build: upgrades are checked with the build's own development key, not a vendor's)";
    return line;
}

std::string CUpgradeTrust::AboutNote()
{
    if (!signature::IsDevelopmentKey())
        return {};
    return base::IsChineseUserInterface()
        ? "开发版本:升级使用本版本自己的开发密钥验证,不是厂商的密钥。"
        : "Development build: upgrades are checked with its own development key, not a "
          "vendor's.";
}

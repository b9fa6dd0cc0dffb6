/*
 * Parses the description text into entries by finding the Verup root, walking its children and
 * mapping each child's upper-cased tag to an entry kind. Children with other tags are skipped, and
 * each kept child has its attributes copied into the entry.
 */
#include "outside/verup/UpdateDescription.h"

#include "common/markup/XmlDocument.h"
#include "platform/base/AnsiText.h"

namespace verup {

bool ReadDescription(const std::string& text, UpdateDescription& description, std::string& error)
{
    // The reset means a failed read leaves no entries from an earlier call.
    description = {};
    CXmlDocument document(text.c_str());
    if (!document.FindElement("Verup")) {
        const std::string reason = document.GetError();
        error = "the upgrade description has no Verup root" + (reason.empty() ? std::string() : " (" + reason + ")");
        return false;
    }
    while (document.FindChildElement("")) {
        // Upper-casing lets "AutoRun", "AUTORUN" and "autorun" all match.
        const std::string tag = base::UpperAscii(document.GetChildTagName());
        UpdateEntry entry;
        if (tag == "COM")
            entry.kind = UpdateEntry::Component;
        else if (tag == "EXE")
            entry.kind = UpdateEntry::Program;
        else if (tag == "AUTORUN")
            entry.kind = UpdateEntry::AutoRun;
        else
            continue;
        // Only kept children are entered; a skipped child goes on to the next search without
        // entering.
        document.EnterElement();
        entry.softName = document.GetAttribute("SoftName");
        entry.progId = document.GetAttribute("ProgID");
        entry.fileName = document.GetAttribute("FileName");
        entry.newVersion = document.GetAttribute("NewVersion");
        entry.downloadUrl = document.GetAttribute("DownloadURL");
        entry.installDir = document.GetAttribute("InstallDir");
        // Only "yes" in any letter case sets registration; a missing attribute or any other value
        // leaves it off.
        entry.registerServer = base::UpperAscii(document.GetAttribute("DllRegisterServer")) == "YES";
        entry.afterRun = document.GetAttribute("AfterVerupRun");
        entry.param = document.GetAttribute("Param");
        document.LeaveElement();
        description.entries.push_back(std::move(entry));
    }
    return true;
}

} // namespace verup

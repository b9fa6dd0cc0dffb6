/*
 * Collects the programs and components to be upgraded, in the order they were added, and turns
 * them into XML entry lines. EntryLines checks each item when it is called: a component whose
 * ProgID canCreate refuses gets an Install line, and one whose installed file NeedsUpgrade against
 * the new version gets a Verup line. A program gets a line only when its file's version needs the
 * upgrade. Items that need nothing give no line, so the result may be empty.
 */
#include "components/mendor/PendingList.h"

#include "common/markup/AttributeValue.h"
#include "components/mendor/ServerLookup.h"
#include "components/mendor/Version.h"

namespace mendor {

void CPendingList::AddProgram(const std::string& path, const std::string& newVersion, const std::string& downloadUrl)
{
    // A program item is known by its path; its ProgID stays empty.
    m_items.push_back({ UpgradeItem::Program, path, {}, newVersion, downloadUrl });
}

void CPendingList::AddComponent(
    const std::string& progId, const std::string& newVersion, const std::string& downloadUrl)
{
    m_items.push_back({ UpgradeItem::Component, {}, progId, newVersion, downloadUrl });
}

std::string CPendingList::EntryLines(const CanCreate& canCreate) const
{
    std::string lines;
    for (const UpgradeItem& item : m_items) {
        if (item.kind == UpgradeItem::Component) {
            // Only a component that can be created has a server file, so the version is looked up
            // only in that case.
            if (!canCreate(item.progId))
                lines += ComponentLine("Install", item);
            else if (NeedsUpgrade(FileVersionString(ProgIdToServerPath(item.progId)), item.newVersion))
                lines += ComponentLine("Verup", item);
        } else if (NeedsUpgrade(FileVersionString(item.programPath), item.newVersion)) {
            lines += ProgramLine(item);
        }
    }
    return lines;
}

std::string ComponentLine(const char* type, const UpgradeItem& item)
{
    using markup::EncodeValue;
    // Values are encoded, so a quote or an ampersand in a URL cannot break the attribute.
    return std::string("<COM Type='") + type + "' DllRegisterServer='yes' ProgID='" + EncodeValue(item.progId) + "' "
        + "NewVersion='" + EncodeValue(item.newVersion) + "' " + "DownloadURL='" + EncodeValue(item.downloadUrl)
        + "' />\r\n";
}

std::string ProgramLine(const UpgradeItem& item)
{
    using markup::EncodeValue;
    return "<EXE Type='Verup' FileName='" + EncodeValue(item.programPath) + "' " + "NewVersion='"
        + EncodeValue(item.newVersion) + "' " + "DownloadURL='" + EncodeValue(item.downloadUrl) + "' />\r\n";
}

} // namespace mendor

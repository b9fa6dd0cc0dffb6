/*
 * Feeds menu XML to CMenuImport::Read and checks, through a one-line text form built by Describe,
 * which PopupMenu comes out. Read writes into an optional menu. In the good cases the menu starts
 * empty and gets a value only when some menu loads. In the bad cases it starts with one item,
 * which must still be there after the refusal. The good cases cover root names, letter case,
 * nesting, entities and which of several menus wins. The bad ones check that each error names its
 * cause.
 */
#include "outside/tessel/files/MenuImport.h"

#include <gtest/gtest.h>

#include <string>

namespace tessel {
namespace {

// A menu as one line: "caption[name]" entries, "-" for separators,
// "caption>(...)" for submenus, joined by "|".
std::string Describe(const PopupMenu& menu)
{
    // Submenus recurse, so nested popups show as nested parentheses; for a separator neither name
    // nor caption is shown.
    std::string text;
    for (const PopupMenuItem& item : menu) {
        if (!text.empty())
            text += "|";
        if (item.separator)
            text += "-";
        else if (item.submenu)
            text += item.caption + ">(" + Describe(item.items) + ")";
        else
            text += item.caption + "[" + item.name + "]";
    }
    return text;
}

// A text that must read without error, with the Describe form it should give.
struct GoodCase {
    const char* what;
    const char* xml;
    const char* menu; // nullptr: the text loads no menu
};

TEST(MenuImport, ReadsTheMenusItLoads)
{
    // In these cases load is accepted as yes, true or 1, and element and attribute names match in
    // any letter case. A lone POPUP directly under the menu becomes the menu's own items, while a
    // POPUP beside other items stays a submenu. An unknown item name passes as long as it has a
    // caption.
    const GoodCase cases[] = {
        { "a lone popup is the menu itself",
            "<?xml version='1.0' encoding='gb2312'?><Orlan><OrlanMenu type='POPUP' Name='PopupMenu1'  load='yes'>"
            "<POPUP name='File' caption='文件(&F)'><MENUITEM name='IID_FORMAT' caption='单元格格式' />"
            "<MENUITEM SEPARATOR='yes' />\t<MENUITEM name='IID_PRINT' caption='打印(&P)...' /></POPUP>"
            "</OrlanMenu></Orlan>",
            "单元格格式[IID_FORMAT]|-|打印(&P)...[IID_PRINT]" },
        { "Tessel root, names in any case, load='true'",
            "<Tessel><orlanmenu TYPE='popup' LOAD='true'><menuitem NAME='IID_MERGE_CELL' Caption='Merge' />"
            "<MenuItem separator='YES'/></orlanmenu></Tessel>",
            "Merge[IID_MERGE_CELL]|-" },
        { "popups beside items are submenus, nested",
            "<Orlan><OrlanMenu load='1'><MENUITEM name='A' caption='a'/><POPUP caption='More'>"
            "<MENUITEM name='B' caption='b'/><POPUP caption='Deeper'><MENUITEM name='C' caption='c'/></POPUP>"
            "</POPUP></OrlanMenu></Orlan>",
            "a[A]|More>(b[B]|Deeper>(c[C]))" },
        { "entities in captions, separators drop their name",
            "<Orlan><OrlanMenu load='yes'><MENUITEM name='X' caption='Save &amp;&amp; Close' />"
            "<MENUITEM name='Y' caption='' SEPARATOR='yes'/><MENUITEM name='Unknown' caption='u'/></OrlanMenu></Orlan>",
            "Save && Close[X]|-|u[Unknown]" },
        { "the last menu that loads wins; one without load is only checked",
            "<Orlan><OrlanMenu load='yes'><MENUITEM name='A' caption='first'/></OrlanMenu>"
            "<OrlanMenu load='yes'><MENUITEM name='B' caption='second'/></OrlanMenu>"
            "<OrlanMenu load='no'><MENUITEM name='C' caption='unloaded'/></OrlanMenu></Orlan>",
            "second[B]" },
        { "an empty loaded menu", "<Orlan><OrlanMenu load='yes'/></Orlan>", "" },
        { "no menu at all", "<Orlan><CellData><Cell row='1' col='1' text='x'/></CellData></Orlan>", nullptr },
        { "a menu that does not load", "<Orlan><OrlanMenu><MENUITEM name='A' caption='a'/></OrlanMenu></Orlan>",
            nullptr },
    };
    for (const GoodCase& c : cases) {
        // Starting without a value lets has_value tell whether any menu loaded.
        std::optional<PopupMenu> menu;
        FileResult result = CMenuImport::Read(c.xml, menu);
        ASSERT_TRUE(result) << c.what << ": " << result.error;
        ASSERT_EQ(menu.has_value(), c.menu != nullptr) << c.what;
        if (menu) {
            EXPECT_EQ(Describe(*menu), c.menu) << c.what;
        }
    }
}

TEST(MenuImport, RefusesBadMenusSayingWhyAndKeepsTheMenuItHad)
{
    // MaxDepth nested POPUP elements inside the menu are already too deep for the reader.
    std::string tooDeep = "<Orlan><OrlanMenu load='yes'>";
    for (int i = 0; i < CMenuImport::MaxDepth; ++i)
        tooDeep += "<POPUP caption='p'>";
    for (int i = 0; i < CMenuImport::MaxDepth; ++i)
        tooDeep += "</POPUP>";
    tooDeep += "</OrlanMenu></Orlan>";
    // Each text must fail with an error that contains why. The fourth case has no load and is
    // still refused, so menus that do not load are checked too. Only POPUP menus are taken, not
    // MENUBAR.
    const struct {
        std::string xml;
        const char* why; // a part of the error
    } cases[] = {
        { "<Orlan><OrlanMenu type='MENUBAR' load='yes'/></Orlan>", "MENUBAR" },
        { "<Orlan><OrlanMenu load='yes'><ITEM name='A' caption='a'/></OrlanMenu></Orlan>", "<ITEM>" },
        { "<Orlan><OrlanMenu load='yes'><MENUITEM name='IID_PRINT'/></OrlanMenu></Orlan>", "IID_PRINT" },
        { "<Orlan><OrlanMenu><POPUP><MENUITEM name='A' caption=''/></POPUP></OrlanMenu></Orlan>", "caption" },
        { tooDeep, "deep" },
        { "<Orlan><OrlanMenu load='yes'>", "cannot be read" },
        { "<Report><OrlanMenu load='yes'/></Report>", "root" },
        // A good menu before a bad one loads nothing either.
        { "<Orlan><OrlanMenu load='yes'><MENUITEM name='A' caption='a'/></OrlanMenu>"
          "<OrlanMenu load='yes'><MENUITEM name='B'/></OrlanMenu></Orlan>",
            "no caption" },
    };
    for (const auto& c : cases) {
        // The menu the caller already held has to come through every refusal unchanged.
        PopupMenuItem kept;
        kept.name = "KEPT";
        kept.caption = "kept";
        std::optional<PopupMenu> menu = PopupMenu { kept };
        FileResult result = CMenuImport::Read(c.xml, menu);
        EXPECT_FALSE(result) << c.xml;
        EXPECT_NE(result.error.find(c.why), std::string::npos) << c.xml << " -> " << result.error;
        ASSERT_TRUE(menu.has_value());
        EXPECT_EQ(Describe(*menu), "kept[KEPT]") << c.xml;
    }
}

} // namespace
} // namespace tessel

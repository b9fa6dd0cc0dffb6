/*
 * These tests cover CBindingImport::Merge, which applies the binding definitions of an imported
 * text (alias sets, Kaldra datasets and post forms) to a report's stored definitions and writes
 * the new stored text. Each good case pairs the current text and the import with the expected
 * result. That result is written between Head and Tail with CRLF line ends and single-quoted
 * attributes, or is empty when no definitions remain. Bad imports must fail with words that name
 * the problem and leave the output string unchanged. An import without definitions returns the
 * current text as it stands.
 */
#include "outside/tessel/files/BindingImport.h"

#include <gtest/gtest.h>

#include <string>

namespace tessel {
namespace {

// The stored form begins with this declaration and root and ends each line with CRLF.
const std::string Head = "<?xml version='1.0' encoding='gb2312'?>\r\n<Orlan>\r\n";
const std::string Tail = "</Orlan>\r\n";

// Wraps already formatted elements in the stored header and footer.
std::string Stored(const std::string& elements)
{
    return Head + elements + Tail;
}

// In each good case, current is the report's stored definitions, import is the text applied to
// them, and merged is the expected result.
struct GoodCase {
    const char* what;
    std::string current;
    std::string import;
    std::string merged;
};

TEST(BindingImport, AppliesTheDefinitionsInOrder)
{
    const std::string aliasA = "<AliasSet Name='A'>\r\n<Alias Name='x' Row='1' Col='2' />\r\n</AliasSet>\r\n";
    const std::string aliasB = "<AliasSet Name='B' />\r\n";
    const std::string dataset
        = "<Kaldra Name='Kaldra1' RowDataType='Nomal' StartRow='2' EndRow='9'>\r\n<Field Name='Field1' Row='' "
          "Col='1' />\r\n</Kaldra>\r\n";
    // Type is an operation (Delete, DeleteAll, Set, Add) and is never stored; an element without
    // Type adds or replaces by name. Double-quoted values come back single-quoted, with a space
    // before />. XForm, FORM and XForms all store as XForms, and their children are dropped. The
    // current text is read leniently: an unknown Type, an Alias without Name and an unknown child
    // are tolerated or dropped rather than refused.
    const GoodCase cases[] = {
        { "the alias setup's answer into an empty report", "",
            Head
                + "<AliasSet Name='AliasSet1' Type='Delete' />\r\n<AliasSet Name='A' Type='Set'>\r\n"
                  "<Alias Name='x' Row='1' Col='2' />\r\n</AliasSet>\r\n<AliasSet Name='B' "
                  "Type='Set'>\r\n</AliasSet>\r\n"
                + Tail,
            Stored(aliasA + aliasB) },
        { "Delete removes every alias set, whatever its name, and keeps the datasets",
            Stored(aliasA + dataset + aliasB), "<Orlan><AliasSet Name='AliasSet1' Type='Delete'/></Orlan>",
            Stored(dataset) },
        { "Set replaces the set of that name in its place, in any letter case, and adds new ones after",
            Stored(aliasA + aliasB),
            "<Tessel><aliasset name='a' type='set'><alias name='y' row='3' col='4'/></aliasset>"
            "<AliasSet Name='C'/></Tessel>",
            Stored("<AliasSet name='a'>\r\n<alias name='y' row='3' col='4' />\r\n</AliasSet>\r\n" + aliasB
                + "<AliasSet Name='C' />\r\n") },
        { "the dataset setup's answer replaces the datasets only", Stored(aliasA + dataset),
            Head
                + "<Kaldra Type='DeleteAll' />\r\n<Kaldra Name='K2' Type='Add' RowDataType='Nomal' StartRow='3' "
                  "EndRow='4' Style=\"FixedRows:yes;Single-Select:;Single-Select-Color:#C0C0C0;\">\r\n"
                  "<Field Name='F' Row='' Col='2' BindTable='T' BindField='Id' />\r\n</Kaldra>\r\n"
                + Tail,
            Stored(aliasA
                + "<Kaldra Name='K2' RowDataType='Nomal' StartRow='3' EndRow='4' "
                  "Style='FixedRows:yes;Single-Select:;Single-Select-Color:#C0C0C0;'>\r\n"
                  "<Field Name='F' Row='' Col='2' BindTable='T' BindField='Id' />\r\n</Kaldra>\r\n") },
        { "post forms under any of their three tags are one kind, kept with their references", "",
            "<Orlan><XForm Name='f' Action='/p' Method='post'><Alias Name='Total' ServerName='T'/>"
            "<AliasSet Name='A'/><Kaldra Name='K'/></XForm><FORM Name='F' Type='Add' Action='/q'/>"
            "<XForms Name='g'/></Orlan>",
            Stored("<XForms Name='F' Action='/q' />\r\n<XForms Name='g' />\r\n") },
        { "DeleteAll then Add, as the post-form setup answers", Stored("<XForms Name='old' />\r\n"),
            "<Orlan><XForms Type='DeleteAll'/><XForms Name='new' Type='Add' Method='post'/></Orlan>",
            Stored("<XForms Name='new' Method='post' />\r\n") },
        { "values are stored escaped", "",
            "<Orlan><AliasSet Name='合计'><Alias Name='a' Row='1' Col='1' Demo='it&apos;s &lt;1&gt; &amp; "
            "&quot;2&quot;'/>"
            "</AliasSet></Orlan>",
            Stored("<AliasSet Name='合计'>\r\n<Alias Name='a' Row='1' Col='1' "
                   "Demo='it&apos;s &lt;1&gt; &amp; &quot;2&quot;' />\r\n</AliasSet>\r\n") },
        { "deleting the last definitions leaves none", Stored(aliasA), "<Orlan><AliasSet Type='DeleteAll'/></Orlan>",
            "" },
        { "stored definitions are read as operations too, and leniently",
            Head
                + "<AliasSet Name='AliasSet1' Type='Delete' />\r\n<AliasSet Name='A' Type='Odd'>\r\n"
                  "<Alias Row='x' /><Other Name='o'/>\r\n</AliasSet>\r\n"
                + Tail,
            "<Orlan><Kaldra Name='K' StartRow='1' EndRow='2'/></Orlan>",
            Stored("<AliasSet Name='A'>\r\n<Alias Row='x' />\r\n</AliasSet>\r\n<Kaldra Name='K' StartRow='1' "
                   "EndRow='2' />\r\n") },
    };
    for (const GoodCase& c : cases) {
        // Starting from "untouched" shows whether Merge wrote the output.
        std::string merged = "untouched";
        // A FileResult tests true on success and carries the error text otherwise.
        FileResult result = CBindingImport::Merge(c.current, c.import, merged);
        ASSERT_TRUE(result) << c.what << ": " << result.error;
        EXPECT_EQ(merged, c.merged) << c.what;
    }
}

TEST(BindingImport, AnImportWithoutDefinitionsKeepsTheReportsTextByteForByte)
{
    // The words after the root survive, which shows the current text is handed back as it is, not
    // rewritten.
    const std::string current = "<Orlan><AliasSet Name='A'/></Orlan>  written by hand";
    std::string merged;
    ASSERT_TRUE(CBindingImport::Merge(current, "<Orlan><CellData/><OrlanMenu/></Orlan>", merged));
    EXPECT_EQ(merged, current);
    // Even current text that is not XML passes through when the import has no definitions.
    ASSERT_TRUE(CBindingImport::Merge("not xml at all", "<Orlan/>", merged));
    EXPECT_EQ(merged, "not xml at all");
}

// Refused cases: an unknown Type, an Add without Name, a child that belongs to another kind, an
// Alias without Name or with a bad Row or Col, an EndRow over 1000000, unreadable XML, a wrong
// root, and current text that cannot be read when the import does have definitions.
TEST(BindingImport, RefusesBadDefinitionsSayingWhy)
{
    const struct {
        const char* current;
        const char* import;
        const char* why;
    } cases[] = {
        { "", "<Orlan><AliasSet Name='A' Type='Replace'/></Orlan>", "Replace" },
        { "", "<Orlan><Kaldra Type='Add' StartRow='1'/></Orlan>", "no Name" },
        { "", "<Orlan><AliasSet Name='A'><Field Name='f'/></AliasSet></Orlan>", "<Field>" },
        { "", "<Orlan><Kaldra Name='K'><Alias Name='f'/></Kaldra></Orlan>", "<Alias>" },
        { "", "<Orlan><XForms Name='F'><Field Name='f'/></XForms></Orlan>", "<Field>" },
        { "", "<Orlan><AliasSet Name='A'><Alias Row='1' Col='1'/></AliasSet></Orlan>", "without Name" },
        { "", "<Orlan><AliasSet Name='A'><Alias Name='a' Row='x' Col='1'/></AliasSet></Orlan>", "Row='x'" },
        { "", "<Orlan><AliasSet Name='A'><Alias Name='a' Row='1' Col='0'/></AliasSet></Orlan>", "Col='0'" },
        { "", "<Orlan><Kaldra Name='K' StartRow='1' EndRow='1000001'/></Orlan>", "EndRow" },
        { "", "<Orlan><AliasSet Name='A'>", "cannot be read" },
        { "", "<Bindings><AliasSet Name='A'/></Bindings>", "root" },
        { "<Orlan><AliasSet", "<Orlan><AliasSet Name='A'/></Orlan>", "report's own binding definitions" },
    };
    for (const auto& c : cases) {
        std::string merged = "untouched";
        FileResult result = CBindingImport::Merge(c.current, c.import, merged);
        EXPECT_FALSE(result) << c.import;
        EXPECT_NE(result.error.find(c.why), std::string::npos) << c.import << " -> " << result.error;
        // A refused merge must leave the output string as it was.
        EXPECT_EQ(merged, "untouched") << c.import;
    }
}

} // namespace
} // namespace tessel

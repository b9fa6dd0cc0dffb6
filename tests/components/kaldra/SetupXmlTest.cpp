/*
 * Tests how setup XML text is read into a CSetCollection and written back out by three writers,
 * one for alias sets, one for Kaldra sets and one for XForms sets. The read cases compare
 * Describe's text model of the collection with expected strings. The write tests build a
 * collection by reading markup, or by FindOrAdd directly, and compare the whole output, whose
 * declaration, Orlan wrapper and CRLF line ends are fixed. Round-trip tests feed each writer's
 * output back into ReadSetupXml to show that escaped names and values return unchanged, and the
 * default-input tests read each editor's default text.
 */
#include "components/kaldra/SetupXml.h"
#include "common/markup/XmlDocument.h"
#include "tests/components/kaldra/ModelText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using namespace kaldra;
using kaldratest::Describe;

// Reads into a fresh collection and returns its text model, so each case compares a single string;
// text that yields no sets describes as the empty string.
std::string Read(const std::string& text)
{
    CSetCollection collection;
    ReadSetupXml(text, collection);
    return Describe(collection);
}

// One read case: name becomes the generated test's suffix, input is the XML text and model is the
// expected Describe output.
struct ReadCase {
    const char* name;
    const char* input;
    const char* model;
};

class ReadSetupXmlTest : public testing::TestWithParam<ReadCase> { };

TEST_P(ReadSetupXmlTest, BuildsTheModel)
{
    EXPECT_EQ(Read(GetParam().input), GetParam().model);
}

// The model joins sets with " | " and shows each as name[attributes]{items}, with space-separated
// items shown as name(attributes). Orlan and Tessel roots are read. An Orlan nested in another
// root gives only the set after it among its siblings, so Before and Inside are lost. Other roots,
// malformed text and empty text give nothing. Items with no name or the wrong kind for their set
// are dropped. Case-only name clashes merge, keeping the later spelling and collecting attributes.
// Empty attributes are dropped, entities are decoded, and form items get ItemType from their tag.
INSTANTIATE_TEST_SUITE_P(Inputs, ReadSetupXmlTest,
    testing::Values(
        ReadCase { "OrlanRoot", "<Orlan><AliasSet Name='A'><Alias Name='x' Row='1' Col='1'/></AliasSet></Orlan>",
            "A[Name=A]{x(Name=x,Row=1,Col=1)}" },
        ReadCase { "TesselRoot", "<Tessel><AliasSet Name='A'><Alias Name='x' Row='1' Col='1'/></AliasSet></Tessel>",
            "A[Name=A]{x(Name=x,Row=1,Col=1)}" },
        ReadCase { "OrlanChildReadsItsFollowingSiblings",
            "<Report><AliasSet Name='Before'/><Orlan><AliasSet Name='Inside'/></Orlan><AliasSet "
            "Name='After'/></Report>",
            "After[Name=After]{}" },
        ReadCase { "OtherRootGivesNothing", "<Report><AliasSet Name='A'/></Report>", "" },
        ReadCase { "NotWellFormedGivesNothing", "<Orlan><AliasSet Name='A'></Orlan>", "" },
        ReadCase { "EmptyGivesNothing", "", "" },
        ReadCase { "AllKindsGoIntoOneCollection",
            "<Orlan><AliasSet Name='A'/><Kaldra Name='D' RowDataType='Nomal'><Field Name='f' Col='3'/></Kaldra>"
            "<xForms Name='F' Method='post'><Alias Name='t' ServerName='T'/><Kaldra Name='D'/></xForms></Orlan>",
            "A[Name=A]{} | D[Name=D,RowDataType=Nomal]{f(Name=f,Col=3)} | "
            "F[Name=F,Method=post]{t(ItemType=Alias,Name=t,ServerName=T) D(ItemType=Kaldra,Name=D)}" },
        ReadCase { "FormAndXFormTagsAreForms", "<Orlan><Form Name='a'/><XFORM Name='b'/></Orlan>",
            "a[Name=a]{} | b[Name=b]{}" },
        ReadCase { "ItemsNeedANameAndTheirSetsKind",
            "<Orlan><AliasSet Name='A'><Alias Row='1'/><Alias Name=''/><Field Name='f'/><Alias Name='ok'/></AliasSet>"
            "</Orlan>",
            "A[Name=A]{ok(Name=ok)}" },
        ReadCase { "SameNameInOtherCaseMerges",
            "<Orlan><AliasSet Name='A'><Alias Name='x' Row='1'/><Alias Name='X' Col='2'/></AliasSet>"
            "<aliasset name='a' Type='Set'/></Orlan>",
            "a[Name=a,Type=Set]{X(Name=X,Row=1,Col=2)}" },
        ReadCase { "EmptyAttributesAreNotStored",
            "<Orlan><AliasSet Name='A'><Alias Name='x' Row='' Col=''/></AliasSet></Orlan>", "A[Name=A]{x(Name=x)}" },
        ReadCase { "EntitiesAreDecoded",
            "<Orlan><AliasSet Name='A&amp;B'><Alias Name='it&apos;s' Demo='&lt;&quot;&gt;'/>"
            "</AliasSet></Orlan>",
            "A&B[Name=A&B]{it's(Name=it's,Demo=<\">)}" }),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Same read as Read but keeps the collection itself, so the write tests start from exactly what a
// read builds.
CSetCollection Collection(const std::string& text)
{
    CSetCollection collection;
    ReadSetupXml(text, collection);
    return collection;
}

// Every writer's output begins with this declaration and the Orlan opening line, each ended by
// CRLF.
const char* const Head = "<?xml version='1.0' encoding='gb2312'?>\r\n<Orlan>\r\n";

TEST(WriteSetupXmlTest, AliasSetsWithOptionalAttributesOnlyWhenPresent)
{
    const auto collection = Collection("<Orlan><AliasSet Name='Main'>"
                                       "<Alias Name='Total' Row='3' Col='2' BindTable='Table1' BindField='Name'/>"
                                       "<Alias Name='Note' Demo='remark' Extra='kept out'/></AliasSet>"
                                       "<AliasSet Name='Empty'/></Orlan>");
    // The alias writer starts with an AliasSet1 Type='Delete' line and writes each set with
    // Type='Set', including a set with no items. Row and Col are always written, empty when
    // missing. Demo, BindTable and BindField appear only when present, and unknown attributes such
    // as Extra are left out.
    EXPECT_EQ(WriteAliasXml(collection),
        std::string(Head)
            + "<AliasSet Name='AliasSet1' Type='Delete' />\r\n"
              "<AliasSet Name='Main' Type='Set'>\r\n"
              "<Alias Name='Total' Row='3' Col='2' BindTable='Table1' BindField='Name' />\r\n"
              "<Alias Name='Note' Row='' Col='' Demo='remark' />\r\n"
              "</AliasSet>\r\n"
              "<AliasSet Name='Empty' Type='Set'>\r\n"
              "</AliasSet>\r\n"
              "</Orlan>\r\n");
}

TEST(WriteSetupXmlTest, DatasetsWithStyleAndWithoutEmptySets)
{
    const auto collection = Collection("<Orlan><Kaldra Name='Kaldra1' RowDataType='Nomal' StartRow='2' EndRow='9' "
                                       "FixedRows='yes' Single-Select='yes' Single-Select-Color='#C0C0C0'>"
                                       "<Field Name='f1' Col='3' Demo='d'/></Kaldra>"
                                       "<Kaldra Name='NoFields'/></Orlan>");
    // The Kaldra writer starts with a DeleteAll line and skips sets without fields, such as
    // NoFields. It folds FixedRows, Single-Select and Single-Select-Color into a double-quoted
    // Style as key:value; pairs. Fields always carry Row, empty here, and Col.
    EXPECT_EQ(WriteKaldraXml(collection),
        std::string(Head)
            + "<Kaldra Type='DeleteAll' />\r\n"
              "<Kaldra Name='Kaldra1' Type='Add' RowDataType='Nomal' StartRow='2' EndRow='9' "
              "Style=\"FixedRows:yes;Single-Select:yes;Single-Select-Color:#C0C0C0;\">\r\n"
              "<Field Name='f1' Row='' Col='3' Demo='d' />\r\n"
              "</Kaldra>\r\n"
              "</Orlan>\r\n");
}

TEST(WriteSetupXmlTest, PostFormsWithServerNamesOnlyForAliases)
{
    const auto collection = Collection("<Orlan><XForms Name='F' Action='save.asp' Method='post' Content='form/xml'>"
                                       "<Alias Name='Total' ServerName='TOTAL_SUM'/><AliasSet Name='Order'/>"
                                       "<Alias Name='Blank'/><Kaldra Name='Rows' ItemType='Field'/></XForms>"
                                       "<XForms Name='Empty'/></Orlan>");
    // The form writer keeps empty sets and always writes Action, Method and Content. Each item is
    // written under its ItemType, which comes from the tag it was read under or from an ItemType
    // attribute, as with Rows becoming Field. Only Alias items get ServerName, empty when absent,
    // and each item line ends with two spaces before />.
    EXPECT_EQ(WriteXFormXml(collection),
        std::string(Head)
            + "<XForms Type='DeleteAll' />\r\n"
              "<XForms Name='F' Type='Add' Action='save.asp' Method='post' Content='form/xml'>\r\n"
              "<Alias Name='Total' ServerName='TOTAL_SUM'  />\r\n"
              "<AliasSet Name='Order'  />\r\n"
              "<Alias Name='Blank' ServerName=''  />\r\n"
              "<Field Name='Rows'  />\r\n"
              "</XForms>\r\n"
              "<XForms Name='Empty' Type='Add' Action='' Method='' Content=''>\r\n"
              "</XForms>\r\n"
              "</Orlan>\r\n");
}

// A stored item type is written as the element's name whenever it can be
// one; any other is written as an alias and named in a comment line.
TEST(WriteSetupXmlTest, PostFormItemsKeepTheirStoredTypeWhereItIsAnElementName)
{
    // Built directly rather than read, so ItemType can hold values that no element tag could
    // carry.
    CSetCollection collection;
    CNamedSet& set = collection.FindOrAdd("F");
    // The types of a and b can be element names; b's is non-ASCII. c's type holds a space, d's
    // starts with a digit and e's is empty. The name "e--x" shows as "e- -x" in the comment line,
    // since a double hyphen cannot appear inside an XML comment.
    const std::pair<const char*, const char*> items[]
        = { { "a", "Picture" }, { "b", "合计" }, { "c", "Bad Type" }, { "d", "9lives" }, { "e--x", "" } };
    for (const auto& [name, type] : items)
        set.FindOrAdd(name).Attributes().Put("ItemType", type);
    const std::string text = WriteXFormXml(collection);
    // The line naming items written as Alias sits between the declaration and the Orlan root.
    EXPECT_EQ(text,
        std::string("<?xml version='1.0' encoding='gb2312'?>\r\n")
            + "<!-- Written as Alias, their types being no element names: c (Bad Type), d (9lives), e- -x () -->\r\n"
              "<Orlan>\r\n<XForms Type='DeleteAll' />\r\n"
              "<XForms Name='F' Type='Add' Action='' Method='' Content=''>\r\n"
              "<Picture Name='a'  />\r\n<合计 Name='b'  />\r\n<Alias Name='c' ServerName=''  />\r\n"
              "<Alias Name='d' ServerName=''  />\r\n<Alias Name='e--x' ServerName=''  />\r\n"
              "</XForms>\r\n</Orlan>\r\n");
    // Loading the output into an XML document shows that the non-ASCII tag and the comment line
    // still form well-formed XML.
    CXmlDocument document;
    EXPECT_TRUE(document.Load(text.c_str())) << document.GetError();
}

// Values holding the characters that end or break an attribute come back
// from the next read as they were.
TEST(WriteSetupXmlTest, EscapedValuesSurviveTheNextRead)
{
    // The set name and the values hold apostrophes, double quotes, ampersands and angle brackets,
    // which must be escaped inside single-quoted or double-quoted attributes.
    CSetCollection collection;
    CNamedSet& set = collection.FindOrAdd("O'Brien & <Co>");
    set.Attributes().Put("Single-Select-Color", "\"#FF0000\"");
    set.Attributes().Put("Action", "a.asp?x=1&y='2'");
    CSetItem& item = set.FindOrAdd("it's");
    item.Attributes().Put("Row", "1");
    item.Attributes().Put("Demo", "5 < 6 & \"quoted\" > 'single'");
    item.Attributes().Put("ServerName", "S'");
    item.Attributes().Put("ItemType", "Alias");
    // Every writer escapes the set name the same way, and each output reads back with both the set
    // name and the item name intact.
    for (auto writer : { &WriteAliasXml, &WriteKaldraXml, &WriteXFormXml }) {
        const std::string text = writer(collection);
        EXPECT_NE(text.find("Name='O&apos;Brien &amp; &lt;Co&gt;'"), std::string::npos) << text;
        CSetCollection back;
        ReadSetupXml(text, back);
        const CNamedSet* read = back.Find("O'Brien & <Co>");
        ASSERT_NE(read, nullptr) << text;
        const CSetItem* readItem = read->Find("it's");
        ASSERT_NE(readItem, nullptr) << text;
        EXPECT_EQ(readItem->GetName(), "it's");
    }
    CSetCollection back;
    ReadSetupXml(WriteAliasXml(collection), back);
    // Demo is checked through the alias writer, which writes it, and returns with all its special
    // characters.
    EXPECT_EQ(back.Find("O'Brien & <Co>")->Find("it's")->Attributes().Get("Demo"), "5 < 6 & \"quoted\" > 'single'");
    const std::string dataset = WriteKaldraXml(collection);
    // The colour goes inside the double-quoted Style value, so its own double quotes come out as
    // &quot;.
    EXPECT_NE(dataset.find("Single-Select-Color:&quot;#FF0000&quot;;\">"), std::string::npos) << dataset;
    // Clear empties the reused collection, so the form writer's read is judged on its own.
    back.Clear();
    ReadSetupXml(WriteXFormXml(collection), back);
    // Action and ServerName are written only by the form writer, so they are checked after reading
    // its output.
    EXPECT_EQ(back.Find("O'Brien & <Co>")->Attributes().Get("Action"), "a.asp?x=1&y='2'");
    EXPECT_EQ(back.Find("O'Brien & <Co>")->Find("it's")->Attributes().Get("ServerName"), "S'");
}

TEST(DefaultInputTest, EachEditorsDefaultReadsAsItsOneSet)
{
    // Arguments 3 and 2 become the single alias Alias0's Row and Col.
    EXPECT_EQ(Read(DefaultAliasInput(3, 2)), "AliasSet1[Name=AliasSet1]{Alias0(Name=Alias0,Row=3,Col=2)}");
    // With arguments 2, 3, 9, 5 the set gets StartRow 2 and EndRow 9, plus one field per column
    // from 3 through 5: Field1 to Field3 at Col 3, 4 and 5.
    EXPECT_EQ(Read(DefaultKaldraInput(2, 3, 9, 5)),
        "Kaldra1[Name=Kaldra1,RowDataType=Nomal,StartRow=2,EndRow=9]"
        "{Field1(Name=Field1,Col=3) Field2(Name=Field2,Col=4) Field3(Name=Field3,Col=5)}");
    // When the fourth argument is below the second, no field is made, but the set and its rows
    // remain.
    EXPECT_EQ(Read(DefaultKaldraInput(2, 5, 9, 3)), "Kaldra1[Name=Kaldra1,RowDataType=Nomal,StartRow=2,EndRow=9]{}");
    EXPECT_EQ(Read(DefaultXFormInput()), "xForm1[Name=xForm1,method=post,content=form/xml]{}");
    // The form default is Head plus one empty lower-case xForms element; its lower-case method and
    // content attributes read back under those names.
    EXPECT_EQ(DefaultXFormInput(),
        std::string(Head) + "<xForms Name='xForm1' method='post' content='form/xml'>\r\n</xForms>\r\n</Orlan>\r\n");
}

} // namespace

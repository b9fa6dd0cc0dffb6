/*
 * Exercises the two static functions of CBindingSetup through table-driven parameterised suites.
 * Definitions takes a report's stored bindings and returns only the elements of one BindingKind,
 * wrapped in Head and Tail. It returns an empty string when there are no such elements or the
 * input cannot be parsed. Apply merges an editor's answer back: it drops every old element of that
 * kind, keeps the other elements in their order and appends the answer's elements of the kind. On
 * failure Apply returns false, fills the error and leaves the result equal to the old definitions.
 */
#include "outside/tessel/setup/BindingSetup.h"

#include <gtest/gtest.h>

namespace {

using tessel::BindingKind;
using tessel::CBindingSetup;

// Every non-empty result starts with this declaration and the Orlan root, with each top-level
// element on its own line ending in CRLF, and Tail closes it. Expected strings are therefore built
// as Head, then elements, then Tail.
const std::string Head = "<?xml version='1.0' encoding='gb2312'?>\r\n<Orlan>\r\n";
const std::string Tail = "</Orlan>\r\n";

// A report with one definition of each kind.
const std::string Stored = Head
    + "<AliasSet Name='A'>\r\n<Alias Name='x' Row='1' Col='1' />\r\n</AliasSet>\r\n"
      "<Kaldra Name='D' StartRow='2' EndRow='9'>\r\n<Field Name='f' Col='1' />\r\n</Kaldra>\r\n"
      "<XForms Name='F' Method='post'>\r\n</XForms>\r\n"
    + Tail;

// One row of the Definitions table. Its expected field is the exact string returned, and it is
// empty where no element of the kind exists or the bindings cannot be parsed.
struct DefinitionsCase {
    const char* name;
    std::string bindings;
    BindingKind kind;
    std::string expected;
};

class Definitions : public testing::TestWithParam<DefinitionsCase> { };

// The cases show that tags match without regard to case: form, XFORM and XForms all count as post
// forms. They also show that the root of stored bindings need not be Orlan, since a Tessel root is
// read.
TEST_P(Definitions, GivesTheSetupOnlyItsKind)
{
    EXPECT_EQ(CBindingSetup::Definitions(GetParam().bindings, GetParam().kind), GetParam().expected);
}

// The lambda turns each case's name into the generated test's suffix, so names must be unique
// within the suite and made only of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Definitions,
    testing::Values(DefinitionsCase { "AliasSets", Stored, BindingKind::AliasSets,
                        Head + "<AliasSet Name='A'>\r\n<Alias Name='x' Row='1' Col='1' />\r\n</AliasSet>\r\n" + Tail },
        DefinitionsCase { "Datasets", Stored, BindingKind::Datasets,
            Head + "<Kaldra Name='D' StartRow='2' EndRow='9'>\r\n<Field Name='f' Col='1' />\r\n</Kaldra>\r\n" + Tail },
        DefinitionsCase { "PostFormsAnyTagAnyCase",
            "<Tessel><form Name='a'/><XFORM Name='b'/><AliasSet Name='c'/></Tessel>", BindingKind::PostForms,
            Head + "<form Name='a'/>\r\n<XFORM Name='b'/>\r\n" + Tail },
        // The setup then starts from the grid's selection.
        DefinitionsCase { "NoneOfTheKind", Head + "<AliasSet Name='A'/>" + Tail, BindingKind::Datasets, "" },
        DefinitionsCase { "NoDefinitions", "", BindingKind::AliasSets, "" },
        // A report saved with the options packed hands them over unpacked.
        DefinitionsCase { "PackedOptionsOfAnOlderReport",
            Head + "<Kaldra Name='D' Style=\"FixedRows:yes;Single-Select:no;\" EndRow='9'/>" + Tail,
            BindingKind::Datasets,
            Head + "<Kaldra Name='D' EndRow='9' FixedRows='yes' Single-Select='no' />\r\n" + Tail },
        DefinitionsCase { "Unreadable", "<Orlan><AliasSet Name='A'>", BindingKind::AliasSets, "" }),
    [](const auto& info) { return std::string(info.param.name); });

// One row of the Apply table. The answer is what a setup editor hands back, and ok is the value
// Apply must return.
struct ApplyCase {
    const char* name;
    std::string bindings;
    BindingKind kind;
    std::string answer;
    bool ok;
    std::string expected; // the definitions afterwards (the old ones when !ok)
};

class Apply : public testing::TestWithParam<ApplyCase> { };

TEST_P(Apply, TheAnswerReplacesItsKindAndKeepsTheOthers)
{
    // The result is seeded with a value that no case expects, so every case proves that Apply
    // writes the result on failure as well as on success.
    std::string result = "untouched";
    std::string error;
    // The error text is streamed on a mismatch so the output shows why Apply failed.
    EXPECT_EQ(
        CBindingSetup::Apply(GetParam().bindings, GetParam().kind, GetParam().answer, result, error), GetParam().ok)
        << error;
    EXPECT_EQ(result, GetParam().expected);
    // The error is filled exactly when Apply returns false, and success leaves it empty.
    EXPECT_EQ(error.empty(), GetParam().ok) << error;
}

// In AliasAnswer, the Type='Delete' marker is dropped, the Kaldra and XForms elements of Stored
// keep their order, and set B is appended after them. LastDefinitionRemoved shows that an empty
// remainder yields "" rather than an empty Orlan. UnknownElementsKept shows that an answer with no
// element of the kind still clears that kind. Unpacked Style options go to the end of the element,
// and a packed value wins over an attribute of the same name. Elements left alone keep their text
// as written, for example with no space before "/>".
INSTANTIATE_TEST_SUITE_P(Cases, Apply,
    testing::Values(
        // What the alias editor answers: a marker, then every set it kept.
        ApplyCase { "AliasAnswer", Stored, BindingKind::AliasSets,
            Head
                + "<AliasSet Name='AliasSet1' Type='Delete' />\r\n<AliasSet Name='B' Type='Set'>\r\n"
                  "<Alias Name='y' Row='2' Col='3' />\r\n</AliasSet>\r\n"
                + Tail,
            true,
            Head
                + "<Kaldra Name='D' StartRow='2' EndRow='9'>\r\n<Field Name='f' Col='1' />\r\n</Kaldra>\r\n"
                  "<XForms Name='F' Method='post'>\r\n</XForms>\r\n"
                  "<AliasSet Name='B' Type='Set'>\r\n<Alias Name='y' Row='2' Col='3' />\r\n</AliasSet>\r\n"
                + Tail },
        // Every dataset deleted in the editor: only the marker comes back.
        ApplyCase { "AllDatasetsRemoved", Stored, BindingKind::Datasets,
            Head + "<Kaldra Type='DeleteAll' />\r\n" + Tail, true,
            Head
                + "<AliasSet Name='A'>\r\n<Alias Name='x' Row='1' Col='1' />\r\n</AliasSet>\r\n"
                  "<XForms Name='F' Method='post'>\r\n</XForms>\r\n"
                + Tail },
        // The dataset setup packs the display options into Style; each is
        // kept as its own attribute, the other attributes and the fields as
        // they came.
        ApplyCase { "DatasetOptionsUnpacked", "", BindingKind::Datasets,
            Head
                + "<Kaldra Type='DeleteAll' />\r\n<Kaldra Name='K' Type='Add' RowDataType='Nomal' StartRow='2' "
                  "EndRow='9' Style=\"FixedRows:yes;Single-Select:yes;Single-Select-Color:#C0C0C0;\">\r\n"
                  "<Field Name='F' Row='' Col='2' />\r\n</Kaldra>\r\n"
                + Tail,
            true,
            Head
                + "<Kaldra Name='K' Type='Add' RowDataType='Nomal' StartRow='2' EndRow='9' FixedRows='yes' "
                  "Single-Select='yes' Single-Select-Color='#C0C0C0'>\r\n"
                  "<Field Name='F' Row='' Col='2' />\r\n</Kaldra>\r\n"
                + Tail },
        ApplyCase { "PackedOptionReplacesItsAttribute", "", BindingKind::Datasets,
            "<Orlan><Kaldra Name='K' FixedRows='no' Style=\"FixedRows:yes;\"/></Orlan>", true,
            Head + "<Kaldra Name='K' FixedRows='yes' />\r\n" + Tail },
        // Anything but name:value pairs stays as the setup wrote it.
        ApplyCase { "StyleOfAnotherShapeKept", "", BindingKind::Datasets,
            "<Orlan><Kaldra Name='K' Style='bold'/></Orlan>", true,
            Head + "<Kaldra Name='K' Style='bold'/>\r\n" + Tail },
        ApplyCase { "LastDefinitionRemoved", Head + "<XForms Name='F'/>" + Tail, BindingKind::PostForms,
            Head + "<XForms Type='DeleteAll' />\r\n" + Tail, true, "" },
        ApplyCase { "FirstDefinitions", "", BindingKind::PostForms,
            "<Orlan><XForms Type='DeleteAll' /><XForms Name='xForm1' Type='Add'><Alias Name='a' /></XForms></Orlan>",
            true, Head + "<XForms Name='xForm1' Type='Add'><Alias Name='a' /></XForms>\r\n" + Tail },
        // Elements of other kinds in an answer are not the setup's to change.
        ApplyCase { "OtherKindsInTheAnswerIgnored", Head + "<Kaldra Name='D'/>" + Tail, BindingKind::AliasSets,
            "<Orlan><AliasSet Name='A'/><Kaldra Name='Other'/></Orlan>", true,
            Head + "<Kaldra Name='D'/>\r\n<AliasSet Name='A'/>\r\n" + Tail },
        ApplyCase { "UnknownElementsKept", "<Orlan><Note Text='kept'/><AliasSet Name='A'/></Orlan>",
            BindingKind::AliasSets, "<Orlan/>", true, Head + "<Note Text='kept'/>\r\n" + Tail },
        ApplyCase { "EmptyAnswerIsACancel", Stored, BindingKind::AliasSets, " \r\n", true, Stored },
        ApplyCase { "MalformedAnswer", Stored, BindingKind::AliasSets,
            "<Orlan><AliasSet Name='A' Type='Set'><Alias Name='x'></AliasSet></Orlan>", false, Stored },
        ApplyCase { "WrongRoot", Stored, BindingKind::AliasSets, "<Menu><AliasSet Name='A'/></Menu>", false, Stored },
        ApplyCase { "UnreadableDefinitionsAreNotOverwritten", "<Orlan><AliasSet", BindingKind::AliasSets,
            "<Orlan><AliasSet Name='A'/></Orlan>", false, "<Orlan><AliasSet" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

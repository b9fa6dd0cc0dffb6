/*
 * Runs the post form editor through the fixture and checks what it writes. The tests cover a new
 * form's defaults, a method other than post kept until a kind is picked, item types chosen from a
 * drop list, and receiving names carried through a second run that reads the first one's output.
 * Cancel must hand back the input exactly.
 */
#include "components/kaldra/PostFormDlg.h"
#include "platform/ui/ComboBox.h"
#include "tests/components/kaldra/EditorFixture.h"

#include <QListWidget>
#include <gtest/gtest.h>

#include <string>

namespace {

using kaldra::CPostFormDlg;
using namespace kaldratest;

// Every output written on OK begins with this head, with the DeleteAll entry for forms ahead of
// any form.
const std::string Head = "<?xml version='1.0' encoding='gb2312'?>\r\n<Orlan>\r\n<XForms Type='DeleteAll' />\r\n";

class PostFormDlgTest : public EditorFixture {
protected:
    EditorResult RunForm(const std::string& input, const std::function<void(CPostFormDlg&)>& onEditor)
    {
        return Run<CPostFormDlg>(input, onEditor);
    }
};

TEST_F(PostFormDlgTest, EmptyInputGivesOneXmlPostForm)
{
    const EditorResult result = RunForm("", [](CPostFormDlg& dialog) {
        // Empty input makes one form named xForm1 with posting kind 0 selected; the kind list has
        // two entries.
        EXPECT_EQ(dialog.SetsCombo().GetWindowText(), "xForm1");
        EXPECT_EQ(dialog.GetComboBox(CPostFormDlg::PostingKindId)->GetCurSel(), 0);
        EXPECT_EQ(dialog.GetComboBox(CPostFormDlg::PostingKindId)->GetCount(), 2);
        EXPECT_EQ(dialog.GetDlgItemText(CPostFormDlg::ActionId), "");
        EXPECT_EQ(dialog.List().GetRowCount(), 0);
        Press(dialog.GetDlgItem(IDOK));
    });
    // This editor sends no recorded message to the grid.
    EXPECT_EQ(grid.received.size(), 0u);
    // Kind 0 is written as Method 'post' with Content 'form/xml'.
    EXPECT_EQ(result.output,
        Head
            + "<XForms Name='xForm1' Type='Add' Action='' Method='post' "
              "Content='form/xml'>\r\n</XForms>\r\n</Orlan>\r\n");
}

TEST_F(PostFormDlgTest, OtherMethodsKeepThePostingKindUntilTheUserPicksOne)
{
    const EditorResult result
        = RunForm("<Orlan><XForms Name='F' Method='GET' Content='x'/></Orlan>", [](CPostFormDlg& dialog) {
              ui::CComboBox* kind = dialog.GetComboBox(CPostFormDlg::PostingKindId);
              // Method 'GET' matches no kind, so nothing is selected until the user picks one;
              // picking entry 1 writes 'post' with 'form/html'.
              EXPECT_EQ(kind->GetCurSel(), -1);
              // The '&' in the action is written escaped as '&amp;'.
              dialog.SetDlgItemText(CPostFormDlg::ActionId, "save.asp?a=1&b=2");
              ChooseEntry(*kind, 1);
              Press(dialog.GetDlgItem(IDOK));
          });
    EXPECT_NE(result.output.find("<XForms Name='F' Type='Add' Action='save.asp?a=1&amp;b=2' Method='post' "
                                 "Content='form/html'>"),
        std::string::npos)
        << result.output;
}

TEST_F(PostFormDlgTest, ItemsAreAddedTypedAndKeepTheirTypes)
{
    const EditorResult result
        = RunForm("<Orlan><XForms Name='F' Method='post' Content='form/xml'><AliasSet Name='Order'/>"
                  "<Alias Name='Total'/></XForms></Orlan>",
            [](CPostFormDlg& dialog) {
                kaldra::CEditList& list = dialog.List();
                ASSERT_EQ(list.GetRowCount(), 2);
                // Each row shows its item's element type in column 0, as read from the input.
                EXPECT_EQ(list.GetCellText(0, 0), "AliasSet");
                Press(dialog.GetDlgItem(CPostFormDlg::AddId));
                // A newly added item is an Alias.
                EXPECT_EQ(list.GetCellText(2, 0), "Alias");
                // Clicking the type cell opens a choice box. Its row 1 is Kaldra, and Return takes
                // it.
                ClickCell(list, 2, 0);
                QListWidget* box = list.GetChoiceBox();
                ASSERT_NE(box, nullptr);
                box->setCurrentRow(1);
                PressKey(box, Qt::Key_Return);
                EXPECT_EQ(list.GetCellText(2, 0), "Kaldra");
                TypeIntoCell(list, 2, 1, "order"); // used by the alias set item
                // Names are checked across item types with case ignored, so the name is refused
                // and the row holds no data.
                EXPECT_EQ(list.GetRowData(2), nullptr);
                TypeIntoCell(list, 2, 1, "Orders");
                // Column 2 is the receiving name, written as ServerName.
                TypeIntoCell(list, 1, 2, "TOTAL_SUM");
                Press(dialog.GetDlgItem(IDOK));
            });
    // Items are written in list order, each ending with two spaces before "/>".
    EXPECT_EQ(result.output,
        Head
            + "<XForms Name='F' Type='Add' Action='' Method='post' Content='form/xml'>\r\n"
              "<AliasSet Name='Order'  />\r\n<Alias Name='Total' ServerName='TOTAL_SUM'  />\r\n"
              "<Kaldra Name='Orders'  />\r\n</XForms>\r\n</Orlan>\r\n");
}

// The receiving name is a column of every row: what the user types there
// for a dataset or an alias set is written and shown again next time.
TEST_F(PostFormDlgTest, ReceivingNamesOfDatasetsAndAliasSetsAreKept)
{
    const EditorResult first
        = RunForm("<Orlan><XForms Name='F' Method='post' Content='form/xml'><AliasSet Name='Order'/></XForms></Orlan>",
            [](CPostFormDlg& dialog) {
                kaldra::CEditList& list = dialog.List();
                Press(dialog.GetDlgItem(CPostFormDlg::AddId));
                ClickCell(list, 1, 0);
                QListWidget* box = list.GetChoiceBox();
                ASSERT_NE(box, nullptr);
                box->setCurrentRow(1);
                PressKey(box, Qt::Key_Return);
                TypeIntoCell(list, 1, 1, "Orders");
                TypeIntoCell(list, 1, 2, "ORD");
                // A receiving name given to an existing alias set item is written too, not only
                // one given to a new item.
                TypeIntoCell(list, 0, 2, "ORDER_HEAD");
                Press(dialog.GetDlgItem(IDOK));
            });
    EXPECT_EQ(first.output,
        Head
            + "<XForms Name='F' Type='Add' Action='' Method='post' Content='form/xml'>\r\n"
              "<AliasSet Name='Order' ServerName='ORDER_HEAD'  />\r\n<Kaldra Name='Orders' ServerName='ORD'  />\r\n"
              "</XForms>\r\n</Orlan>\r\n");
    RunForm(first.output, [](CPostFormDlg& dialog) {
        // The form is chosen by its name, whatever its index in the combo.
        ChooseEntry(dialog.SetsCombo(), dialog.SetsCombo().findText(QStringLiteral("F")));
        kaldra::CEditList& list = dialog.List();
        ASSERT_EQ(list.GetRowCount(), 2);
        EXPECT_EQ(list.GetCellText(0, 2), "ORDER_HEAD");
        EXPECT_EQ(list.GetCellText(1, 0), "Kaldra");
        EXPECT_EQ(list.GetCellText(1, 2), "ORD");
        Press(dialog.GetDlgItem(IDCANCEL));
    });
}

// Even after Action is edited, Cancel returns the original input string rather than a rewritten
// one.
TEST_F(PostFormDlgTest, CancelReturnsTheInputUnchanged)
{
    const std::string input = "<Orlan><XForms Name='F'/></Orlan>";
    const EditorResult result = RunForm(input, [](CPostFormDlg& dialog) {
        dialog.SetDlgItemText(CPostFormDlg::ActionId, "x");
        Press(dialog.GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(result.result, IDCANCEL);
    EXPECT_EQ(result.output, input);
}

} // namespace

/*
 * Drives the dataset editor end to end through the fixture. Each test hands it XML, acts on the
 * shown dialog through the driver helpers, and checks both the dialog's state and the XML written
 * on OK. The fake grid answers the selection query and records every mark message, so tests can
 * also check the exact order of range marks sent as rows change. The marked row is read and set
 * through the class, not an editor, so SetUp puts it back to -1 before each test and no test sees
 * a value left by an earlier one.
 */
#include "components/kaldra/KaldraSetDlg.h"
#include "common/colour/ColorMessages.h"
#include "common/colour/ColorPicker.h"
#include "components/kaldra/GridMessages.h"
#include "platform/ui/ComboBox.h"
#include "tests/components/kaldra/EditorFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kaldra::CKaldraSetDlg;
using namespace kaldratest;

// Every output written on OK begins with this head, even when no dataset is left to follow it.
const std::string Head = "<?xml version='1.0' encoding='gb2312'?>\r\n<Orlan>\r\n<Kaldra Type='DeleteAll' />\r\n";

class KaldraSetDlgTest : public EditorFixture {
protected:
    void SetUp() override { CKaldraSetDlg::SetLastMarkedRow(-1); }
    EditorResult RunDataset(const std::string& input, const std::function<void(CKaldraSetDlg&)>& onEditor)
    {
        return Run<CKaldraSetDlg>(input, onEditor);
    }
};

TEST_F(KaldraSetDlgTest, EmptyInputBuildsADatasetOverTheSelectionAndMarksIt)
{
    // Packs top 2, left 3, bottom 9, right 5 as 0x02030905. With empty input the editor builds its
    // first dataset from this selection: rows 2 to 9 and one field for each of columns 3, 4 and 5.
    grid.selection = kaldra::PackRange(2, 3, 9, 5);
    // Answers yes to a message box the editor raises during this run.
    script.ThenAnswer(IDYES);
    const EditorResult result = RunDataset("", [](CKaldraSetDlg& dialog) {
        EXPECT_EQ(dialog.SetsCombo().GetWindowText(), "Kaldra1");
        // Type 0 is written out as RowDataType='Nomal'. The type box is disabled for this new
        // dataset.
        EXPECT_EQ(dialog.GetComboBox(CKaldraSetDlg::TypeId)->GetCurSel(), 0);
        EXPECT_FALSE(dialog.GetDlgItem(CKaldraSetDlg::TypeId)->isEnabled());
        EXPECT_EQ(dialog.GetDlgItemText(CKaldraSetDlg::StartRowId), "2");
        EXPECT_EQ(dialog.GetDlgItemText(CKaldraSetDlg::EndRowId), "9");
        kaldra::CEditList& list = dialog.List();
        // Three rows, one per selected column, named Field1 to Field3 in column order.
        ASSERT_EQ(list.GetRowCount(), 3);
        EXPECT_EQ(list.GetCellText(0, 0), "3");
        EXPECT_EQ(list.GetCellText(2, 0), "5");
        EXPECT_EQ(list.GetCellText(2, 1), "Field3");
        // This type's first column is headed "Col"; MultiRowFieldsTakeCellNames shows "Cell" for
        // the other type.
        EXPECT_EQ(list.List()->GetColumnHeader(0), "Col");
        EXPECT_TRUE(dialog.GetDlgItem(CKaldraSetDlg::FixedRowsId)->isEnabled());
        // The colour button stays disabled while Single-Select is not set.
        EXPECT_FALSE(dialog.ColourButton()->isEnabled());
        Press(dialog.GetDlgItem(IDOK));
    });
    const std::vector<GridMessage> marks = grid.Of(kaldra::UM_GRID_MARK_RANGE);
    // The two opening marks and the closing clear make at least three.
    ASSERT_GE(marks.size(), 3u);
    // Both opening marks carry the packed selection 0x02030905; their lParams differ only in the
    // low byte, 3 and then 1.
    EXPECT_EQ(marks[0], (GridMessage { kaldra::UM_GRID_MARK_RANGE, 0x02030905, 0x00FF0003 }));
    EXPECT_EQ(marks[1], (GridMessage { kaldra::UM_GRID_MARK_RANGE, 0x02030905, 0x00FF0001 }));
    // Closing clears the marks.
    EXPECT_EQ(marks.back(), (GridMessage { kaldra::UM_GRID_MARK_RANGE, 0, 3 }));
    // None of the options was set, so each Style key is written with nothing after its colon, and
    // each field's Row is written empty.
    EXPECT_EQ(result.output,
        Head
            + "<Kaldra Name='Kaldra1' Type='Add' RowDataType='Nomal' StartRow='2' EndRow='9' "
              "Style=\"FixedRows:;Single-Select:;Single-Select-Color:;\">\r\n"
              "<Field Name='Field1' Row='' Col='3' />\r\n<Field Name='Field2' Row='' Col='4' />\r\n"
              "<Field Name='Field3' Row='' Col='5' />\r\n</Kaldra>\r\n</Orlan>\r\n");
}

TEST_F(KaldraSetDlgTest, MultiRowFieldsTakeCellNames)
{
    // In MultiRow each field shows as a cell name built from its Row and Col, so Row 2 Col 1 reads
    // "A2". Typing "C4" stores Row 4 and Col 3.
    const EditorResult result
        = RunDataset("<Orlan><Kaldra Name='M' RowDataType='MultiRow' StartRow='1' EndRow='4'>"
                     "<Field Name='a' Row='2' Col='1'/><Field Name='b' Row='3' Col='2'/></Kaldra></Orlan>",
            [](CKaldraSetDlg& dialog) {
                kaldra::CEditList& list = dialog.List();
                EXPECT_EQ(dialog.GetComboBox(CKaldraSetDlg::TypeId)->GetCurSel(), 1);
                EXPECT_EQ(list.List()->GetColumnHeader(0), "Cell");
                // FixedRows is disabled for this type.
                EXPECT_FALSE(dialog.GetDlgItem(CKaldraSetDlg::FixedRowsId)->isEnabled());
                EXPECT_EQ(list.GetCellText(0, 0), "A2");
                TypeIntoCell(list, 0, 0, "C4");
                TypeIntoCell(list, 1, 0, "x"); // no cell: refused
                // After the refused "x", both the shown "B3" and the model's Row 3 remain.
                EXPECT_EQ(list.GetCellText(1, 0), "B3");
                EXPECT_EQ(dialog.Collection().Find("M")->Find("b")->Attributes().Get("Row"), "3");
                // An empty cell name clears both Row and Col. The remark typed into column 2 is
                // written as Demo.
                TypeIntoCell(list, 1, 0, "");
                TypeIntoCell(list, 1, 2, "kept remark");
                Press(dialog.GetDlgItem(IDOK));
            });
    EXPECT_NE(result.output.find("<Field Name='a' Row='4' Col='3' />"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("<Field Name='b' Row='' Col='' Demo='kept remark' />"), std::string::npos)
        << result.output;
}

TEST_F(KaldraSetDlgTest, WholeRecordSelectionStoresTheColourText)
{
    // Each toggle of Single-Select writes into the model at once. Turning it on stores "yes" and
    // the button's colour as text; turning it off stores "no" and an empty colour. The third press
    // turns it on again, so the Style holds both options and red.
    const EditorResult result = RunDataset(
        "<Orlan><Kaldra Name='D' RowDataType='Nomal' Single-Select='no'><Field Name='f' Col='2'/></Kaldra></Orlan>",
        [](CKaldraSetDlg& dialog) {
            // The colour is set first so the first toggle has a colour to store, which red makes
            // "#FF0000".
            dialog.ColourButton()->SetColor(RGB(0xFF, 0, 0));
            Press(dialog.GetDlgItem(CKaldraSetDlg::SingleSelectId));
            EXPECT_TRUE(dialog.ColourButton()->isEnabled());
            const kaldra::AttributeTable& set = dialog.Collection().Find("D")->Attributes();
            EXPECT_EQ(set.Get("Single-Select"), "yes");
            EXPECT_EQ(set.Get("Single-Select-Color"), "#FF0000");
            Press(dialog.GetDlgItem(CKaldraSetDlg::SingleSelectId));
            EXPECT_EQ(set.Get("Single-Select"), "no");
            EXPECT_EQ(set.Get("Single-Select-Color"), "");
            Press(dialog.GetDlgItem(CKaldraSetDlg::SingleSelectId));
            Press(dialog.GetDlgItem(CKaldraSetDlg::FixedRowsId));
            Press(dialog.GetDlgItem(IDOK));
        });
    EXPECT_NE(
        result.output.find("Style=\"FixedRows:yes;Single-Select:yes;Single-Select-Color:#FF0000;\""), std::string::npos)
        << result.output;
}

TEST_F(KaldraSetDlgTest, ColourChosenInThePaletteIsStored)
{
    RunDataset("<Orlan><Kaldra Name='D' Single-Select='TRUE' Single-Select-Color='#12'><Field Name='f' Col='2'/>"
               "</Kaldra></Orlan>",
        [](CKaldraSetDlg& dialog) {
            // The value 'TRUE' is read as checked.
            EXPECT_EQ(dialog.IsDlgButtonChecked(CKaldraSetDlg::SingleSelectId), 1);
            // "#12" reads as white.
            EXPECT_EQ(dialog.ColourButton()->GetColor(), RGB(0xFF, 0xFF, 0xFF));
            // UM_PICK_OK carries the picked colour in wParam and the button's id in lParam. The
            // editor stores it at once as "#0080FF", with red first.
            SendMessage(dialog.GetSafeHwnd(), colour::UM_PICK_OK, RGB(0, 0x80, 0xFF), CKaldraSetDlg::ColourId);
            EXPECT_EQ(dialog.Collection().Find("D")->Attributes().Get("Single-Select-Color"), "#0080FF");
            Press(dialog.GetDlgItem(IDCANCEL));
        });
}

TEST_F(KaldraSetDlgTest, RowChangeMovesTheColumnMark)
{
    RunDataset("<Orlan><Kaldra Name='D' RowDataType='Nomal' StartRow='300' EndRow='8'>"
               "<Field Name='a' Col='2'/><Field Name='b' Col='6'/></Kaldra></Orlan>",
        [this](CKaldraSetDlg& dialog) {
            // Clearing drops the messages sent while opening, so the eight checked below come only
            // from the two clicks.
            grid.received.clear();
            ClickCell(dialog.List(), 0, 1);
            ClickCell(dialog.List(), 1, 1);
            // The class-level marked row follows the clicked row, so it is 1 after the second
            // click.
            EXPECT_EQ(CKaldraSetDlg::LastMarkedRow(), 1);
            Press(dialog.GetDlgItem(IDCANCEL));
        });
    // Start row 300 does not fit a byte: each packed mark carries its low
    // byte (0x2C) and is preceded by the range in full.
    const auto full = [](long long top, long long left, long long bottom, long long right) {
        // The full form keeps values whole: PackPair puts the first value in the upper 32 bits and
        // the second in the lower, for example top 300 and left 0 in wParam.
        return GridMessage { kaldra::UM_GRID_MARK_RANGE_FULL, kaldra::PackPair(top, left),
            static_cast<LPARAM>(kaldra::PackPair(bottom, right)) };
    };
    const auto mark = [](WPARAM packed, DWORD colour) {
        return GridMessage { kaldra::UM_GRID_MARK_RANGE, packed, static_cast<LPARAM>(colour) };
    };
    ASSERT_GE(grid.received.size(), 8u);
    // Each click sends two full-and-packed pairs: first the previous column with low byte 2, then
    // the new column with low byte 1. Before any row was marked, the previous column is 0, so the
    // first click pairs column 0 with column 2 and the second pairs column 2 with column 6.
    EXPECT_EQ(std::vector<GridMessage>(grid.received.begin(), grid.received.begin() + 8),
        (std::vector<GridMessage> { full(300, 0, 8, 0), mark(0x2C000800, 0xFF808002u), full(300, 2, 8, 2),
            mark(0x2C020802, 0xFF808001u), full(300, 2, 8, 2), mark(0x2C020802, 0xFF808002u), full(300, 6, 8, 6),
            mark(0x2C060806, 0xFF808001u) }));
}

TEST_F(KaldraSetDlgTest, DatasetWithoutFieldsPacksItsBoundsCutToTheLowByte)
{
    RunDataset("<Orlan><Kaldra Name='D' RowDataType='Nomal' StartRow='2' EndRow='9'/></Orlan>",
        [](CKaldraSetDlg& dialog) { Press(dialog.GetDlgItem(IDCANCEL)); });
    // No fields: the smallest column stays 1000 and the largest -1.
    ASSERT_GE(grid.received.size(), 4u);
    // Packed, 1000 keeps its low byte 0xE8 and -1 becomes 0xFF, so rows 2 to 9 give 0x02E809FF.
    const GridMessage full { kaldra::UM_GRID_MARK_RANGE_FULL, kaldra::PackPair(2, 1000),
        static_cast<LPARAM>(kaldra::PackPair(9, -1)) };
    EXPECT_EQ(std::vector<GridMessage>(grid.received.begin(), grid.received.begin() + 4),
        (std::vector<GridMessage> { full, { kaldra::UM_GRID_MARK_RANGE, 0x02E809FF, 0x00FF0003 }, full,
            { kaldra::UM_GRID_MARK_RANGE, 0x02E809FF, 0x00FF0001 } }));
}

TEST_F(KaldraSetDlgTest, FieldsAndDatasetsAreAddedRenamedAndDeleted)
{
    const EditorResult result = RunDataset("<Orlan><Kaldra Name='D' RowDataType='Nomal'><Field Name='a' Col='2'/>"
                                           "</Kaldra><Kaldra Name='Gone' RowDataType='Group'><Field Name='g'/></Kaldra>"
                                           "</Orlan>",
        [](CKaldraSetDlg& dialog) {
            kaldra::CEditList& list = dialog.List();
            // Add appends an empty row 1 to dataset D.
            Press(dialog.GetDlgItem(CKaldraSetDlg::AddId));
            TypeIntoCell(list, 1, 0, "0"); // not a column
            // A refused column leaves the new cell empty.
            EXPECT_EQ(list.GetCellText(1, 0), "");
            TypeIntoCell(list, 1, 0, "7");
            // "A" matches the existing field "a" when case is ignored, so no field is made and row
            // 1 still holds no data.
            TypeIntoCell(list, 1, 1, "A"); // used, in other case
            EXPECT_EQ(list.GetRowData(1), nullptr);
            TypeIntoCell(list, 1, 1, "seven");
            // Renaming row 0 keeps its column 2 and its place, and fields are written in list
            // order.
            TypeIntoCell(list, 0, 1, "first");
            // Entry 1 is the dataset Gone. Deleting it leaves D alone, and D's list with its two
            // rows shows again.
            ChooseEntry(dialog.SetsCombo(), 1);
            Press(dialog.GetDlgItem(CKaldraSetDlg::DeleteSetId));
            EXPECT_EQ(dialog.SetsCombo().GetCount(), 1);
            EXPECT_EQ(list.GetRowCount(), 2);
            Press(dialog.GetDlgItem(IDOK));
        });
    // Gone is absent from the output, and D is written with Type='Add'.
    EXPECT_EQ(result.output,
        Head
            + "<Kaldra Name='D' Type='Add' RowDataType='Nomal' StartRow='' EndRow='' "
              "Style=\"FixedRows:;Single-Select:;Single-Select-Color:;\">\r\n"
              "<Field Name='first' Row='' Col='2' />\r\n<Field Name='seven' Row='' Col='7' />\r\n</Kaldra>\r\n"
              "</Orlan>\r\n");
}

TEST_F(KaldraSetDlgTest, DeletingTheOnlyDatasetLeavesNothing)
{
    const EditorResult result
        = RunDataset("<Orlan><Kaldra Name='D' StartRow='2'><Field Name='a' Col='2'/></Kaldra></Orlan>",
            [this](CKaldraSetDlg& dialog) {
                // Deleting the last dataset leaves the collection with no current set.
                Press(dialog.GetDlgItem(CKaldraSetDlg::DeleteSetId));
                EXPECT_EQ(dialog.SetsCombo().GetCount(), 0);
                EXPECT_EQ(dialog.List().GetRowCount(), 0);
                // Nothing is left to take a range or options, nor to be marked.
                for (WORD id : { CKaldraSetDlg::StartRowId, CKaldraSetDlg::EndRowId, CKaldraSetDlg::FixedRowsId,
                         CKaldraSetDlg::SingleSelectId }) {
                    EXPECT_FALSE(dialog.GetDlgItem(id)->isEnabled()) << id;
                }
                EXPECT_EQ(dialog.GetDlgItemText(CKaldraSetDlg::StartRowId), "");
                // The clearing mark that closing sends is sent as soon as the last dataset is
                // gone.
                EXPECT_EQ(grid.received.back(), (GridMessage { kaldra::UM_GRID_MARK_RANGE, 0, 3 }));
                // With no dataset left, Add makes no row.
                Press(dialog.GetDlgItem(CKaldraSetDlg::AddId));
                EXPECT_EQ(dialog.List().GetRowCount(), 0);
                Press(dialog.GetDlgItem(IDOK));
            });
    // Only the head and the closing tag remain.
    EXPECT_EQ(result.output, Head + "</Orlan>\r\n");
}

// A dataset as the editor writes it: bindings as table and field only.
TEST_F(KaldraSetDlgTest, WrittenBindingsShowAsTableAndField)
{
    RunDataset("<Orlan><Kaldra Name='K' RowDataType='Nomal' StartRow='2' EndRow='4'>"
               "<Field Name='A' Col='2' BindTable='Table1' BindField='Name' />"
               "<Field Name='B' Col='3' /></Kaldra></Orlan>",
        [](CKaldraSetDlg& dialog) {
            ASSERT_EQ(dialog.List().GetRowCount(), 2);
            // A field's binding shows as "Table1->Name", built from BindTable and BindField; a
            // field without them shows an empty cell.
            EXPECT_EQ(dialog.List().GetCellText(0, 3), "Table1->Name");
            EXPECT_EQ(dialog.List().GetCellText(1, 3), "");
            Press(dialog.GetDlgItem(IDCANCEL));
        });
}

// A field's column takes what a new field's column takes: a number from 1.
TEST_F(KaldraSetDlgTest, FieldColumnsAreNumbersFromOne)
{
    // Each pair is text typed into a column cell and what the existing field keeps. Anything that
    // is not a whole number from 1 leaves the old "2", and an empty entry clears the column.
    const std::pair<const char*, const char*> typedAndStored[]
        = { { "abc", "2" }, { "0", "2" }, { "5x", "2" }, { "12", "12" }, { "", "" } };
    // Each case opens a fresh editor, so edits made in one case never reach the next.
    for (const auto& [typed, stored] : typedAndStored) {
        RunDataset("<Orlan><Kaldra Name='D' RowDataType='Nomal'><Field Name='a' Col='2'/></Kaldra></Orlan>",
            [&](CKaldraSetDlg& dialog) {
                TypeIntoCell(dialog.List(), 0, 0, typed);
                EXPECT_EQ(dialog.List().GetCellText(0, 0), stored) << typed;
                EXPECT_EQ(dialog.Collection().Find("D")->Find("a")->Attributes().Get("Col"), stored) << typed;
                Press(dialog.GetDlgItem(CKaldraSetDlg::AddId));
                TypeIntoCell(dialog.List(), 1, 0, typed);
                // For a new field a refused entry leaves the cell empty, because the new row has
                // no earlier column to keep.
                EXPECT_EQ(dialog.List().GetCellText(1, 0), std::string(stored) == "2" ? "" : stored) << typed;
                Press(dialog.GetDlgItem(IDCANCEL));
            });
    }
}

} // namespace

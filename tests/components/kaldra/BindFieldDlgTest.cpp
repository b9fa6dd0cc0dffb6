/*
 * Tests the field-binding dialog by running it modally and driving it from inside. Bind queues a
 * single ModalScript step, opens the dialog for an alias, hands the live dialog to the test's
 * callback and then collects the result code, the result text and the chosen field's BindTable and
 * BindField attributes. The tests cover an alias that is already bound, an unbound alias, and a
 * dictionary read from a database named in the profile instead of the built-in one.
 */
#include "components/kaldra/BindFieldDlg.h"
#include "components/kaldra/DataDictionary.h"
#include "platform/registry/Profile.h"
#include "platform/ui/ComboBox.h"
#include "tests/components/kaldra/EditorDriver.h"
#include "tests/components/kaldra/ModelText.h"
#include "tests/support/TempSuiteRoot.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <string>

namespace {

using kaldra::CBindFieldDlg;
using kaldra::CDataDictionary;
using namespace kaldratest;

// table and field stay empty when the dialog reports no chosen field.
struct BindResult {
    int result = 0;
    std::string text;
    std::string table;
    std::string field;
};

// The step must be queued before DoModal, because the hook hands the next modal window to the
// front step. A failed cast ends only that step, so onDialog is skipped but the dialog still runs.
BindResult Bind(const kaldra::CSetItem& alias, const std::function<void(CBindFieldDlg&)>& onDialog)
{
    ModalScript script;
    script.Then([&](ui::CModalWindow& window) {
        auto* dialog = dynamic_cast<CBindFieldDlg*>(window.Widget());
        ASSERT_NE(dialog, nullptr);
        onDialog(*dialog);
    });
    CBindFieldDlg dialog(alias);
    BindResult result;
    result.result = dialog.DoModal();
    result.text = dialog.GetResultText();
    // GetChosenField can be null, for example after a cancel.
    if (const kaldra::CSetItem* field = dialog.GetChosenField()) {
        result.table = field->Attributes().Get("BindTable");
        result.field = field->Attributes().Get("BindField");
    }
    return result;
}

class BindFieldDlgTest : public testing::Test {
protected:
    test::TempSuiteRoot root;
};

// The alias's binding preselects Table2 among the three tables and selects its Name1 row (row 1).
// Choosing entry 2 reloads the list, and row 1 then yields Query1->Age, built as table, "->",
// field.
TEST_F(BindFieldDlgTest, OpensOnTheAliasBindingAndChoosesAnotherField)
{
    kaldra::CSetItem alias("Total");
    alias.Attributes().Put("BindTable", "Table2");
    alias.Attributes().Put("BindField", "Name1");
    const BindResult result = Bind(alias, [](CBindFieldDlg& dialog) {
        EXPECT_EQ(dialog.GetWindowText(), "绑定数据源的字段[数据字典]");
        ui::CComboBox* tables = dialog.GetComboBox(CBindFieldDlg::TablesId);
        EXPECT_EQ(tables->GetCount(), 3);
        EXPECT_EQ(tables->GetWindowText(), "Table2");
        EXPECT_EQ(dialog.List().GetSelectedRow(), 1);
        EXPECT_EQ(dialog.List().GetCellText(1, 0), "Name1");
        EXPECT_EQ(dialog.List().GetCellText(1, 1), "String");
        EXPECT_EQ(dialog.List().GetCellText(1, 3), "false");
        // The list is read-only.
        DoubleClickCell(dialog.List(), 0, 2);
        // ChooseEntry also emits activated, which a bare setCurrentIndex would not, so the dialog
        // refills its field list.
        ChooseEntry(*tables, 2);
        dialog.List().SelectRow(1);
        Press(dialog.GetDlgItem(IDOK));
    });
    EXPECT_EQ(result.result, IDOK);
    EXPECT_EQ(result.text, "Query1->Age");
    EXPECT_EQ(result.table, "Query1");
    EXPECT_EQ(result.field, "Age");
}

// With no binding, the dialog starts on the first table with no row selected. OK with nothing
// selected raises one message box and leaves the dialog open. The double-click on row 2 then
// chooses Address and closes the dialog with IDOK.
TEST_F(BindFieldDlgTest, UnboundAliasStartsOnTheFirstTableAndNeedsAField)
{
    kaldra::CSetItem alias("Free");
    ModalScript* boxes = nullptr;
    (void)boxes;
    std::vector<std::string> texts;
    const BindResult result = Bind(alias, [&](CBindFieldDlg& dialog) {
        EXPECT_EQ(dialog.GetComboBox(CBindFieldDlg::TablesId)->GetWindowText(), "Table1");
        EXPECT_EQ(dialog.List().GetSelectedRow(), -1);
        // Created inside the step so that the message box raised by the OK press goes to this
        // script's answer and its text lands in box.boxTexts.
        ModalScript box;
        box.ThenAnswer(IDOK);
        Press(dialog.GetDlgItem(IDOK));
        // Copied out before box is destroyed at the end of the step.
        texts = box.boxTexts;
        EXPECT_TRUE(dialog.isVisible());
        // A double-click on a field row chooses it.
        DoubleClickCell(dialog.List(), 2, 0);
    });
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "没有选择可以绑定的字段!");
    EXPECT_EQ(result.result, IDOK);
    EXPECT_EQ(result.text, "Table1->Address");
}

// Builds an SQLite file with one table and points the profile's Database entry at it. A readable
// file gives Source::Database, with INTEGER, TEXT and REAL shown as int, String and float. A
// missing file or an empty path falls back to the three built-in sets, and so does an unknown
// Driver.
TEST_F(BindFieldDlgTest, ProfileNamedDatabaseReplacesTheBuiltInDictionary)
{
    const std::string path = (root.Path() / "shop.db").string();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kaldra-test"));
        db.setDatabaseName(QString::fromStdString(path));
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral("CREATE TABLE Orders (Id INTEGER, Customer TEXT, Amount REAL)")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("kaldra-test"));

    registry::Profile profile = registry::Profile::ForComponent("Kaldra");
    struct Case {
        const char* database;
        CDataDictionary::Source source;
    };
    for (const Case& c : { Case { path.c_str(), CDataDictionary::Source::Database },
             Case { "/no/such/file.db", CDataDictionary::Source::BuiltIn },
             Case { "", CDataDictionary::Source::BuiltIn } }) {
        profile.WriteString("Kaldra_Data", "Database", c.database);
        kaldra::CSetCollection dictionary;
        EXPECT_EQ(CDataDictionary::Read(dictionary), c.source) << c.database;
        if (c.source == CDataDictionary::Source::Database) {
            EXPECT_EQ(Describe(dictionary),
                "Orders[Name=Orders]{Id(Name=Id,Type=int) Customer(Name=Customer,Type=String) "
                "Amount(Name=Amount,Type=float)}");
        } else {
            EXPECT_EQ(dictionary.SetCount(), 3u);
        }
    }
    profile.WriteString("Kaldra_Data", "Database", path);
    profile.WriteString("Kaldra_Data", "Driver", "QNOSUCHDRIVER");
    kaldra::CSetCollection dictionary;
    EXPECT_EQ(CDataDictionary::Read(dictionary), CDataDictionary::Source::BuiltIn);

    // Restores a working driver so the dialog reads Orders, where row 1 is Customer.
    profile.WriteString("Kaldra_Data", "Driver", "QSQLITE");
    kaldra::CSetItem alias("Who");
    const BindResult result = Bind(alias, [](CBindFieldDlg& dialog) {
        EXPECT_EQ(dialog.GetComboBox(CBindFieldDlg::TablesId)->GetWindowText(), "Orders");
        dialog.List().SelectRow(1);
        Press(dialog.GetDlgItem(IDOK));
    });
    EXPECT_EQ(result.text, "Orders->Customer");
}

} // namespace

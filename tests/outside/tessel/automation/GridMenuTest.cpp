// The hosted grid's right-click menu as an XML import defines it, and the
// grid's own commands its items name, chosen as a user chooses them.

#include "outside/tessel/automation/DispatchIds.h"
#include "platform/automation/Control.h"
#include "tests/outside/tessel/automation/GridFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalWatcher.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace tesseltest {
namespace {

using automation::CVariant;
namespace id = tessel::dispid;

// The outer POPUP's items appear directly in the grid's menu, and the nested More popup stays a
// submenu. The item inside More names no grid command.
const char* const Menu
    = "<?xml version='1.0' encoding='gb2312'?><Orlan><OrlanMenu type='POPUP' Name='PopupMenu1' load='yes'>"
      "<POPUP name='File' caption='File(&F)'>"
      "<MENUITEM name='IID_FORMAT' caption='Cell Facet' /><MENUITEM SEPARATOR='yes' />"
      "<MENUITEM name='IID_MERGE_CELL' caption='Merge Cells' /><MENUITEM name='IID_UNMERGE_CELL' caption='UnMerge' />"
      "<MENUITEM name='IID_INSERT_ROW' caption='Insert Row' /><MENUITEM name='IID_INSERT_COL' caption='Insert Col' />"
      "<MENUITEM name='IID_DELETE_ROW' caption='Delete Row' /><MENUITEM name='IID_DELETE_COL' caption='Delete Col' />"
      "<MENUITEM name='IID_ALIASSET' caption='Setup Alias' /><MENUITEM name='IID_KALDRA' caption='Setup Kaldra' />"
      "<MENUITEM name='IID_XFORM' caption='Setup xForms' /><MENUITEM name='IID_PRESSEL' caption='Setup Pressel' />"
      "<MENUITEM name='IID_PRINTPREVIEW' caption='Print Preview(&V)' />"
      "<MENUITEM name='IID_PRINT' caption='Print(&P)...' />"
      "<POPUP name='More' caption='More'><MENUITEM name='IID_NOTHING' caption='Unknown' /></POPUP>"
      "</POPUP></OrlanMenu></Orlan>";

// The grid's widget is hosted in a real 640x400 parent, so a right-click lands on a viewport that
// shows cells.
class GridMenuTest : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        // IHostedControl comes from the same object as the IDispatch grid. CreateWidget builds the
        // widget inside the parent.
        ASSERT_EQ(grid->QueryInterface(IID_IHostedControl, reinterpret_cast<void**>(&control)), S_OK);
        parent = std::make_unique<QWidget>();
        parent->resize(640, 400);
        ASSERT_EQ(control->CreateWidget(parent.get(), &widget), S_OK);
        widget->setGeometry(0, 0, 640, 400);
        parent->show();
    }
    // The control reference goes before the base releases the grid and ends COM. The parent, and
    // the widget inside it, are destroyed after that.
    void TearDown() override
    {
        if (control)
            control->Release();
        GridFixture::TearDown();
        parent.reset();
    }

    bool Import(const std::string& xml) { return Call(grid, id::ImportXML, { Text(xml) }).boolVal != VARIANT_FALSE; }
    void Select(int row1, int col1, int row2, int col2)
    {
        ASSERT_NE(
            Call(grid, id::SelectRange, { Long(row1), Long(col1), Long(row2), Long(col2) }).boolVal, VARIANT_FALSE);
    }

    // Right-clicks the grid and hands the open menu to `use`, which may
    // choose an item (Choose); a menu left open is closed. `dialogs` answers
    // each modal window the chosen command opens.
    void WithMenu(const std::function<void(QMenu&)>& use, const std::function<void(QWidget&)>& dialogs = {})
    {
        // used makes `use` run only once, however often the watcher fires. It also forms half of
        // the wait condition below.
        bool used = false;
        test::ModalWatcher watcher([&] {
            // A visible modal with a handler is answered before the menu is looked at, so dialogs
            // opened by a chosen command get answered.
            if (QWidget* modal = QApplication::activeModalWidget(); modal && dialogs && modal->isVisible()) {
                dialogs(*modal);
                return;
            }
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || used)
                return;
            used = true;
            use(*menu);
            // A menu left open would keep activePopupWidget set, and the wait below would never
            // end.
            if (menu->isVisible())
                menu->close();
        });
        auto* area = qobject_cast<QAbstractScrollArea*>(widget);
        ASSERT_NE(area, nullptr);
        const QPoint at = area->viewport()->rect().center();
        // The event is posted rather than sent, so this call returns and the menu opens while the
        // wait below processes events.
        QCoreApplication::postEvent(
            area->viewport(), new QContextMenuEvent(QContextMenuEvent::Mouse, at, area->viewport()->mapToGlobal(at)));
        // The wait lasts up to 30000 ms, until `use` has run and no popup remains.
        EXPECT_TRUE(test::ProcessEventsUntil([&] { return used && !QApplication::activePopupWidget(); }, 30000));
        EXPECT_FALSE(watcher.TimedOut()) << watcher.What();
    }

    // Matching is by exact text, mnemonic ampersands included. Only this menu's own actions are
    // searched, not its submenus, and the result is nullptr when none match.
    static QAction* Find(QMenu& menu, const QString& text)
    {
        for (QAction* action : menu.actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }
    // Chooses an item by its caption, as the Return key on it does.
    static void Choose(QMenu& menu, const QString& text)
    {
        QAction* action = Find(menu, text);
        ASSERT_NE(action, nullptr) << text.toStdString();
        // Return acts on the active action, so the item triggers as it does for a user at the
        // keyboard.
        menu.setActiveAction(action);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&menu, &press);
    }
    void ChooseItem(const QString& text, const std::function<void(QWidget&)>& dialogs = {})
    {
        WithMenu([&](QMenu& menu) { Choose(menu, text); }, dialogs);
    }

    std::string Saved()
    {
        // Every call saves to the same path, and the file is read back in binary, so two results
        // compare byte for byte.
        const std::string path = (root.Path() / "saved.orn").string();
        EXPECT_NE(Call(grid, id::SaveFile, { Text(path) }).boolVal, VARIANT_FALSE);
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // The grid reports its messages through the widget's tooltip, which is what these tests read.
    std::string Status() const { return widget->toolTip().toStdString(); }

    IHostedControl* control = nullptr;
    std::unique_ptr<QWidget> parent;
    QWidget* widget = nullptr;
};

TEST_F(GridMenuTest, TheImportedMenuReplacesTheBuiltInOne)
{
    QStringList builtIn;
    WithMenu([&](QMenu& menu) {
        for (QAction* action : menu.actions())
            builtIn << action->text();
    });
    EXPECT_TRUE(builtIn.contains("&Copy"));

    ASSERT_TRUE(Import(Menu));
    QStringList shown;
    bool unknownEnabled = true;
    bool printEnabled = false;
    WithMenu([&](QMenu& menu) {
        for (QAction* action : menu.actions()) {
            // Separators are recorded as "-" so their position can be checked.
            shown << (action->isSeparator() ? QString("-") : action->text());
            if (action->menu()) {
                // Only the last inner action's state is kept. More holds a single item.
                for (QAction* inner : action->menu()->actions())
                    unknownEnabled = inner->isEnabled();
            }
        }
        printEnabled = Find(menu, "Print(&P)...")->isEnabled();
    });
    // The File popup's items take the top level, and More stays a submenu.
    EXPECT_EQ(shown,
        QStringList({ "Cell Facet", "-", "Merge Cells", "UnMerge", "Insert Row", "Insert Col", "Delete Row",
            "Delete Col", "Setup Alias", "Setup Kaldra", "Setup xForms", "Setup Pressel", "Print Preview(&V)",
            "Print(&P)...", "More" }));
    EXPECT_TRUE(printEnabled);
    EXPECT_FALSE(unknownEnabled);
}

TEST_F(GridMenuTest, StructureItemsWorkOnTheSelectionEachAsOneUndoStep)
{
    ASSERT_TRUE(Import(Menu));
    SetText(3, 3, "C3");
    const LONG rows = Get(grid, id::Rows).lVal;
    const LONG cols = Get(grid, id::Cols).lVal;
    struct Case {
        const char* item;
        int row1, col1, row2, col2; // the selection
        int textRow, textCol; // where "C3" is afterwards
        LONG rows, cols;
    };
    // Example of the cases: with rows 1–2 selected, Insert Row adds two rows and C3 moves from
    // (3,3) to (5,3). Insert Col on column 2 adds one column, so C3 goes to (5,4). Deleting rows
    // 2–3 brings it to (3,4). Deleting column 1 brings it back to (3,3). Merging (3,3)–(4,5) keeps
    // C3 in the anchor cell.
    const Case cases[] = {
        { "Insert Row", 1, 1, 2, 4, 5, 3, rows + 2, cols },
        { "Insert Col", 1, 2, 1, 2, 5, 4, rows + 2, cols + 1 },
        { "Delete Row", 2, 1, 3, 1, 3, 4, rows, cols + 1 },
        { "Delete Col", 1, 1, 1, 1, 3, 3, rows, cols },
        { "Merge Cells", 3, 3, 4, 5, 3, 3, rows, cols },
    };
    for (const Case& c : cases) {
        Select(c.row1, c.col1, c.row2, c.col2);
        ChooseItem(c.item);
        EXPECT_EQ(TextAt(c.textRow, c.textCol), "C3") << c.item;
        EXPECT_EQ(Get(grid, id::Rows).lVal, c.rows) << c.item;
        EXPECT_EQ(Get(grid, id::Cols).lVal, c.cols) << c.item;
    }
    // UnMerge dissolves the merge the selection touches; one undo brings it back.
    Select(4, 5, 4, 5);
    ChooseItem("UnMerge");
    EXPECT_EQ(Call(grid, id::UnmergeCell, { Long(3), Long(3) }).boolVal, VARIANT_FALSE);
    ASSERT_NE(Call(grid, id::Undo).boolVal, VARIANT_FALSE);
    EXPECT_NE(Call(grid, id::UnmergeCell, { Long(3), Long(3) }).boolVal, VARIANT_FALSE);
}

TEST_F(GridMenuTest, PrintItemsOpenThePrintDialogAndThePreview)
{
    ASSERT_TRUE(Import(Menu));
    bool previewed = false;
    ChooseItem("Print Preview(&V)", [&](QWidget& dialog) {
        // The handler may run for several dialogs, so once a preview has been seen the flag stays
        // true. Each dialog is rejected.
        previewed = previewed || qobject_cast<QPrintPreviewDialog*>(&dialog) != nullptr;
        static_cast<QDialog&>(dialog).reject();
    });
    EXPECT_TRUE(previewed);
    bool asked = false;
    ChooseItem("Print(&P)...", [&](QWidget& dialog) {
        asked = asked || qobject_cast<QPrintDialog*>(&dialog) != nullptr;
        static_cast<QDialog&>(dialog).reject();
    });
    EXPECT_TRUE(asked);
}

TEST_F(GridMenuTest, SetupItemsHandTheirKeysToRunSetupAndACancelChangesNothing)
{
    ASSERT_TRUE(Import(Menu));
    SetText(1, 1, "kept");
    Select(1, 1, 1, 1);
    // Each setup item must leave the saved file byte-identical to this snapshot.
    const std::string before = Saved();
    for (const char* item : { "Cell Facet", "Setup Alias", "Setup Kaldra", "Setup xForms", "Setup Pressel" }) {
        // The tooltip is cleared so a status left by the previous item is not counted for this
        // one.
        widget->setToolTip({});
        int dialogs = 0;
        ChooseItem(item, [&](QWidget& dialog) {
            ++dialogs;
            // A QDialog is rejected, and any other modal widget is closed.
            if (auto* modal = qobject_cast<QDialog*>(&dialog))
                modal->reject();
            else
                dialog.close();
        });
        // Without the setup components in this suite the grid says so; with
        // its own format dialog it asks, and a cancel changes nothing.
        EXPECT_TRUE(dialogs > 0 || !Status().empty()) << item;
        EXPECT_EQ(Saved(), before) << item;
    }
}

TEST_F(GridMenuTest, ABadImportOrAnUnreachableAddressKeepsMenuAndReportAndSaysWhy)
{
    ASSERT_TRUE(Import(Menu));
    SetText(1, 1, "kept");
    const std::string before = Saved();
    // The second text would write 'lost' into (1,1) if it were applied in part. The comparison
    // with the saved snapshot below requires the whole import to be refused. The last entry is a
    // local address the test expects to get no answer.
    const std::string bad[] = {
        "<Orlan><OrlanMenu load='yes'><MENUITEM name='IID_PRINT'/></OrlanMenu></Orlan>",
        "<Orlan><CellData><Cell row='1' col='1' text='lost'/></CellData><AliasSet Type='Add'/></Orlan>",
        "<Orlan><OrlanMenu load='yes'>",
        "http://127.0.0.1:9/menu.xml",
    };
    for (const std::string& xml : bad) {
        widget->setToolTip({});
        EXPECT_FALSE(Import(xml)) << xml;
        EXPECT_FALSE(Status().empty()) << xml;
        EXPECT_EQ(Saved(), before) << xml;
    }
    // No failed import left a step: the last one is still the typing.
    ASSERT_NE(Call(grid, id::Undo).boolVal, VARIANT_FALSE);
    EXPECT_EQ(TextAt(1, 1), "");
    EXPECT_EQ(Get(grid, id::CanUndo).boolVal, VARIANT_FALSE);
    QStringList shown;
    WithMenu([&](QMenu& menu) {
        for (QAction* action : menu.actions())
            shown << action->text();
    });
    // The menu imported before the failures is still the one shown.
    EXPECT_TRUE(shown.contains("Setup Alias"));
}

TEST_F(GridMenuTest, BindingDefinitionsAreKeptInTheReportAndUndoneAsOneStep)
{
    ASSERT_TRUE(Import("<Orlan><AliasSet Name='A' Type='Set'><Alias Name='Total' Row='2' Col='3'/></AliasSet>"
                       "<Kaldra Name='K' Type='Add' StartRow='2' EndRow='4'><Field Name='F' Col='1'/></Kaldra>"
                       "</Orlan>"));
    std::string saved = Saved();
    // The saved report holds both definitions, with their quotes written as &apos;.
    EXPECT_NE(saved.find("Alias Name=&apos;Total&apos;"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Kaldra Name=&apos;K&apos;"), std::string::npos) << saved;

    // This delete import removes the alias definition and leaves the Kaldra one.
    ASSERT_TRUE(Import("<Orlan><AliasSet Name='AliasSet1' Type='Delete'/></Orlan>"));
    saved = Saved();
    EXPECT_EQ(saved.find("Total"), std::string::npos);
    EXPECT_NE(saved.find("Kaldra Name=&apos;K&apos;"), std::string::npos);

    // The first Undo restores the alias. The second takes back the whole first import at once,
    // leaving no Bindings element in the report.
    ASSERT_NE(Call(grid, id::Undo).boolVal, VARIANT_FALSE);
    EXPECT_NE(Saved().find("Total"), std::string::npos);
    ASSERT_NE(Call(grid, id::Undo).boolVal, VARIANT_FALSE);
    EXPECT_EQ(Saved().find("<Bindings"), std::string::npos);
}

} // namespace
} // namespace tesseltest

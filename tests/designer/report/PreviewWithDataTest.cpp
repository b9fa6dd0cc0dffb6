// Preview with Data in a running designer with the real grid: a report open
// from a folder with its SQLite database and data source, filled into a new
// window through the Database menu and the table bar, the report itself left
// as it was; failures told in one message with no window; Cancel.

#include "designer/report/PreviewWithData.h"
#include "designer/report/ParameterDialog.h"
#include "designer/report/PlinthDoc.h"
#include "designer/report/PlinthView.h"
#include "designer/resources/CommandIds.h"
#include "designer/resources/ResourceIds.h"
#include "platform/ui/ChildFrame.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/DocumentTemplate.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/TestHook.h"
#include "platform/ui/Text.h"
#include "platform/ui/ToolBar.h"
#include "tests/designer/report/RealGridFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FileContent.h"
#include "tests/support/ModalWatcher.h"
#include "tests/support/MouseClick.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressDialog>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace reporttest {
namespace {

namespace fs = std::filesystem;

// A title over a band of orders and a total under it: B1 is bound to
// Info->Title, row 3 is the band of the dataset Orders, B4 sums the band.
constexpr const char* OrdersReport
    = "<?xml version='1.0' encoding='gb2312'?>\n"
      "<TesselReport version='1.0' rows='4' cols='3'>\n"
      "<Cell row='1' col='1' text='Orders of'/>\n"
      "<Cell row='2' col='1' text='Region' bold='1'/>\n"
      "<Cell row='2' col='2' text='Amount' bold='1'/>\n"
      "<Cell row='4' col='1' text='Total'/>\n"
      "<Cell row='4' col='2' formula='SUM(B3:B3)'/>\n"
      "<Bindings xml='&lt;Orlan&gt;&lt;AliasSet Name=&apos;Head&apos;&gt;&lt;Alias Name=&apos;Title&apos; "
      "Row=&apos;1&apos; Col=&apos;2&apos; BindTable=&apos;Info&apos; BindField=&apos;Title&apos;/&gt;"
      "&lt;/AliasSet&gt;&lt;Kaldra Name=&apos;Orders&apos; RowDataType=&apos;Nomal&apos; StartRow=&apos;3&apos; "
      "EndRow=&apos;3&apos;&gt;&lt;Field Name=&apos;Region&apos; Col=&apos;1&apos; BindTable=&apos;Orders&apos; "
      "BindField=&apos;Region&apos;/&gt;&lt;Field Name=&apos;Amount&apos; Col=&apos;2&apos; "
      "BindTable=&apos;Orders&apos; BindField=&apos;Amount&apos;/&gt;&lt;/Kaldra&gt;&lt;/Orlan&gt;'/>\n"
      "</TesselReport>\n";

// :region is taken from the parameter dialog, and ORDER BY Amount puts the North rows in the order
// 10, then 30.
constexpr const char* RegionQuery = "SELECT Region, Amount FROM Orders WHERE Region = :region ORDER BY Amount";

// Saves the picture as preview-NAME-LANGUAGE.png in the folder
// PLINTH_GRAB_DIR names, when it names one.
void SavePicture(const QPixmap& picture, const std::string& name)
{
    const char* folder = std::getenv("PLINTH_GRAB_DIR");
    const char* locale = std::getenv("LC_ALL");
    // Without PLINTH_GRAB_DIR nothing is saved.
    if (!folder)
        return;
    // Any LC_ALL that starts with zh gives zh, and any other value or none gives en; for example,
    // zh_CN.UTF-8 and the name filled give preview-filled-zh.png.
    const std::string language = locale && std::string(locale).starts_with("zh") ? "zh" : "en";
    picture.save(QString::fromStdString(std::string(folder) + "/preview-" + name + "-" + language + ".png"));
}

// Answers the modal windows of the command: the parameter dialog with the
// values in order, a file dialog with the name (Cancel when empty), a
// message with OK; keeps what each showed.
class Answers {
public:
    // One hook answers every modal window for as long as the object lives. The lambda writes to
    // this object's members through this, so an Answers must stay where it was built.
    Answers(std::vector<std::string> values, std::string file)
        : m_hook([this, values = std::move(values), file = std::move(file)](ui::CModalWindow& window) {
            // Message boxes are matched first, then the parameter dialog, then any window with a
            // file-name field. Any other window is logged as unexpected and cancelled.
            if (window.IsMessageBox()) {
                messages.push_back(window.Caption() + ": " + window.Text());
                window.Press(IDOK);
            } else if (dynamic_cast<CParameterDialog*>(window.Widget())) {
                parameterCaption = window.Caption();
                // Only the first field's offered value is kept, and it is read before the values
                // overwrite the fields.
                offered.push_back(window.ControlText(CParameterDialog::FirstField));
                // The values fill consecutive fields from FirstField, and any other field keeps
                // what it showed, so an empty list accepts the offered values.
                for (size_t i = 0; i < values.size(); ++i)
                    window.SetControlText(CParameterDialog::FirstField + static_cast<int>(i), values[i]);
                if (grab)
                    SavePicture(window.Widget()->grab(), "parameters");
                window.Press(IDOK);
            } else if (window.Control(FILE_DIALOG_NAME_EDIT)) {
                ++fileDialogs;
                // With no file name given, the dialog is cancelled.
                if (file.empty()) {
                    window.Press(IDCANCEL);
                    return;
                }
                window.SetControlText(FILE_DIALOG_NAME_EDIT, file);
                window.Press(IDOK);
            } else {
                unexpected.push_back(window.Caption());
                window.Press(IDCANCEL);
            }
        })
    {
    }

    bool grab = false; // a picture of the parameter dialog
    std::vector<std::string> messages;
    std::vector<std::string> offered; // the first value each parameter dialog showed
    std::vector<std::string> unexpected;
    std::string parameterCaption;
    // Counts file dialogs, cancelled ones included.
    int fileDialogs = 0;

private:
    ui::CTestHook m_hook;
};

// Each test gets a reports folder holding orders.orn, written from OrdersReport, and orders.db,
// which holds one Info title and three orders: North 30, South 20 and North 10.
class PreviewWithDataTest : public RealGridFixture {
protected:
    void SetUp() override
    {
        RealGridFixture::SetUp();
        folder = root.Path() / "reports";
        fs::create_directories(folder);
        report = (folder / "orders.orn").string();
        std::ofstream(report) << OrdersReport;
        Sql({ "CREATE TABLE Info (Title TEXT)", "INSERT INTO Info VALUES ('Spring sales')",
            "CREATE TABLE Orders (Region TEXT, Amount REAL)", "INSERT INTO Orders VALUES ('North', 30)",
            "INSERT INTO Orders VALUES ('South', 20)", "INSERT INTO Orders VALUES ('North', 10)" });
    }
    void TearDown() override
    {
        // The progress delay is restored because the cancel test sets it to zero.
        CPreviewWithData::SetProgressDelay(CPreviewWithData::DefaultProgressDelay);
        RealGridFixture::TearDown();
    }

    void Sql(const std::vector<std::string>& statements) const
    {
        {
            // The connection lives in the inner block, so no QSqlDatabase handle remains when
            // removeDatabase runs after it.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("preview-test"));
            db.setDatabaseName(QString::fromStdString((folder / "orders.db").string()));
            // An ASSERT here returns only from Sql; the tests continue without the rows.
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            db.transaction();
            for (const std::string& statement : statements)
                ASSERT_TRUE(query.exec(QString::fromStdString(statement))) << statement;
            db.commit();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("preview-test"));
    }

    // A data source file; the Orders table read through `ordersQuery` when given.
    std::string WriteSource(const fs::path& path, const std::string& database, const std::string& ordersQuery) const
    {
        // The database is written as given. The tests use a bare name when the source file sits
        // beside orders.db and a full path otherwise, and with no query the [tables] section is
        // left empty.
        std::ofstream(path) << "[source]\ndriver = QSQLITE\ndatabase = " << database << "\n[tables]\n"
                            << (ordersQuery.empty() ? "" : "Orders = " + ordersQuery + "\n");
        return path.string();
    }

    // Opens the report in its own window; its view.
    CPlinthView* OpenReport()
    {
        // Returns nullptr when the open fails or when the active view does not hold the report's
        // file.
        if (!app->OpenDocumentFile(report))
            return nullptr;
        CPlinthView* view = ActiveView();
        return view && view->GetDocument()->GetPagePath() == report ? view : nullptr;
    }

    // Counts the documents of every template, so a preview window shows up as one more.
    size_t Documents() const
    {
        size_t count = 0;
        for (ui::CDocumentTemplate* docTemplate : app->GetDocTemplates())
            count += docTemplate->GetDocuments().size();
        return count;
    }

    // Chooses the command from the Database menu as a user does.
    bool ChooseFromDatabaseMenu(std::string* text = nullptr, bool grab = false)
    {
        // Searches every top-level menu and matches the item by the command id stored in its
        // action data.
        ui::CMdiFrame* frame = app->GetMainWnd();
        for (QAction* popup : frame->menuBar()->actions()) {
            QMenu* menu = popup->menu();
            if (!menu)
                continue;
            // aboutToShow is emitted first, as a real opening would do, so the item's enabled
            // state is current when it is read.
            emit menu->aboutToShow();
            for (QAction* item : menu->actions()) {
                if (item->data().toUInt() != ID_PREVIEW_WITH_DATA)
                    continue;
                if (text)
                    *text = ui::FromQString(item->text());
                if (grab)
                    GrabWithMenu(menu, item);
                // The text is captured before this check, so it is available even for a disabled
                // item, which returns false.
                if (!item->isEnabled())
                    return false;
                item->trigger();
                return true;
            }
        }
        return false;
    }

    // The main window with the menu open over it and the item highlighted.
    void GrabWithMenu(QMenu* menu, QAction* item) const
    {
        if (!std::getenv("PLINTH_GRAB_DIR"))
            return;
        ui::CMdiFrame* frame = app->GetMainWnd();
        frame->resize(900, 600);
        test::ProcessEvents();
        QAction* title = nullptr;
        for (QAction* popup : frame->menuBar()->actions()) {
            if (popup->menu() == menu)
                title = popup;
        }
        const QRect anchor = frame->menuBar()->actionGeometry(title);
        // The menu pops up under its title in the bar, with the item highlighted.
        menu->popup(frame->menuBar()->mapToGlobal(anchor.bottomLeft()));
        menu->setActiveAction(item);
        test::ProcessEvents();
        QPixmap picture = frame->grab();
        QPainter painter(&picture);
        // The popup is a window of its own, so it is painted onto the frame's picture at its
        // mapped position.
        painter.drawPixmap(frame->mapFromGlobal(menu->mapToGlobal(QPoint(0, 0))), menu->grab());
        painter.end();
        menu->hide();
        SavePicture(picture, "command");
    }

    fs::path folder;
    std::string report;
};

// A locale and the texts it must show: the menu item and the caption of the parameter dialog.
struct LanguageCase {
    const char* locale;
    const char* menuText;
    const char* parameterCaption;
};

class PreviewLanguageTest : public PreviewWithDataTest, public testing::WithParamInterface<LanguageCase> {
protected:
    // Overriding Locale makes the fixture start the designer in the case's language.
    const char* Locale() const override { return GetParam().locale; }
};

TEST_P(PreviewLanguageTest, FillsANewWindowFromTheDatabaseMenuAndLeavesTheReportAsItWas)
{
    const LanguageCase& c = GetParam();
    const std::string source = WriteSource(folder / "orders.data", "orders.db", RegionQuery);
    CPlinthView* original = OpenReport();
    ASSERT_NE(original, nullptr);
    // An unsaved change is part of the preview, and stays unsaved.
    original->GetGrid().GetCell(2, 3).SetText("Draft");
    ASSERT_TRUE(original->GetGrid().GetModified());
    // The file's bytes and the document count are kept to show that the preview writes the file
    // and removes documents in neither case.
    const std::string file = test::ReadFile(report);
    const size_t before = Documents();

    // North fills the region parameter. A source lies beside the report, so no file dialog is
    // needed.
    Answers answers({ "North" }, "");
    answers.grab = true;
    std::string menuText;
    ASSERT_TRUE(ChooseFromDatabaseMenu(&menuText, true));
    EXPECT_EQ(menuText, c.menuText);
    EXPECT_EQ(answers.parameterCaption, c.parameterCaption);
    EXPECT_TRUE(answers.messages.empty()) << answers.messages.front();
    EXPECT_TRUE(answers.unexpected.empty());
    EXPECT_EQ(answers.fileDialogs, 0);

    ASSERT_EQ(Documents(), before + 1);
    CPlinthView* filled = ActiveView();
    ASSERT_NE(filled, nullptr);
    ASSERT_NE(filled, original);
    // The filled window is titled by the source file and has no page path, so it is not tied to
    // the report's file.
    EXPECT_EQ(filled->GetDocument()->GetTitle(), source);
    EXPECT_EQ(filled->GetDocument()->GetPagePath(), "");
    EXPECT_FALSE(filled->GetGrid().GetModified());
    // Only the North records, in the query's order; the total covers them.
    const std::vector<std::vector<std::string>> shown = { { "Orders of", "Spring sales", "" },
        { "Region", "Amount", "Draft" }, { "North", "10", "" }, { "North", "30", "" }, { "Total", "40", "" } };
    // The one-row band grows to two rows and pushes Total down to row 5, and the SUM covers both
    // rows: 10 + 30 = 40.
    for (int row = 1; row <= 5; ++row)
        for (int col = 1; col <= 3; ++col)
            EXPECT_EQ(CellText(filled, row, col), shown[row - 1][col - 1]) << row << "," << col;
    EXPECT_EQ(filled->GetGrid().GetLong(0x100), 5);
    app->GetMainWnd()->resize(900, 600);
    test::ProcessEvents();
    SavePicture(app->GetMainWnd()->grab(), "filled");

    // The report itself: its band, its file and its unsaved change as they were.
    EXPECT_EQ(original->GetDocument()->GetTitle(), report);
    EXPECT_EQ(CellText(original, 3, 1), "");
    EXPECT_EQ(CellText(original, 4, 1), "Total");
    EXPECT_EQ(CellText(original, 2, 3), "Draft");
    EXPECT_TRUE(original->GetGrid().GetModified());
    EXPECT_EQ(test::ReadFile(report), file);

    // The first dialog offered an empty value, because nothing had been given before.
    EXPECT_EQ(answers.offered, std::vector<std::string> { "" });

    // The value given is offered again and, taken as it is, fills the same.
    original->GetParentFrame()->ActivateFrame();
    ASSERT_EQ(ActiveView(), original);
    Answers again({}, "");
    ASSERT_TRUE(Command(ID_PREVIEW_WITH_DATA));
    EXPECT_EQ(again.offered, std::vector<std::string> { "North" });
    ASSERT_EQ(Documents(), before + 2);
    // North, offered and accepted unchanged, gives the same total of 40.
    EXPECT_EQ(CellText(ActiveView(), 5, 2), "40");
}

// Test names end in the first two letters of the locale, en or zh.
INSTANTIATE_TEST_SUITE_P(Languages, PreviewLanguageTest,
    testing::Values(LanguageCase { "en_US.UTF-8", "Preview with Data", "Preview with Data - Query Parameters" },
        LanguageCase { "zh_CN.UTF-8", "数据预览", "数据预览 - 查询参数" }),
    [](const testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.locale).substr(0, 2); });

TEST_F(PreviewWithDataTest, WithoutASourceBesideTheReportTheUserPicksOne)
{
    const std::string source = WriteSource(root.Path() / "elsewhere.data", (folder / "orders.db").string(), "");
    ASSERT_NE(OpenReport(), nullptr);
    const size_t before = Documents();
    {
        // Cancelled: nothing happens.
        Answers answers({}, "");
        // Cancelling the file dialog still counts as handling the command, but shows no message
        // and adds no window.
        EXPECT_TRUE(Command(ID_PREVIEW_WITH_DATA));
        EXPECT_EQ(answers.fileDialogs, 1);
        EXPECT_TRUE(answers.messages.empty());
        EXPECT_EQ(Documents(), before);
    }
    Answers answers({}, source);
    EXPECT_TRUE(Command(ID_PREVIEW_WITH_DATA));
    EXPECT_EQ(answers.fileDialogs, 1);
    EXPECT_TRUE(answers.messages.empty()) << answers.messages.front();
    ASSERT_EQ(Documents(), before + 1);
    CPlinthView* filled = ActiveView();
    EXPECT_EQ(filled->GetDocument()->GetTitle(), source);
    // Every order, no query: in the table's order.
    EXPECT_EQ(CellText(filled, 3, 1), "North");
    EXPECT_EQ(CellText(filled, 4, 1), "South");
    EXPECT_EQ(CellText(filled, 5, 2), "10");
    EXPECT_EQ(CellText(filled, 6, 2), "60");
}

struct ErrorCase {
    const char* name;
    const char* database;
    const char* query;
    std::vector<std::string> values;
    const char* message; // a part of the one message shown
};

class PreviewErrorTest : public PreviewWithDataTest, public testing::WithParamInterface<ErrorCase> { };

// Each failure shows one message that starts with the fixed prefix and holds the case's part. No
// document is added, and the report stays active and unmodified.
TEST_P(PreviewErrorTest, OneMessageAndNoWindow)
{
    const ErrorCase& c = GetParam();
    WriteSource(folder / "orders.data", c.database, c.query);
    CPlinthView* original = OpenReport();
    ASSERT_NE(original, nullptr);
    const size_t before = Documents();
    Answers answers(c.values, "");
    EXPECT_TRUE(Command(ID_PREVIEW_WITH_DATA));
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_NE(
        answers.messages.front().find("Preview with Data: The report cannot be filled with data:"), std::string::npos)
        << answers.messages.front();
    EXPECT_NE(answers.messages.front().find(c.message), std::string::npos) << answers.messages.front();
    EXPECT_EQ(Documents(), before);
    EXPECT_EQ(ActiveView(), original);
    EXPECT_FALSE(original->GetGrid().GetModified());
}

// gone.db does not exist, and SELECT Region leaves the Amount field in column 2 without a value,
// reported by dataset and column.
INSTANTIATE_TEST_SUITE_P(Preview, PreviewErrorTest,
    testing::Values(
        // SQLite takes no text for a LIMIT.
        ErrorCase { "BadParameter", "orders.db", "SELECT Region, Amount FROM Orders LIMIT :count", { "many" },
            "datatype mismatch" },
        ErrorCase { "MissingDatabase", "gone.db", "", {}, "there is no such file" },
        ErrorCase { "MissingField", "orders.db", "SELECT Region FROM Orders", {}, "dataset Orders, column 2" }),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST_F(PreviewWithDataTest, AReportWithoutBindingsIsToldBeforeASourceIsAskedFor)
{
    // The file written in SetUp is replaced before it is opened.
    std::ofstream(report) << "<?xml version='1.0' encoding='gb2312'?>\n"
                             "<TesselReport version='1.0' rows='2' cols='2'>\n<Cell row='1' col='1' text='plain'/>\n"
                             "</TesselReport>\n";
    ASSERT_NE(OpenReport(), nullptr);
    const size_t before = Documents();
    Answers answers({}, "");
    // The report has no alias or dataset bindings, so it is refused before any source is looked
    // for, and no file dialog opens.
    EXPECT_TRUE(Command(ID_PREVIEW_WITH_DATA));
    EXPECT_EQ(answers.fileDialogs, 0);
    EXPECT_EQ(answers.messages,
        std::vector<std::string> {
            "Preview with Data: The report cannot be filled with data:\nthe report binds no cell "
            "to a field: set up aliases or datasets first" });
    EXPECT_EQ(Documents(), before);
}

TEST_F(PreviewWithDataTest, CancelDuringALongFillLeavesNoWindow)
{
    std::vector<std::string> rows = { "DELETE FROM Orders" };
    // The 400 inserts of 100 rows each replace the three orders with 40000 rows, which keeps the
    // fill running while the progress window is up.
    for (int i = 0; i < 400; ++i)
        rows.push_back("INSERT INTO Orders SELECT 'R' || value, value FROM (WITH RECURSIVE n(value) AS (SELECT 1 "
                       "UNION ALL SELECT value + 1 FROM n WHERE value < 100) SELECT value FROM n)");
    Sql(rows);
    WriteSource(folder / "orders.data", "orders.db", "");
    CPlinthView* original = OpenReport();
    ASSERT_NE(original, nullptr);
    const size_t before = Documents();
    // A zero delay shows the progress window at once; TearDown restores the default.
    CPreviewWithData::SetProgressDelay(0);

    // Chosen from the table bar's button; the progress window's Cancel is pressed.
    ui::CToolBar* bar = app->GetMainWnd()->GetToolBar(ID_VIEW_TABLE_BAR);
    ASSERT_NE(bar, nullptr);
    const int index = bar->CommandToIndex(ID_PREVIEW_WITH_DATA);
    ASSERT_GE(index, 0);
    const RECT button = bar->GetItemRect(index);
    bool cancelled = false;
    QString label;
    // The watcher reads the label of the first progress window it sees and cancels that window
    // once.
    test::ModalWatcher watcher([&] {
        auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!progress || cancelled)
            return;
        label = progress->labelText();
        cancelled = true;
        progress->cancel();
    });
    Answers answers({}, "");
    // The click is aimed at the centre of the button's rectangle, on the child widget found there.
    const QPoint centre((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    QWidget* target = bar->childAt(centre);
    ASSERT_NE(target, nullptr);
    test::LeftClick(target, target->mapFrom(bar, centre));
    // The result of the wait is not asserted; the checks below tell what happened.
    test::ProcessEventsUntil([&] { return cancelled && !QApplication::activeModalWidget(); }, 30000);
    watcher.Stop();
    EXPECT_FALSE(watcher.TimedOut()) << watcher.What();
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(label.contains(QStringLiteral("records read"))) << label.toStdString();
    EXPECT_TRUE(answers.messages.empty());
    EXPECT_EQ(Documents(), before);
    EXPECT_EQ(ActiveView(), original);
    // The report's band row stays empty after the cancel.
    EXPECT_EQ(CellText(original, 3, 1), "");
}

} // namespace
} // namespace reporttest

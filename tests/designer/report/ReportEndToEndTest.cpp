// A user's day with the real grid: a new report typed into and saved, closed
// and opened again from the recent-file list; a web report with its data
// from a server on 127.0.0.1; exports; the report handed to a spreadsheet
// program.

#include "designer/report/PlinthDoc.h"
#include "designer/report/PlinthView.h"
#include "designer/resources/CommandIds.h"
#include "outside/site/SitePages.h"
#include "platform/ui/ChildFrame.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/Menu.h"
#include "platform/ui/RecentFileList.h"
#include "platform/ui/StandardCommands.h"
#include "platform/ui/TestHook.h"
#include "platform/ui/Text.h"
#include "tests/common/http/LoopbackServers.h"
#include "tests/designer/report/RealGridFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FileContent.h"
#include "tests/support/ModalWatcher.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QProcess>
#include <QTimer>

#include <httplib.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace reporttest {
namespace {

namespace fs = std::filesystem;

// A site on 127.0.0.1 serving fixed bodies by path.
class ReportSite {
public:
    ReportSite()
    {
        m_server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            const auto found = m_bodies.find(request.path);
            if (found == m_bodies.end()) {
                response.status = 404;
                return;
            }
            response.set_content(found->second, "text/xml; charset=GBK");
        });
        m_server.set_keep_alive_max_count(1);
        m_port = m_server.bind_to_any_port("127.0.0.1");
    }
    ~ReportSite()
    {
        m_server.stop();
        if (m_thread.joinable())
            m_thread.join();
    }
    // Bodies are set before the site starts answering.
    void Serve(const std::string& path, std::string body) { m_bodies[path] = std::move(body); }
    void Start()
    {
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        ASSERT_TRUE(test::ProcessEventsUntil([this] { return m_server.is_running(); }));
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::map<std::string, std::string> m_bodies;
};

// What the designer's File menu shows as recent files (texts are "&1 path").
std::vector<std::string> RecentEntries(ui::CMdiFrame* frame)
{
    QMenu* file = frame->menuBar()->actions().front()->menu();
    emit file->aboutToShow();
    std::vector<std::string> entries;
    for (QAction* action : file->actions()) {
        if (action->property("recentEntry").toBool())
            entries.push_back(ui::FromQString(action->statusTip()));
    }
    return entries;
}

// Chooses the recent entry naming path in the File menu; false when the menu has none.
bool ChooseRecent(ui::CMdiFrame* frame, const std::string& path)
{
    QMenu* file = frame->menuBar()->actions().front()->menu();
    emit file->aboutToShow();
    for (QAction* action : file->actions()) {
        if (action->property("recentEntry").toBool() && ui::FromQString(action->statusTip()) == path) {
            action->trigger();
            return true;
        }
    }
    return false;
}

// Answers every file dialog with the name; a question (overwrite?) with Yes.
class FileDialogAnswer {
public:
    explicit FileDialogAnswer(std::string name)
        : m_hook([this, name = std::move(name)](ui::CModalWindow& window) {
            if (window.IsMessageBox()) {
                messages.push_back(window.Text());
                window.Press(window.Control(IDYES) ? IDYES : IDOK);
                return;
            }
            proposed.push_back(window.ControlText(FILE_DIALOG_NAME_EDIT));
            window.SetControlText(FILE_DIALOG_NAME_EDIT, name);
            window.Press(IDOK);
        })
    {
    }
    std::vector<std::string> proposed;
    std::vector<std::string> messages;

private:
    ui::CTestHook m_hook;
};

using ReportEndToEndTest = RealGridFixture;

TEST_F(ReportEndToEndTest, NewReportTypedSavedClosedAndOpenedAgainFromTheRecentList)
{
    ui::CMdiFrame* frame = app->GetMainWnd();
    CPlinthView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDocument()->GetTitle(), "NewReport1.orn");

    Press(view, Qt::Key_Home, Qt::ControlModifier);
    Type(view, "Region", Qt::Key_Tab);
    Type(view, "42", Qt::Key_Return);
    // Enter went down from B1: B2 gets a formula, A2 a Chinese label.
    Type(view, "=B1*2", Qt::Key_Tab);
    Press(view, Qt::Key_Home);
    Type(view, "合计", Qt::Key_Return);
    EXPECT_EQ(CellText(view, 1, 1), "Region");
    EXPECT_EQ(CellText(view, 1, 2), "42");
    EXPECT_EQ(CellText(view, 2, 2), "84");
    EXPECT_EQ(CellText(view, 2, 1), "合计");
    // The focus walked with the typing, and the status bar followed it.
    EXPECT_EQ(view->GetGrid().GetFocusCell().GetName(), "A3");

    const std::string saved = (root.Path() / "sales").string();
    {
        FileDialogAnswer answer(saved);
        EXPECT_TRUE(Command(ID_FILE_SAVE));
        EXPECT_EQ(answer.proposed, std::vector<std::string> { "" });
        EXPECT_TRUE(answer.messages.empty());
    }
    const std::string file = saved + ".orn";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_NE(test::ReadFile(file).find("text='Region'"), std::string::npos);
    EXPECT_EQ(view->GetDocument()->GetTitle(), file);
    EXPECT_EQ(RecentEntries(frame), std::vector<std::string> { file });

    // A change saved again goes straight to the file, even while the cell
    // is still being typed into (the tool-bar button takes no focus).
    Press(view, Qt::Key_Home, Qt::ControlModifier);
    Type(view, "Area");
    {
        ui::CTestHook none([](ui::CModalWindow& window) {
            ADD_FAILURE() << "unexpected window " << window.Caption();
            window.Press(IDCANCEL);
        });
        EXPECT_TRUE(Command(ID_FILE_SAVE));
    }
    EXPECT_NE(test::ReadFile(file).find("text='Area'"), std::string::npos);

    view->GetParentFrame()->close();
    ASSERT_TRUE(test::ProcessEventsUntil([&] { return frame->GetChildFrames().empty(); }));

    ASSERT_TRUE(ChooseRecent(frame, file));
    ASSERT_TRUE(test::ProcessEventsUntil([&] { return ActiveView() != nullptr; }));
    CPlinthView* reopened = ActiveView();
    EXPECT_EQ(reopened->GetDocument()->GetPagePath(), file);
    EXPECT_EQ(reopened->GetDocument()->GetTitle(), file);
    EXPECT_EQ(CellText(reopened, 1, 1), "Area");
    EXPECT_EQ(CellText(reopened, 1, 2), "42");
    EXPECT_EQ(CellText(reopened, 2, 2), "84");
    EXPECT_EQ(CellText(reopened, 2, 1), "合计");
    EXPECT_EQ(reopened->GetGrid().GetCell(2, 2).GetFormula(), "B1*2");
    EXPECT_TRUE(reopened->GetGrid().GetRuler());

    // The same entry again brings the open window forward.
    ASSERT_TRUE(ChooseRecent(frame, file));
    EXPECT_EQ(frame->GetChildFrames().size(), 1u);
    EXPECT_EQ(RecentEntries(frame), std::vector<std::string> { file });
}

// A report page and its data as a web site serves them.
constexpr const char* WebPage = "<?xml version='1.0' encoding='gb2312'?>\r\n"
                                "<TesselReport version='1.0' rows='4' cols='2'>\r\n"
                                "<Cell row='1' col='1' text='地区' bold='1'/>\r\n"
                                "<Cell row='1' col='2' text='金额' bold='1'/>\r\n"
                                "<Cell row='4' col='2' formula='SUM(B2:B3)'/>\r\n"
                                "</TesselReport>\r\n";
constexpr const char* WebData = "<?xml version='1.0' encoding='gb2312'?>\r\n"
                                "<Orlan><CellData>\r\n"
                                "<Cell row='2' col='1' text='华北'/><Cell row='2' col='2' text='15600'/>\r\n"
                                "<Cell row='3' col='1' text='华东'/><Cell row='3' col='2' text='27300'/>\r\n"
                                "</CellData></Orlan>\r\n";

class WebReportTest : public RealGridFixture {
protected:
    void SetUp() override
    {
        RealGridFixture::SetUp();
        site.Serve("/reports/sales.orn", WebPage);
        site.Serve("/data/sales.xml", WebData);
        site.Start();
    }
    ReportSite site;
};

TEST_F(WebReportTest, PageAndDataPartComeFromTheSiteAndTheRecentEntryBringsItBack)
{
    ui::CMdiFrame* frame = app->GetMainWnd();
    CPlinthView* first = ActiveView();
    ASSERT_NE(first, nullptr);
    // The data part is a rooted path on the page's site; "HTTP://" in capitals as users write it.
    std::string page = site.Url("/reports/sales.orn");
    page.replace(0, 7, "HTTP://");
    const std::string path = page + "::/data/sales.xml";
    ui::CDocument* opened = app->OpenDocumentFile(path);
    ASSERT_NE(opened, nullptr);
    CPlinthView* web = ActiveView();
    ASSERT_NE(web, nullptr);
    ASSERT_EQ(web->GetDocument(), opened);
    EXPECT_EQ(web->GetDocument()->GetPagePath(), page);
    EXPECT_EQ(web->GetDocument()->GetDataUrl(), page.substr(0, page.find("/reports")) + "/data/sales.xml");
    EXPECT_EQ(opened->GetTitle(), page);
    EXPECT_EQ(CellText(web, 1, 1), "地区");
    EXPECT_EQ(CellText(web, 2, 1), "华北");
    EXPECT_EQ(CellText(web, 3, 2), "27300");
    EXPECT_EQ(CellText(web, 4, 2), "42900");
    EXPECT_EQ(RecentEntries(frame), std::vector<std::string> { path });

    // Back in the first report, the recent entry brings the web report
    // forward and stays in the list.
    frame->MDIActivate(first->GetParentFrame());
    ASSERT_TRUE(test::ProcessEventsUntil([&] { return ActiveView() == first; }));
    ASSERT_TRUE(ChooseRecent(frame, path));
    EXPECT_TRUE(test::ProcessEventsUntil([&] { return ActiveView() == web; }));
    EXPECT_EQ(frame->GetChildFrames().size(), 2u);
    EXPECT_EQ(RecentEntries(frame), std::vector<std::string> { path });

    // Save proposes the page's last segment and keeps a local copy.
    const std::string copy = (root.Path() / "local").string();
    {
        FileDialogAnswer answer(copy);
        EXPECT_TRUE(Command(ID_FILE_SAVE));
        EXPECT_EQ(answer.proposed, std::vector<std::string> { "sales.orn" });
    }
    EXPECT_NE(test::ReadFile(copy + ".orn").find("text='华东'"), std::string::npos);
    EXPECT_EQ(web->GetDocument()->GetPagePath(), copy + ".orn");
}

TEST_F(ReportEndToEndTest, SitesDemonstrationReportShowsItsData)
{
    ReportSite demo;
    demo.Serve("/reports/Sales.orn", CSitePages::DemoReport());
    demo.Serve("/reports/Sales.xml", CSitePages::DemoData());
    demo.Start();
    ASSERT_NE(app->OpenDocumentFile(demo.Url("/reports/Sales.orn") + "::Sales.xml"), nullptr);
    CPlinthView* web = ActiveView();
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(CellText(web, 1, 1), "销售报表");
    EXPECT_EQ(CellText(web, 3, 1), "华北");
    EXPECT_EQ(CellText(web, 5, 2), "95");
    EXPECT_EQ(web->GetGrid().GetCell(3, 1).GetAlias(), "Region1");
    EXPECT_EQ(CellText(web, 6, 3), "55250");
}

TEST_F(WebReportTest, PageMissingOnTheSiteOpensAnEmptyReportWindow)
{
    const std::string path = site.Url("/reports/missing.orn") + "::data.xml";
    ui::CDocument* opened = app->OpenDocumentFile(path);
    ASSERT_NE(opened, nullptr);
    CPlinthView* web = ActiveView();
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(CellText(web, 1, 1), "");
}

// A site that takes the request and never answers: the designer keeps
// working (timers fire, menus run), the progress window's Cancel ends the
// wait, and closing the report window meanwhile is safe: it closes once the
// transfer has ended.
TEST_F(WebReportTest, ASilentSiteNeverHoldsTheDesigner)
{
    test::RawServer silent([](int socket, std::stop_token stop) {
        test::RawServer::ReadRequestHead(socket, stop);
        test::RawServer::Wait(stop);
    });
    ui::CMdiFrame* frame = app->GetMainWnd();
    // The report windows open before; the loading report's window comes on
    // top of them, so that File > Close closes that one and no other.
    const std::vector<ui::CChildFrame*> windows = frame->GetChildFrames();
    for (const bool closeWindow : { false, true }) {
        SCOPED_TRACE(closeWindow ? "the report window closed" : "cancelled");
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(10);
        bool menuWorked = false;
        bool answered = false;
        ui::CTestHook hook([&](ui::CModalWindow& window) {
            answered = true;
            // The File menu still shows while the report loads.
            menuWorked = !RecentEntries(frame).empty() || frame->menuBar()->isEnabled();
            if (closeWindow) {
                EXPECT_TRUE(Command(ID_FILE_CLOSE));
            }
            window.Press(IDCANCEL);
        });
        testing::internal::CaptureStderr();
        const ui::CDocument* opened = app->OpenDocumentFile(silent.Url("/reports/slow.orn"));
        const std::string errors = testing::internal::GetCapturedStderr();
        // A report closed while it loaded is not handed back as opened.
        EXPECT_EQ(opened == nullptr, closeWindow);
        EXPECT_TRUE(answered) << "no progress window came up";
        EXPECT_TRUE(menuWorked);
        EXPECT_GT(ticks, 0);
        EXPECT_NE(errors.find("was cancelled; nothing was changed"), std::string::npos) << errors;
        if (closeWindow) {
            EXPECT_TRUE(test::ProcessEventsUntil([&] { return frame->GetChildFrames().size() == windows.size(); }))
                << "the closed report window stayed";
            EXPECT_EQ(frame->GetChildFrames(), windows) << "File > Close closed another report";
        } else {
            CPlinthView* web = ActiveView();
            ASSERT_NE(web, nullptr);
            EXPECT_EQ(CellText(web, 1, 1), "");
            EXPECT_TRUE(Command(ID_FILE_CLOSE));
            EXPECT_TRUE(test::ProcessEventsUntil([&] { return frame->GetChildFrames() == windows; }));
        }
    }
}

// The report's cells written into a file, as a program reading it sees them.
struct ExportCase {
    const char* name;
    WORD command;
    const char* file;
    std::vector<std::string> expected;
};

class ExportTest : public RealGridFixture, public testing::WithParamInterface<ExportCase> { };

TEST_P(ExportTest, WritesTheChosenFile)
{
    CPlinthView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    Press(view, Qt::Key_Home, Qt::ControlModifier);
    Type(view, "Region", Qt::Key_Tab);
    Type(view, "华北", Qt::Key_Tab);
    Type(view, "=2*21", Qt::Key_Return);
    const std::string chosen = (root.Path() / GetParam().file).string();
    {
        FileDialogAnswer answer(chosen);
        EXPECT_TRUE(Command(GetParam().command));
        EXPECT_EQ(answer.proposed, std::vector<std::string> { "" });
    }
    const std::string written = test::ReadFile(chosen);
    ASSERT_FALSE(written.empty()) << chosen;
    // Both formats are UTF-8 text.
    const QByteArray utf8 = QByteArray::fromStdString(written);
    EXPECT_EQ(QString::fromUtf8(utf8).toUtf8(), utf8);
    for (const std::string& expected : GetParam().expected)
        EXPECT_NE(written.find(expected), std::string::npos) << expected;
}

INSTANTIATE_TEST_SUITE_P(Formats, ExportTest,
    testing::Values(ExportCase { "Spreadsheet", ID_FILE_SAVE_AS_EXCEL, "book.xls",
                        { "<Workbook", ">Region<", ">\xe5\x8d\x8e\xe5\x8c\x97<", "=2*21", ">42<" } },
        ExportCase {
            "Html", ID_FILE_SAVE_TO_HTML, "page.htm", { "<table", ">Region<", ">\xe5\x8d\x8e\xe5\x8c\x97<", ">42<" } }),
    [](const testing::TestParamInfo<ExportCase>& info) { return std::string(info.param.name); });

// The desktop's handler stands in for the spreadsheet program: a program in
// the suite's system folder, found before any other xdg-open. It takes the
// workbook away to a place the test knows.
class SpreadsheetTest : public RealGridFixture {
protected:
    void InstallHandler()
    {
        const fs::path system = root.Path() / "system";
        fs::create_directories(system);
        const fs::path handed = root.Path() / "handed.xlsx";
        test::WriteFile(system / "xdg-open",
            "#!/bin/sh\nmv \"$1\" '" + handed.string() + ".part' && mv '" + handed.string() + ".part' '"
                + handed.string() + "'\n");
        fs::permissions(system / "xdg-open", fs::perms::owner_all);
    }
    // A part of the workbook as unzip reads it.
    static std::string WorkbookPart(const fs::path& workbook, const char* part)
    {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"),
            { QStringLiteral("-p"), QString::fromStdString(workbook.string()), QString::fromLatin1(part) });
        EXPECT_TRUE(unzip.waitForFinished(60000));
        return unzip.readAllStandardOutput().toStdString();
    }
};

TEST_F(SpreadsheetTest, ShowInExcelHandsAWorkbookOfTheReportToTheDesktop)
{
    InstallHandler();
    CPlinthView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    Press(view, Qt::Key_Home, Qt::ControlModifier);
    Type(view, "Quarter", Qt::Key_Tab);
    Type(view, "季度", Qt::Key_Return);
    EXPECT_TRUE(Command(ID_FILE_CHANGE_TO_EXCEL));
    const fs::path handed = root.Path() / "handed.xlsx";
    ASSERT_TRUE(test::ProcessEventsUntil([&] { return fs::exists(handed); }, 60000));
    const std::string strings = WorkbookPart(handed, "xl/sharedStrings.xml");
    EXPECT_NE(strings.find("Quarter"), std::string::npos) << strings;
    EXPECT_NE(strings.find("\xe5\xad\xa3\xe5\xba\xa6"), std::string::npos) << strings;
}

// The desktop's mail program stands in as a script in the suite's system
// folder, found before any other xdg-email; it notes its arguments.
TEST_F(ReportEndToEndTest, SendMailSavesANewReportFirstAndAttachesIt)
{
    const fs::path system = root.Path() / "system";
    fs::create_directories(system);
    const fs::path noted = root.Path() / "mail-arguments";
    test::WriteFile(system / "xdg-email",
        "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + noted.string() + ".part' && mv '" + noted.string() + ".part' '"
            + noted.string() + "'\n");
    fs::permissions(system / "xdg-email", fs::perms::owner_all);
    CPlinthView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    Press(view, Qt::Key_Home, Qt::ControlModifier);
    Type(view, "Mailed", Qt::Key_Return);
    const std::string saved = (root.Path() / "mailed").string();
    {
        FileDialogAnswer answer(saved);
        EXPECT_TRUE(Command(ID_FILE_SEND_MAIL));
        EXPECT_EQ(answer.proposed.size(), 1u);
    }
    ASSERT_TRUE(test::ProcessEventsUntil([&] { return fs::exists(noted); }, 60000));
    EXPECT_EQ(test::ReadFile(noted), "--attach\n" + saved + ".orn\n");
    EXPECT_NE(test::ReadFile(saved + ".orn").find("text='Mailed'"), std::string::npos);
    EXPECT_FALSE(view->GetGrid().GetModified());
}

TEST_F(ReportEndToEndTest, PrintGoesThroughThePrintDialogToAPdfFile)
{
    CPlinthView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    Press(view, Qt::Key_Home, Qt::ControlModifier);
    Type(view, "Printed", Qt::Key_Tab);
    Type(view, "=6*7");
    const std::string pdf = (root.Path() / "report.pdf").string();
    // The user picks the dialog's PDF file printer (the last in its list) and a file name.
    bool answered = false;
    test::ModalWatcher watcher([&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog || answered)
            return;
        answered = true;
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        if (printers)
            printers->setCurrentIndex(printers->count() - 1);
        if (file)
            file->setText(QString::fromStdString(pdf));
        EXPECT_TRUE(printers && file) << "the print dialog has no file printer";
        dialog->accept();
    });
    EXPECT_TRUE(Command(ID_FILE_PRINT));
    watcher.Stop();
    ASSERT_FALSE(watcher.TimedOut()) << watcher.What();
    EXPECT_TRUE(answered);
    ASSERT_TRUE(fs::exists(pdf));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), { QString::fromStdString(pdf), QStringLiteral("-") });
    ASSERT_TRUE(text.waitForFinished(60000));
    const std::string printed = text.readAllStandardOutput().toStdString();
    EXPECT_NE(printed.find("Printed"), std::string::npos) << printed;
    EXPECT_NE(printed.find("42"), std::string::npos) << printed;
}

} // namespace
} // namespace reporttest

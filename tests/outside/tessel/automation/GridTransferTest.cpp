// The grid's network work runs off the ui thread: while a server is silent
// the window keeps painting and timers keep firing, the progress window
// names the address and cancels within moments, and a cancelled or refused
// transfer changes nothing. A web report shows pictures from its own origin
// only. Real grid in a window, servers on 127.0.0.1.

#include "outside/tessel/automation/DispatchIds.h"
#include "platform/automation/Control.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/TestHook.h"
#include "platform/ui/Text.h"
#include "tests/common/http/LoopbackServers.h"
#include "tests/common/http/RequestLog.h"
#include "tests/outside/tessel/automation/GridFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FileContent.h"
#include "tests/support/ScopedLocale.h"

#include <QBuffer>
#include <QByteArray>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tesseltest {
namespace {

namespace fs = std::filesystem;
namespace id = tessel::dispid;

// A cancelled transfer must end long before the client's own limit of a
// minute without data would end it; this bound only tells the two apart.
constexpr qint64 CancelBound = 10000;

std::string SamplePng()
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// The .orn text of a 4 by 4 report with "served" in (2, 2) and a picture
// item without data on (1, n) for each src.
std::string ReportWithPictures(const std::vector<std::string>& sources)
{
    std::string text = "<?xml version='1.0' encoding='gb2312'?>\n<TesselReport version='1.0' rows='4' cols='4'>\n"
                       "<Cell row='2' col='2' text='served'/>\n";
    int col = 0;
    for (const std::string& src : sources) {
        ++col;
        text += "<Item kind='picture' row='1' col='" + std::to_string(col)
            + "' xml='&lt;Cell type=&apos;picture&apos; row=&apos;1&apos; col=&apos;" + std::to_string(col)
            + "&apos; src=&apos;" + src + "&apos;/&gt;'/>\n";
    }
    return text + "</TesselReport>\n";
}

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    std::atomic<int> paints { 0 };

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

class GridTransferTest : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        ASSERT_EQ(grid->QueryInterface(IID_IHostedControl, reinterpret_cast<void**>(&control)), S_OK);
        parent = std::make_unique<QWidget>();
        parent->resize(640, 400);
        QWidget* made = nullptr;
        ASSERT_EQ(control->CreateWidget(parent.get(), &made), S_OK);
        view = made;
        view->setGeometry(0, 0, 640, 400);
        parent->show();

        m_folder = root.Path() / "user";
        fs::create_directories(m_folder);
        m_secret = m_folder / "secret.png";
        test::WriteFile(m_secret, SamplePng());
        for (test::HttpServer* server : { &m_server, &m_other }) {
            m_requests.Watch(server->Routes());
            server->Routes().Get("/logo.png", [](const httplib::Request&, httplib::Response& response) {
                response.set_content(SamplePng(), "image/png");
            });
            server->Routes().Get("/data.xml", [](const httplib::Request&, httplib::Response& response) {
                response.set_content(
                    "<Orlan><CellData><Cell row='3' col='3' text='imported'/></CellData></Orlan>", "text/xml");
            });
            server->Routes().Get("/report.orn", [this](const httplib::Request&, httplib::Response& response) {
                response.set_content(ReportWithPictures(m_pictures), "text/xml");
            });
            server->Start();
        }
    }
    void TearDown() override
    {
        // Lets the grid drop what it kept while transfers ran.
        test::ProcessEvents();
        if (control)
            control->Release();
        GridFixture::TearDown();
        parent.reset();
    }

    bool Open(const std::string& pathOrUrl) { return Call(grid, id::OpenFile, { Text(pathOrUrl) }).boolVal != 0; }
    bool Import(const std::string& text) { return Call(grid, id::ImportXML, { Text(text) }).boolVal != 0; }
    bool Requested(const std::string& path) const { return m_requests.Has(path); }
    // What a saved copy of the report holds.
    std::string Saved()
    {
        const fs::path copy = m_folder / "Copy.orn";
        EXPECT_EQ(Call(grid, id::SaveFile, { Text(copy.string()) }).boolVal, VARIANT_TRUE);
        return test::ReadFile(copy);
    }

    IHostedControl* control = nullptr;
    std::unique_ptr<QWidget> parent;
    QPointer<QWidget> view;
    fs::path m_folder;
    fs::path m_secret;
    std::vector<std::string> m_pictures;
    test::RequestLog m_requests; // of both servers; outlives them
    test::HttpServer m_server;
    test::HttpServer m_other; // another origin: another port
    // Takes each request and answers nothing until it goes away.
    test::RawServer m_silent { [](int socket, std::stop_token stop) {
        test::RawServer::ReadRequestHead(socket, stop);
        test::RawServer::Wait(stop);
    } };
};

// What a test saw of the progress window and of the ui thread meanwhile.
struct Watch {
    std::string caption;
    std::string text; // the window's labels
    int ticks = 0; // of a timer on the ui thread, before Cancel
    int paints = 0; // of the grid's window, before Cancel
    std::optional<bool> during; // what a call made meanwhile answered
    QElapsedTimer sinceCancel;
};

// Every network call of the grid against a silent server: the ui thread keeps
// running, the progress window says what is fetched, Cancel ends the call
// within the bound, and the report is as it was.
TEST_F(GridTransferTest, ASilentServerIsCancelledWhileTheWindowKeepsWorking)
{
    const std::string silent = m_silent.Url("/slow.orn");
    struct Case {
        const char* name;
        std::function<bool()> call;
        std::string address; // named by the progress window
        std::string fetching; // named in the status
    };
    const Case cases[] = {
        { "open a web report", [&] { return Open(silent); }, silent, silent },
        { "import XML from the web", [&] { return Import(m_silent.Url("/data.xml")); }, m_silent.Url("/data.xml"),
            m_silent.Url("/data.xml") },
        { "a picture of imported XML",
            [&] {
                return Import("<Orlan><CellData><Cell row='4' col='4' text='imported'/><Cell type='picture' row='1' "
                              "col='1' src='"
                    + m_silent.Url("/logo.png") + "'/></CellData></Orlan>");
            },
            m_silent.Url("/logo.png"), "the pictures of the imported XML" },
    };
    // A local report: it may take pictures from anywhere.
    const fs::path local = m_folder / "Local.orn";
    test::WriteFile(local, ReportWithPictures({}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Open(local.string()));
        Call(grid, id::Modified, { Bool(false) }, DISPATCH_PROPERTYPUT);
        Watch watch;
        PaintCounter counter;
        view->installEventFilter(&counter);
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            ++watch.ticks;
            if (view)
                view->update();
        });
        ticker.start(10);
        ui::CTestHook hook([&](ui::CModalWindow& window) {
            watch.caption = window.Caption();
            for (const QLabel* label : window.Widget()->findChildren<QLabel*>())
                watch.text += label->text().toStdString() + "\n";
            // Let the ui thread show that it runs, then cancel.
            auto* later = new QTimer(window.Widget());
            later->setInterval(20);
            QObject::connect(later, &QTimer::timeout, [&, later, seen = window]() mutable {
                if (watch.ticks < 20 || counter.paints == 0)
                    return;
                later->stop();
                watch.paints = counter.paints;
                watch.during = Open(m_server.Url("/report.orn"));
                watch.sinceCancel.start();
                EXPECT_TRUE(seen.Press(IDCANCEL));
            });
            later->start();
        });
        testing::internal::CaptureStderr();
        const bool answered = c.call();
        const std::string errors = testing::internal::GetCapturedStderr();
        ticker.stop();
        view->removeEventFilter(&counter);

        EXPECT_FALSE(answered) << errors;
        EXPECT_EQ(watch.caption, "Fetching from the web") << errors;
        EXPECT_NE(watch.text.find(c.address), std::string::npos) << watch.text;
        EXPECT_NE(watch.text.find("bytes received"), std::string::npos) << watch.text;
        EXPECT_GE(watch.ticks, 20);
        EXPECT_GT(watch.paints, 0) << "the grid's window did not paint while the transfer waited";
        ASSERT_TRUE(watch.sinceCancel.isValid()) << "Cancel was never pressed";
        EXPECT_LT(watch.sinceCancel.elapsed(), CancelBound) << "Cancel did not end the transfer";
        // A second open meanwhile is refused, and says why.
        EXPECT_EQ(watch.during, std::optional<bool>(false));
        EXPECT_NE(errors.find("The grid is still fetching " + c.fetching + "; opening"), std::string::npos) << errors;
        EXPECT_NE(errors.find("Fetching " + c.fetching + " was cancelled; nothing was changed"), std::string::npos)
            << errors;
        EXPECT_EQ(TextAt(2, 2), "served");
        EXPECT_EQ(TextAt(3, 3), "");
        EXPECT_EQ(TextAt(4, 4), "");
        EXPECT_EQ(Get(grid, id::Modified).boolVal, VARIANT_FALSE);
        EXPECT_TRUE(view && view->isEnabled());
    }
}

// The progress window speaks the user's language.
TEST_F(GridTransferTest, TheProgressWindowSpeaksTheUsersLanguage)
{
    struct Case {
        const char* lang;
        std::string caption;
        std::string fetching;
        std::string received;
        std::string cancel;
    };
    const Case cases[] = {
        { "en_US.UTF-8", "Fetching from the web", "Fetching ", " bytes received", "Cancel" },
        { "zh_CN.UTF-8", "正在从网络读取", "正在读取 ", "已收到 ", "取消" },
    };
    const std::string silent = m_silent.Url("/slow.orn");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        test::ScopedLocale locale(c.lang);
        std::string caption;
        std::string labels;
        std::string cancel;
        ui::CTestHook hook([&](ui::CModalWindow& window) {
            caption = window.Caption();
            for (const QLabel* label : window.Widget()->findChildren<QLabel*>())
                labels += ui::FromQString(label->text()) + "\n";
            cancel = ui::FromQString(window.Control(IDCANCEL)->property("text").toString());
            if (const char* folder = std::getenv("PLINTH_GRAB_DIR"))
                window.Widget()->grab().save(QString::fromLocal8Bit(folder) + "/transfer-" + c.lang + ".png");
            window.Press(IDCANCEL);
        });
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Open(silent));
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(caption, c.caption);
        EXPECT_NE(labels.find(c.fetching + silent), std::string::npos) << labels;
        EXPECT_NE(labels.find(c.received), std::string::npos) << labels;
        EXPECT_EQ(cancel, c.cancel);
    }
}

// Closing the grid's window while it waits ends the transfer: the call
// answers false with the report as it was, and the window closes once the
// call has returned (it was on the call's stack). A window deleted outright
// meanwhile leaves the grid working without one.
TEST_F(GridTransferTest, ClosingTheWindowDuringATransferCancelsIt)
{
    ASSERT_TRUE(Open(m_server.Url("/report.orn")));
    QElapsedTimer sinceClose;
    QTimer::singleShot(200, [&] {
        sinceClose.start();
        parent->close();
    });
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Open(m_silent.Url("/slow.orn")));
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(sinceClose.isValid()) << "the window was never closed";
    EXPECT_LT(sinceClose.elapsed(), CancelBound);
    EXPECT_TRUE(parent->isVisible()) << "the window closed while the call was still running";
    EXPECT_TRUE(test::ProcessEventsUntil([&] { return !parent->isVisible(); }, 5000))
        << "the window did not close after the call";
    EXPECT_EQ(TextAt(2, 2), "served");

    parent->show();
    QTimer::singleShot(200, [&] {
        sinceClose.start();
        parent.reset();
    });
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Open(m_silent.Url("/slow.orn")));
    testing::internal::GetCapturedStderr();
    EXPECT_LT(sinceClose.elapsed(), CancelBound);
    EXPECT_FALSE(view);
    EXPECT_EQ(TextAt(2, 2), "served");
    EXPECT_TRUE(Import(m_server.Url("/data.xml")));
    EXPECT_EQ(TextAt(3, 3), "imported");
}

// A prompt server: the report, its picture of its own origin and imported
// data arrive as before.
TEST_F(GridTransferTest, APromptServersReportPicturesAndDataArrive)
{
    m_pictures = { m_server.Url("/logo.png") };
    ASSERT_TRUE(Open(m_server.Url("/report.orn")));
    EXPECT_EQ(TextAt(2, 2), "served");
    EXPECT_TRUE(Requested("/logo.png"));
    EXPECT_NE(Saved().find(" data="), std::string::npos) << "the picture is not kept in the report";
    EXPECT_TRUE(Import(m_server.Url("/data.xml")));
    EXPECT_EQ(TextAt(3, 3), "imported");
    EXPECT_TRUE(Import("<Orlan><CellData><Cell type='picture' row='2' col='1' src='" + m_server.Url("/logo.png")
        + "'/></CellData></Orlan>"));
}

// A web report names pictures it does not carry: only those of its own
// origin are fetched. Local paths, file: URLs and other origins are neither
// read nor drawn; the report opens with them left out and says so.
TEST_F(GridTransferTest, AWebReportShowsPicturesOnlyFromItsOwnOrigin)
{
    const std::string fileUrl = QUrl::fromLocalFile(QString::fromStdString(m_secret.string())).toString().toStdString();
    m_pictures = { m_server.Url("/logo.png"), m_secret.string(), fileUrl, m_other.Url("/logo.png") };
    testing::internal::CaptureStderr();
    ASSERT_TRUE(Open(m_server.Url("/report.orn")));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("may show pictures only from there: 3 pictures were left out"), std::string::npos) << errors;
    EXPECT_EQ(m_requests.Count("/logo.png"), 1u) << "only the own origin's picture is fetched";
    const std::string saved = Saved();
    EXPECT_EQ(saved.find(m_secret.string()), std::string::npos) << saved;
    EXPECT_EQ(saved.find(m_other.Url("")), std::string::npos) << saved;
    EXPECT_NE(saved.find(" data="), std::string::npos) << saved;

    // The same report read from a local file keeps its local pictures' names.
    const fs::path local = m_folder / "Local.orn";
    test::WriteFile(local, ReportWithPictures({ m_secret.string() }));
    ASSERT_TRUE(Open(local.string()));
    EXPECT_NE(Saved().find(m_secret.string()), std::string::npos);
}

} // namespace
} // namespace tesseltest

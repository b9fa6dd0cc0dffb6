// Pictures named by a path, a file: URL or an http:// address: read whole,
// checked to be pictures, kept as base64; what cannot be read says why.

#include "outside/tessel/chart/PictureLoader.h"
#include "outside/tessel/chart/ItemPainter.h"
#include "outside/tessel/chart/PictureElement.h"
#include "outside/tessel/files/CellDataImport.h"
#include "outside/tessel/model/Report.h"
#ifdef PLINTH_HTTP_SERVER
#include "tests/common/http/LoopbackServers.h"
#endif

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace tessel {
namespace {

// A 40 x 20 picture: red on the left half, blue on the right.
QByteArray SamplePng()
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The temporary painter paints the right half blue, x from 20 to 39, and ends at the
    // semicolon, before the image is saved.
    QPainter(&image).fillRect(20, 0, 20, 20, Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The PNG is written into memory; the tests write these bytes to a file or serve them over
    // http.
    image.save(&buffer, "PNG");
    return bytes;
}

class PictureLoaderTest : public testing::Test {
protected:
    // A real PNG and a text file that merely ends in .png are written, so the loader must judge
    // the content and not the name.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QFile png(folder.filePath(QStringLiteral("logo.png")));
        ASSERT_TRUE(png.open(QIODevice::WriteOnly));
        png.write(SamplePng());
        QFile text(folder.filePath(QStringLiteral("notes.png")));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("just some words");
    }
    // Gives the full path of a file in the temporary folder; the folder goes away with the
    // fixture.
    std::string Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)).toStdString(); }

    QTemporaryDir folder;
};

TEST_F(PictureLoaderTest, ReadsPathsAndFileUrls)
{
    // The same file is named once as a plain path and once as a file: URL; both must read to the
    // same 40 x 20 picture.
    const std::string sources[]
        = { Path("logo.png"), QUrl::fromLocalFile(QString::fromStdString(Path("logo.png"))).toString().toStdString() };
    for (const std::string& src : sources) {
        SCOPED_TRACE(src);
        std::string data;
        std::string error;
        ASSERT_TRUE(CPictureLoader::Fetch(src, data, error)) << error;
        // Fetch gives the picture as base64 text, and Decode turns that text back into an image.
        const QImage image = CPictureLoader::Decode(data);
        EXPECT_EQ(image.size(), QSize(40, 20));
        // Pixel (30, 10) lies in the blue right half.
        EXPECT_EQ(QColor(image.pixel(30, 10)), QColor(Qt::blue));
    }
}

TEST_F(PictureLoaderTest, RefusesWhatIsNotAReadablePicture)
{
    const struct {
        std::string src;
        const char* error;
    } cases[] = {
        { Path("missing.png"), "No such file" },
        { Path("notes.png"), "not a picture" },
        { "ftp://example.org/a.png", "only a local path, a file: URL or an http:// address" },
        { "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.src);
        std::string data;
        std::string error;
        EXPECT_FALSE(CPictureLoader::Fetch(c.src, data, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // Every refusal must carry a message, including the case that expects no particular words.
        EXPECT_FALSE(error.empty());
    }
    // Text that is not a base64 picture decodes to a null image.
    EXPECT_TRUE(CPictureLoader::Decode("not base64 at all!").isNull());
}

TEST_F(PictureLoaderTest, APictureIsDrawnScaledIntoItsCellKeepingItsProportions)
{
    CReport report(2, 2);
    const std::string xml
        = "<Orlan><CellData><Cell type='picture' row='1' col='1' src='" + Path("logo.png") + "'/></CellData></Orlan>";
    // Fetch is passed in as the picture reader, so the import reads the file and keeps its data in
    // the item.
    ASSERT_TRUE(CCellDataImport::Apply(xml, report, &CPictureLoader::Fetch));
    // The report keeps the picture itself: the file may go.
    QFile::remove(QString::fromStdString(Path("logo.png")));
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CItemPainter::PaintItem(painter, QRect(0, 0, 200, 200), report.Items().at(0));
    painter.end();
    // In the 200 by 200 area, x 50 falls in the red left half and x 150 in the blue right half.
    EXPECT_EQ(QColor(image.pixel(50, 100)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(150, 100)), QColor(Qt::blue));
    // 40 x 20 scaled to 198 wide is 99 high, centred: the top and bottom stay white.
    EXPECT_EQ(QColor(image.pixel(100, 20)), QColor(Qt::white));
    // A picture 99 high, centred in 200, covers about y 50 to 149, so rows 20 and 180 lie outside
    // it.
    EXPECT_EQ(QColor(image.pixel(100, 180)), QColor(Qt::white));
}

// A picture item's element: its src and data read in any letter case, and
// changed keeping the rest. An element whose src was emptied is drawn as
// missing: nothing is read from where it pointed.
TEST_F(PictureLoaderTest, APictureElementIsReadAndChangedInPlace)
{
    // The attributes are spelt SRC and Data here and must still be found.
    CPictureElement upper("<Cell type='picture' row='1' col='2' SRC='" + Path("logo.png") + "' Data='abc'/>");
    ASSERT_TRUE(upper.IsValid());
    EXPECT_EQ(upper.Source(), Path("logo.png"));
    EXPECT_EQ(upper.Data(), "abc");
    upper.SetData("xyz");
    EXPECT_EQ(upper.Data(), "xyz");
    // SetData keeps the attribute's own spelling Data, adds no lower-case copy, and leaves the
    // other attributes, such as col, intact.
    EXPECT_NE(upper.Text().find("Data="), std::string::npos) << upper.Text();
    EXPECT_EQ(upper.Text().find("data="), std::string::npos) << upper.Text();
    EXPECT_NE(upper.Text().find("col='2'"), std::string::npos) << upper.Text();

    CPictureElement local("<Cell type='picture' row='1' col='1' src='" + Path("logo.png") + "'/>");
    // With both data and src cleared, nothing is left to draw from, even though the file is still
    // on disk.
    local.SetData("");
    local.ClearSource();
    EXPECT_EQ(local.Source(), "");
    // The cleared src survives a round trip through the element's text.
    EXPECT_EQ(CPictureElement(local.Text()).Source(), "");
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CItemPainter::PaintItem(painter, QRect(0, 0, 40, 40), AnchoredItem { "picture", 1, 1, local.Text() });
    painter.end();
    // Neither half of the picture may show in the drawn cell.
    EXPECT_NE(QColor(image.pixel(10, 20)), QColor(Qt::red)) << "the local picture was drawn";
    EXPECT_NE(QColor(image.pixel(30, 20)), QColor(Qt::blue)) << "the local picture was drawn";

    // None of these texts is a picture element.
    for (const char* text : { "", "not an element", "<a>" })
        EXPECT_FALSE(CPictureElement(text).IsValid()) << text;
}

#ifdef PLINTH_HTTP_SERVER
TEST_F(PictureLoaderTest, FetchesHttpAddressesAndReportsTheirFailures)
{
    test::HttpServer server;
    const QByteArray png = SamplePng();
    // The server answers the picture and an HTML page; any other path gets no route.
    server.Routes().Get("/logo.png", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(png.toStdString(), "image/png");
    });
    server.Routes().Get("/page.html", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("<html></html>", "text/html");
    });
    server.Start();
    std::string data;
    std::string error;
    ASSERT_TRUE(CPictureLoader::Fetch(server.Url("/logo.png"), data, error)) << error;
    EXPECT_EQ(CPictureLoader::Decode(data).size(), QSize(40, 20));
    // An unrouted path fails, and the error is exactly "Not found".
    EXPECT_FALSE(CPictureLoader::Fetch(server.Url("/gone.png"), data, error));
    EXPECT_EQ(error, "Not found");
    // An HTML answer is refused by its content, like the text file on disk.
    EXPECT_FALSE(CPictureLoader::Fetch(server.Url("/page.html"), data, error));
    EXPECT_NE(error.find("not a picture"), std::string::npos);
}
#endif

} // namespace
} // namespace tessel

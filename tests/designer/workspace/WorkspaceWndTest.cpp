/*
 * Tests CWorkspaceWnd, which paints the MDI client background with a colour, a picture in tile,
 * centre or stretch mode and an embossed greeting, and keeps its settings in the application
 * profile. The fixture writes a 10x10 red PNG into a temporary suite root, and Draw paints the
 * workspace into an image of a given size. Tests that need the profile or window events attach the
 * workspace to an MDI frame; the others call its painting and loading members directly.
 */
#include "designer/workspace/WorkspaceWnd.h"

#include "designer/workspace/WorkspaceLogo.h"
#include "platform/ui/Application.h"
#include "platform/ui/StandardCommands.h"
#include "platform/ui/Text.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TempSuiteRoot.h"

#include <QFontMetrics>
#include <QMenu>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Colours use the 0x00BBGGRR layout, which PixelAt also builds, so pixels compare directly with
// these constants.
constexpr COLORREF Red = 0x0000FF;
constexpr COLORREF Back = 0x804020; // blue 0x80, green 0x40, red 0x20

COLORREF PixelAt(const QImage& image, int x, int y)
{
    const QColor colour = image.pixelColor(x, y);
    return static_cast<COLORREF>(colour.red()) | (static_cast<COLORREF>(colour.green()) << 8)
        | (static_cast<COLORREF>(colour.blue()) << 16);
}

class WorkspaceTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_picture = (m_root.Path() / "red.png").string();
        QImage red(10, 10, QImage::Format_RGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(QString::fromStdString(m_picture)));
    }

    // The magenta fill shows any pixel Paint leaves untouched, since it equals neither Red nor
    // Back.
    QImage Draw(const CWorkspaceWnd& workspace, QSize size = QSize(200, 150)) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        workspace.Paint(painter, size);
        return image;
    }

    test::TempSuiteRoot m_root;
    // Profile entries are read and written through this application object.
    ui::CApplication m_app { "PlinthWorkspaceTest" };
    std::string m_picture;
};

// The frame is destroyed while the workspace is still alive, and the profile entries are checked
// after both are gone; a new workspace must then read back the same settings.
TEST_F(WorkspaceTest, SettingsWrittenWhenTheAreaGoesAreReadNextTime)
{
    {
        auto frame = std::make_unique<ui::CMdiFrame>();
        CWorkspaceWnd workspace;
        workspace.Attach(frame.get());
        workspace.SetBackColor(Back);
        workspace.SetDisplayMode(CWorkspaceWnd::Tile);
        ASSERT_EQ(workspace.LoadPictureFile(m_picture, 0), 1);
        frame.reset();
    }
    std::vector<BYTE> font;
    ASSERT_TRUE(m_app.GetProfileBinary(CWorkspaceWnd::Section, "TVLogoFont", font));
    EXPECT_EQ(font.size(), 60u);
    EXPECT_EQ(m_app.GetProfileInt(CWorkspaceWnd::Section, "TVBkBitmap", -1), 1);

    CWorkspaceWnd again;
    EXPECT_EQ(again.GetBackColor(), Back);
    EXPECT_EQ(again.GetDisplayMode(), CWorkspaceWnd::Tile);
    EXPECT_EQ(again.GetPictureFileName(), m_picture);
    EXPECT_EQ(again.GetPictureSize(), QSize(10, 10));
    // The logo font is never set in this test, so these are the values the workspace started with
    // and saved.
    EXPECT_EQ(again.GetLogoFont().lfWeight, 700);
    EXPECT_STREQ(again.GetLogoFont().lfFaceName, "Times New Roman");
}

TEST_F(WorkspaceTest, FreshProfileShowsTheBuiltInPictureCentred)
{
    auto frame = std::make_unique<ui::CMdiFrame>();
    CWorkspaceWnd workspace;
    workspace.Attach(frame.get());
    // With no entries written, the workspace starts centred, with the built-in logo's size and the
    // system workspace colour.
    EXPECT_EQ(workspace.GetDisplayMode(), CWorkspaceWnd::Centre);
    EXPECT_EQ(workspace.GetPictureSize(), QSize(CWorkspaceLogo::Width, CWorkspaceLogo::Height));
    EXPECT_EQ(workspace.GetBackColor(), CWorkspaceWnd::AppWorkspaceColor());

    const QImage image = Draw(workspace, QSize(800, 400));
    EXPECT_EQ(PixelAt(image, 5, 5), workspace.GetBackColor());
    // The picture's light grey shows as the workspace colour, so look for its
    // drawing inside the centred rectangle.
    bool drawn = false;
    // The scan covers the middle 450 pixels of row 200, the vertical centre of the 400-high image.
    for (int x = 175; x < 625 && !drawn; ++x)
        drawn = PixelAt(image, x, 200) != workspace.GetBackColor();
    EXPECT_TRUE(drawn);
}

// Failed loads, from a missing file, an empty name or an unknown resource id, return 0 and keep
// the earlier file name and size.
TEST_F(WorkspaceTest, UnreadablePictureChangesNothing)
{
    CWorkspaceWnd workspace;
    ASSERT_EQ(workspace.LoadPictureFile(m_picture, 0), 1);
    EXPECT_EQ(workspace.LoadPictureFile((m_root.Path() / "missing.png").string(), 0), 0);
    EXPECT_EQ(workspace.LoadPictureFile("", 0), 0);
    EXPECT_EQ(workspace.GetPictureFileName(), m_picture);
    EXPECT_EQ(workspace.SetPictureResource(4242, nullptr, 0), 0);
    EXPECT_EQ(workspace.GetPictureSize(), QSize(10, 10));
}

TEST_F(WorkspaceTest, DisplayModes)
{
    CWorkspaceWnd workspace;
    workspace.SetBackColor(Back);
    ASSERT_EQ(workspace.LoadPictureFile(m_picture, 0), 1);

    // Tiles repeat the 10x10 picture from the origin, so pixels near the right and bottom edges
    // are still red.
    workspace.SetDisplayMode(CWorkspaceWnd::Tile);
    QImage image = Draw(workspace);
    EXPECT_EQ(PixelAt(image, 0, 0), Red);
    EXPECT_EQ(PixelAt(image, 195, 5), Red) << "tiles reach the right edge";
    EXPECT_EQ(PixelAt(image, 5, 145), Red) << "tiles reach the bottom edge";

    workspace.SetDisplayMode(CWorkspaceWnd::Centre);
    image = Draw(workspace);
    // Centred in 200x150, the picture spans (200-10)/2 = 95 to 104 across and (150-10)/2 = 70 to
    // 79 down; x 94 is just outside.
    EXPECT_EQ(PixelAt(image, 95, 70), Red);
    EXPECT_EQ(PixelAt(image, 104, 79), Red);
    EXPECT_EQ(PixelAt(image, 94, 70), Back);
    EXPECT_EQ(PixelAt(image, 0, 0), Back);

    // Stretched, the picture reaches the last column 199 and the last row 149.
    workspace.SetDisplayMode(CWorkspaceWnd::Stretch);
    image = Draw(workspace);
    EXPECT_EQ(PixelAt(image, 0, 0), Red);
    EXPECT_EQ(PixelAt(image, 199, 0), Red);
    EXPECT_EQ(PixelAt(image, 0, 149), Red);

    // 7 is none of the three modes, so only the background is painted.
    workspace.SetDisplayMode(7);
    image = Draw(workspace);
    EXPECT_EQ(PixelAt(image, 0, 0), Back) << "another mode draws no picture";
    EXPECT_EQ(PixelAt(image, 100, 75), Back);
}

TEST_F(WorkspaceTest, GreetingIsEmbossedInTheBottomRightCorner)
{
    // Written before Attach, so the workspace reads it and shows no built-in picture; only the
    // background and the greeting are painted.
    m_app.WriteProfileInt(CWorkspaceWnd::Section, "TVBkBitmap", 0);
    auto frame = std::make_unique<ui::CMdiFrame>();
    CWorkspaceWnd workspace;
    workspace.Attach(frame.get());
    EXPECT_EQ(workspace.GetPictureSize(), QSize(0, 0)) << "no built-in picture when the profile says so";
    workspace.SetBackColor(Back);

    const QSize size(600, 300);
    const QImage image = Draw(workspace, size);
    const QFontMetrics metrics(FontFromLogFont(workspace.GetLogoFont()));
    const int tw = metrics.horizontalAdvance(ui::ToQString(CWorkspaceWnd::GreetingText()));
    const int a = metrics.averageCharWidth();
    // The box starts half an average character width in from the right edge, less the text width,
    // and a fifth of the line height up from the bottom, less a line height. With a = 8 and tw =
    // 100 in this 600-wide image, left = 600 - 4 - 100 = 496 and d = 1, so a painted pixel left of
    // x = 494 counts as outside.
    const int left = size.width() - a / 2 - tw;
    const int top = size.height() - metrics.height() / 5 - metrics.height();
    const int d = a / 5;

    // Black, white and the logo colour must each be found, so the greeting is drawn in all three
    // tones.
    int black = 0, white = 0, logo = 0, outside = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const COLORREF pixel = PixelAt(image, x, y);
            if (pixel == Back)
                continue;
            if (x < left - d - 1 || y < top - 1)
                ++outside;
            black += pixel == 0;
            white += pixel == 0xFFFFFF;
            logo += pixel == workspace.GetLogoColor();
        }
    }
    EXPECT_EQ(outside, 0) << "nothing is drawn outside the greeting's box";
    EXPECT_GT(black, 0);
    EXPECT_GT(white, 0);
    EXPECT_GT(logo, 0);
}

TEST_F(WorkspaceTest, WindowMenuNeverOffersMoreWindows)
{
    CWorkspaceWnd workspace;
    QMenu menu;
    // One action per id from ID_FIRST_MDICHILD to ID_MORE_WINDOWS, each carrying its id as data.
    for (WORD id = ID_FIRST_MDICHILD; id <= ID_MORE_WINDOWS; ++id)
        menu.addAction(QString::number(id))->setData(static_cast<uint>(id));
    workspace.OnWindowMenuRefreshed(&menu);
    // After the refresh exactly nine actions remain, and none carries ID_MORE_WINDOWS.
    ASSERT_EQ(menu.actions().size(), 9);
    for (QAction* action : menu.actions())
        EXPECT_NE(action->data().toUInt(), ID_MORE_WINDOWS);
}

TEST_F(WorkspaceTest, EachSizeChangeRedrawsOnceButNotTheFirst)
{
    auto frame = std::make_unique<ui::CMdiFrame>();
    CWorkspaceWnd workspace;
    workspace.Attach(frame.get());
    frame->resize(600, 400);
    frame->show();
    QWidget* area = frame->GetMdiClient()->viewport();
    // Each step waits until the area has a new size and the workspace has
    // heard it.
    QSize before;
    // Waits until the area's size differs from the last one recorded and the workspace reports
    // that size, then records it for the next step.
    auto heard = [&] {
        const bool heardIt = test::ProcessEventsUntil(
            [&] { return area->size() != before && workspace.GetSeenSize() == area->size(); });
        before = area->size();
        return heardIt;
    };
    ASSERT_TRUE(heard());
    // Hearing the first size makes no redraw; each later change makes one.
    EXPECT_EQ(workspace.GetResizeRedrawCount(), 0);
    frame->resize(700, 500);
    ASSERT_TRUE(heard());
    EXPECT_EQ(workspace.GetResizeRedrawCount(), 1);
    // The same size again changes nothing; a redraw for it would show in the
    // count after the next real change.
    frame->resize(700, 500);
    // A resize to the same size brings no new size, so the count rises by one only for 650x450.
    frame->resize(650, 450);
    ASSERT_TRUE(heard());
    EXPECT_EQ(workspace.GetResizeRedrawCount(), 2);
}

} // namespace

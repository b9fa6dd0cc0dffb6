/*
 * Checks the colour drop-down palette. It has a grid of 40 cells, eight per row in five rows, and
 * an optional default box and custom box. The checks cover the report each hover sends, arrow-key
 * walking with wrap-around, placement against the screen, and how the designer variant ends on
 * keys, clicks and focus loss. Each check opens a palette through OpenPalette and drives it with
 * pointer and key events from the colourtest helpers. A RecordingWindow's handle is the notify
 * target, so every message the palette sends lands in its received list for comparison.
 */
#include "common/colour/ColorDropDown.h"
#include "common/colour/ColorMessages.h"
#include "common/colour/PaletteColours.h"
#include "tests/common/colour/PaletteInput.h"
#include "tests/common/colour/RecordingWindow.h"
#include "tests/support/EventLoop.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using colour::CColorDropDown;
using colour::ColorDropDownOptions;
using colourtest::Centre;
using colourtest::Message;
using colourtest::MoveMouse;
using colourtest::PressKey;
using colourtest::RecordingWindow;

// Index values that stand for the two boxes; they are compared against HoveredIndex and
// ChosenIndex alongside cell indices 0 to 39, and the key cases take any negative start as a box.
constexpr int Custom = CColorDropDown::CustomBox;
constexpr int Default = CColorDropDown::DefaultBox;

// An empty default or custom text drops that box from the palette, which PaletteLayoutTest checks
// through HasDefaultBox and HasCustomBox; the anchor is a fixed RECT given as left, top, right,
// bottom.
ColorDropDownOptions Options(COLORREF initial, bool defaultBox = true, bool customBox = true)
{
    ColorDropDownOptions options;
    options.anchor = { 100, 100, 160, 120 };
    options.initial = initial;
    options.defaultText = defaultBox ? "Default Color" : "";
    options.customText = customBox ? "Custom Color" : "";
    return options;
}

// Closes what a test left open.
struct OpenPalette {
    // The QPointer turns null on its own when the palette deletes itself, as the designer variant
    // does after it ends.
    explicit OpenPalette(const ColorDropDownOptions& options)
        : palette(CColorDropDown::Open(options))
    {
    }
    ~OpenPalette()
    {
        // Deletes only a palette that is still alive; one that already closed itself has nulled
        // the pointer, so it is not deleted twice.
        if (palette)
            delete palette.data();
    }
    CColorDropDown* operator->() const { return palette.data(); }
    QPointer<CColorDropDown> palette;
};

// Pairs a cell's COLORREF with the tooltip text the palette shows for it; COLORREF keeps red in
// the low byte, so 0x0000FF is red and 0xFF0000 is blue.
struct NamedColour {
    COLORREF colour;
    const char* name;
};

// The palette as the user sees it, cell by cell.
const NamedColour ExpectedCells[] = {
    { 0x000000, "黑色" },
    { 0x002AA5, "棕色" },
    { 0x404000, "深橄榄绿" },
    { 0x005500, "橄榄绿" },
    { 0x5E0000, "深灰蓝" },
    { 0x8B0000, "深蓝" },
    { 0x82004B, "靛蓝" },
    { 0x282828, "深灰80%" },
    { 0x00008B, "深红" },
    { 0x2068FF, "桔黄" },
    { 0x008B8B, "深黄" },
    { 0x009300, "绿色" },
    { 0x8E8E38, "青色" },
    { 0xFF0000, "蓝色" },
    { 0xC07B7B, "蓝灰" },
    { 0x666666, "灰色40%" },
    { 0x0000FF, "红色" },
    { 0x5BADFF, "浅桔黄" },
    { 0x32CD32, "酸橙色" },
    { 0x71B33C, "海绿" },
    { 0xD4FF7F, "深绿" },
    { 0xC09E7D, "浅蓝" },
    { 0x800080, "紫色" },
    { 0x7F7F7F, "灰色50%" },
    { 0xCBC0FF, "粉色" },
    { 0x00D7FF, "金色" },
    { 0x00FFFF, "黄色" },
    { 0x00FF00, "鲜绿" },
    { 0xD0E040, "青绿" },
    { 0xFFFFC0, "天蓝" },
    { 0x480048, "梅红" },
    { 0xC0C0C0, "灰色25%" },
    { 0xE1E4FF, "玫瑰红" },
    { 0x8CB4D2, "棕黄" },
    { 0xE0FFFF, "浅黄" },
    { 0x98FB98, "浅绿" },
    { 0xEEEEAF, "浅青" },
    { 0x8B8368, "浅蓝" },
    { 0xFAE6E6, "浅紫" },
    { 0xFFFFFF, "白色" },
};

TEST(PaletteCellsTest, EveryCellHasItsColourNamePlaceAndHoverReport)
{
    RecordingWindow owner;
    auto options = Options(0x123456);
    options.notify = owner.GetSafeHwnd();
    OpenPalette palette(options);
    const int size = palette->CellSize();
    // Cells run row by row, eight per row, inside a 2-pixel margin; with a cell size of 20, cell
    // 10 is row 1, column 2, so its left edge is 2 * 20 + 2 = 42.
    for (int i = 0; i < colour::PaletteCellCount; ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        const RECT cell = palette->CellRect(i);
        EXPECT_EQ(cell.left, (i % 8) * size + 2);
        // Rows begin below the default box and two 2-pixel gaps, then step down one cell size per
        // row.
        EXPECT_EQ(cell.top, palette->DefaultBoxRect().bottom + 2 * 2 + (i / 8) * size);
        EXPECT_EQ(cell.right - cell.left, size);
        const QPoint centre = Centre(cell);
        EXPECT_EQ(palette->ToolTipAt({ centre.x(), centre.y() }), ExpectedCells[i].name);
        // Cleared before each hover, so exactly one UM_PICK_CHANGE is expected for this cell.
        owner.received.clear();
        MoveMouse(palette.palette, centre);
        // Hovering alone moves the choice to the cell's colour and reports it; the third field is
        // 0 because these options carry no tag.
        EXPECT_EQ(palette->HoveredIndex(), i);
        EXPECT_EQ(palette->Choice(), ExpectedCells[i].colour);
        ASSERT_EQ(owner.received.size(), 1u);
        EXPECT_EQ(owner.received[0], (Message { colour::UM_PICK_CHANGE, ExpectedCells[i].colour, 0 }));
    }
    // Cells are never smaller than 18 pixels.
    EXPECT_GE(palette->CellSize(), 18);
}

TEST(PaletteCellsTest, BoxesReportTheirColoursAndHaveNoToolTip)
{
    RecordingWindow owner;
    auto options = Options(0x123456);
    options.notify = owner.GetSafeHwnd();
    OpenPalette palette(options);
    // The default box reports DefaultColour on hover; the custom box reports the opening colour,
    // 0x123456, but does not change Choice.
    MoveMouse(palette.palette, Centre(palette->DefaultBoxRect()));
    MoveMouse(palette.palette, Centre(palette->CustomBoxRect()));
    const std::vector<Message> expected {
        { colour::UM_PICK_CHANGE, colour::DefaultColour, 0 },
        { colour::UM_PICK_CHANGE, 0x123456, 0 },
    };
    EXPECT_EQ(owner.received, expected);
    // The custom box leaves the choice where the default box put it.
    EXPECT_EQ(palette->Choice(), colour::DefaultColour);
    const QPoint box = Centre(palette->CustomBoxRect());
    // Boxes carry their text on their face, so they have no tooltip, unlike cells.
    EXPECT_EQ(palette->ToolTipAt({ box.x(), box.y() }), "");
}

struct LayoutCase {
    const char* name;
    bool defaultBox;
    bool customBox;
    COLORREF initial;
    // The index the palette marks as chosen for the opening colour: a cell index, Default, Custom
    // or NoBox.
    int chosen;
};

class PaletteLayoutTest : public testing::TestWithParam<LayoutCase> { };

TEST_P(PaletteLayoutTest, BoxesAndChosenMark)
{
    const LayoutCase& c = GetParam();
    OpenPalette palette(Options(c.initial, c.defaultBox, c.customBox));
    EXPECT_EQ(palette->HasDefaultBox(), c.defaultBox);
    EXPECT_EQ(palette->HasCustomBox(), c.customBox);
    EXPECT_EQ(palette->ChosenIndex(), c.chosen);
    const int size = palette->CellSize();
    // Five rows of cells plus the top and bottom margins; each box adds its own height and two
    // more 2-pixel gaps, so with size 20, a box height of 22 and both boxes the height is 104 + 2
    // * 26 = 156.
    const int grid = 5 * size + 2 * 2;
    // Both boxes are taken to share one height, so whichever box exists supplies it.
    const int box = c.defaultBox ? palette->DefaultBoxRect().bottom - palette->DefaultBoxRect().top
                                 : palette->CustomBoxRect().bottom - palette->CustomBoxRect().top;
    const int boxes = (c.defaultBox ? 1 : 0) + (c.customBox ? 1 : 0);
    EXPECT_EQ(palette->height(), grid + boxes * (box + 2 * 2));
    // At least eight cells and the side margins wide; wider box texts may widen it further.
    EXPECT_GE(palette->width(), 8 * size + 2 * 2);
    if (c.customBox) {
        // The custom box sits below the last row of cells.
        EXPECT_GT(palette->CustomBoxRect().top, palette->CellRect(39).bottom);
    }
    if (!c.defaultBox) {
        // Without a default box the grid starts at the top margin.
        EXPECT_EQ(palette->CellRect(0).top, 2);
    }
}

// Red is cell 16 and white is cell 39. DefaultColour marks the default box when there is one and
// otherwise the custom box. A colour in no cell marks the custom box, and with no boxes at all
// nothing is marked. The lambda turns each case's name into the test name.
INSTANTIATE_TEST_SUITE_P(Boxes, PaletteLayoutTest,
    testing::Values(LayoutCase { "Both_RedIsCell16", true, true, 0x0000FF, 16 },
        LayoutCase { "Both_DefaultColour", true, true, colour::DefaultColour, Default },
        LayoutCase { "Both_UnknownColourMarksCustom", true, true, 0x123456, Custom },
        LayoutCase { "None_UnknownColourMarksNothing", false, false, 0x123456, CColorDropDown::NoBox },
        LayoutCase { "None_DefaultColourMarksNothing", false, false, colour::DefaultColour, CColorDropDown::NoBox },
        LayoutCase { "DefaultOnly_White", true, false, 0xFFFFFF, 39 },
        LayoutCase { "CustomOnly_DefaultColourMarksCustom", false, true, colour::DefaultColour, Custom }),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

struct KeyCase {
    const char* name;
    bool boxes;
    int start; // hovered before the keys (through the pointer)
    std::vector<int> keys;
    std::vector<int> hovered; // after each key
};

class PaletteKeysTest : public testing::TestWithParam<KeyCase> { };

TEST_P(PaletteKeysTest, ArrowKeysWalkCellsAndBoxes)
{
    const KeyCase& c = GetParam();
    OpenPalette palette(Options(0x123456, c.boxes, c.boxes));
    // A negative start means a box: the custom box's rectangle for Custom, the default box's for
    // anything else.
    const RECT start = c.start >= 0 ? palette->CellRect(c.start)
                                    : (c.start == Custom ? palette->CustomBoxRect() : palette->DefaultBoxRect());
    MoveMouse(palette.palette, Centre(start));
    // Asserted, so that the keys start from a known hover.
    ASSERT_EQ(palette->HoveredIndex(), c.start);
    for (size_t i = 0; i < c.keys.size(); ++i) {
        PressKey(palette.palette, c.keys[i]);
        EXPECT_EQ(palette->HoveredIndex(), c.hovered[i]) << "after key " << i;
    }
}

// With boxes, cells and boxes form one ring: Right from cell 39 goes to Custom, then Default, then
// cell 0, and Left runs the other way. Down from the bottom row reaches Custom and Up from the top
// row reaches Default. Right from 7 continues to 8 on the next row. Without boxes the keys wrap
// instead; for example, Down from 35 (row 4, column 3) goes to 3.
INSTANTIATE_TEST_SUITE_P(Keys, PaletteKeysTest,
    testing::Values(KeyCase { "RightFromLastCellCyclesThroughBoxes", true, 39,
                        { Qt::Key_Right, Qt::Key_Right, Qt::Key_Right }, { Custom, Default, 0 } },
        KeyCase { "LeftFromFirstCellReachesDefaultThenCustom", true, 0, { Qt::Key_Left, Qt::Key_Left, Qt::Key_Left },
            { Default, Custom, 39 } },
        KeyCase { "RightAndLeftStepRowByRow", true, 7, { Qt::Key_Right, Qt::Key_Left }, { 8, 7 } },
        KeyCase { "DownAndUpMoveAWholeRow", true, 10, { Qt::Key_Down, Qt::Key_Down, Qt::Key_Up }, { 18, 26, 18 } },
        KeyCase { "DownFromBottomRowReachesCustom", true, 35, { Qt::Key_Down, Qt::Key_Down }, { Custom, Default } },
        KeyCase { "UpFromTopRowReachesDefault", true, 3, { Qt::Key_Up, Qt::Key_Up }, { Default, Custom } },
        KeyCase { "WithoutBoxesRightWrapsToFirstCell", false, 39, { Qt::Key_Right }, { 0 } },
        KeyCase { "WithoutBoxesLeftWrapsToLastCell", false, 0, { Qt::Key_Left }, { 39 } },
        KeyCase { "WithoutBoxesDownWrapsToTopOfColumn", false, 35, { Qt::Key_Down }, { 3 } },
        KeyCase { "WithoutBoxesUpWrapsToBottomOfColumn", false, 3, { Qt::Key_Up }, { 35 } }),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(PalettePlacementTest, OpensBelowTheAnchorAndStaysOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    auto options = Options(0);
    options.anchor = { 40, 50, 100, 70 };
    {
        OpenPalette palette(options);
        // The palette opens at the anchor's bottom-left corner, (40, 70).
        EXPECT_EQ(palette->pos(), QPoint(40, 70));
    }
    // At the right edge it shifts left until its right side meets the screen's right side, keeping
    // the same top.
    options.anchor = { screen.right() - 10, 50, screen.right(), 70 };
    {
        OpenPalette palette(options);
        EXPECT_EQ(palette->geometry().right(), screen.right());
        EXPECT_EQ(palette->y(), 70);
    }
    // Too near the bottom it opens above the anchor instead, ending at the anchor's top, which is
    // screen bottom − 30.
    options.anchor = { 40, screen.bottom() - 30, 100, screen.bottom() - 10 };
    {
        OpenPalette palette(options);
        EXPECT_EQ(palette->pos(), QPoint(40, screen.bottom() - 30 - palette->height()));
    }
    // An anchor starting off the screen's left side is pulled in to the screen's left edge.
    options.anchor = { -50, 50, 10, 70 };
    {
        OpenPalette palette(options);
        EXPECT_EQ(palette->x(), screen.left());
    }
}

// Opens on red with the given tag as the designer variant, which reports its end with the tag and
// then closes itself.
ColorDropDownOptions DesignerOptions(HWND notify, LPARAM tag)
{
    auto options = Options(0x0000FF);
    options.notify = notify;
    options.tag = tag;
    options.variant = ColorDropDownOptions::Variant::Designer;
    return options;
}

struct EndCase {
    const char* name;
    int key;
    UINT message;
    COLORREF colour;
};

class DesignerPaletteEndTest : public testing::TestWithParam<EndCase> { };

TEST_P(DesignerPaletteEndTest, EndReportsTagThenPaletteClosesItself)
{
    const EndCase& c = GetParam();
    RecordingWindow view;
    OpenPalette palette(DesignerOptions(view.GetSafeHwnd(), 1));
    // Cell 13 is blue, 0xFF0000; its change report carries 0, while the end report carries the
    // tag, 1.
    MoveMouse(palette.palette, Centre(palette->CellRect(13)));
    PressKey(palette.palette, c.key);
    const std::vector<Message> expected { { colour::UM_PICK_CHANGE, 0xFF0000, 0 }, { c.message, c.colour, 1 } };
    EXPECT_EQ(view.received, expected);
    // The close request was posted, not carried out at once.
    EXPECT_TRUE(palette.palette);
    // Waits for the deferred close to delete the palette.
    EXPECT_TRUE(test::ProcessEventsUntil([&] { return palette.palette.isNull(); }));
}

// Enter and Space both choose the hovered colour; Escape reports the opening red.
INSTANTIATE_TEST_SUITE_P(Ends, DesignerPaletteEndTest,
    testing::Values(EndCase { "EnterChooses", Qt::Key_Return, colour::UM_PICK_OK, 0xFF0000 },
        EndCase { "SpaceChooses", Qt::Key_Space, colour::UM_PICK_OK, 0xFF0000 },
        EndCase { "EscapeCancelsToOpeningColour", Qt::Key_Escape, colour::UM_PICK_CANCEL, 0x0000FF }),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST(DesignerPaletteTest, WithoutWindowToNotifyItStillCloses)
{
    // A notify handle of 0 leaves nowhere to send messages, yet the palette still ends and deletes
    // itself.
    OpenPalette palette(DesignerOptions(0, 1));
    PressKey(palette.palette, Qt::Key_Return);
    EXPECT_TRUE(test::ProcessEventsUntil([&] { return palette.palette.isNull(); }));
}

TEST(DesignerPaletteTest, ClickOnCellChoosesAndClickOutsideCancels)
{
    RecordingWindow view;
    {
        OpenPalette palette(DesignerOptions(view.GetSafeHwnd(), 0));
        // Cell 26 is yellow, 0x00FFFF; only the last message is checked, since hovering on the way
        // may report changes first.
        colourtest::Click(palette.palette, Centre(palette->CellRect(26)));
        ASSERT_FALSE(view.received.empty());
        EXPECT_EQ(view.received.back(), (Message { colour::UM_PICK_OK, 0x00FFFF, 0 }));
    }
    view.received.clear();
    {
        OpenPalette palette(DesignerOptions(view.GetSafeHwnd(), 1));
        // A click outside the palette cancels and reports the opening red with tag 1.
        colourtest::Click(palette.palette, QPoint(-20, -20));
        ASSERT_FALSE(view.received.empty());
        EXPECT_EQ(view.received.back(), (Message { colour::UM_PICK_CANCEL, 0x0000FF, 1 }));
    }
}

// When focus moves to an edit in another window, the designer palette closes and sends nothing.
TEST(DesignerPaletteTest, FocusPassingToAnotherWindowClosesWithoutNotification)
{
    RecordingWindow view;
    QWidget other;
    auto* edit = new QLineEdit(&other);
    other.show();
    OpenPalette palette(DesignerOptions(view.GetSafeHwnd(), 1));
    QApplication::setActiveWindow(&other);
    edit->setFocus();
    EXPECT_TRUE(test::ProcessEventsUntil([&] { return palette.palette.isNull(); }));
    EXPECT_TRUE(view.received.empty());
}

// The picker variant stays open when focus leaves and sends nothing; only Escape ends it,
// reporting a cancel with the opening red.
TEST(PickerPaletteTest, FocusLossAloneDoesNotEndIt)
{
    RecordingWindow button;
    auto options = Options(0x0000FF);
    options.notify = button.GetSafeHwnd();
    QWidget other;
    auto* edit = new QLineEdit(&other);
    other.show();
    OpenPalette palette(options);
    QApplication::setActiveWindow(&other);
    edit->setFocus();
    test::ProcessEvents();
    ASSERT_TRUE(palette.palette);
    EXPECT_TRUE(button.received.empty());
    PressKey(palette.palette, Qt::Key_Escape);
    EXPECT_EQ(button.received, (std::vector<Message> { { colour::UM_PICK_CANCEL, 0x0000FF, 0 } }));
}

} // namespace

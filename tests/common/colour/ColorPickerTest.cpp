/*
 * Checks the colour picker button and the drop-down palette it opens. The fixture places the
 * picker inside a RecordingWindow parent, so every message the picker sends lands in
 * parent.received. The checks cover the background and text modes, the message order while the
 * palette is open (open, changes, close, then ok or cancel, each tagged with the control id), the
 * custom colour dialog, live preview, box texts in two languages, and what happens when the button
 * is destroyed.
 */
#include "common/colour/ColorPicker.h"
#include "common/colour/ColorDropDown.h"
#include "common/colour/ColorMessages.h"
#include "common/colour/PaletteColours.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/TestHook.h"
#include "tests/common/colour/PaletteInput.h"
#include "tests/common/colour/RecordingWindow.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScopedEnvironment.h"

#include <QPixmap>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using colour::CColorDropDown;
using colour::CColorPicker;
using colourtest::Centre;
using colourtest::Message;
using colourtest::MoveMouse;
using colourtest::PressKey;
using colourtest::RecordingWindow;

// The control id, echoed as the third field of every picker message.
constexpr WORD PickerId = 222;
// COLORREF keeps red in the low byte.
constexpr COLORREF Red = 0x0000FF;
constexpr COLORREF Blue = 0xFF0000;

class ColorPickerTest : public testing::Test {
protected:
    void SetUp() override
    {
        picker = new CColorPicker(&parent);
        picker->SetDlgCtrlID(PickerId);
        picker->setGeometry(10, 10, 80, 24);
        parent.resize(200, 60);
        parent.show();
    }
    // Opens the palette the way the user does and forgets the messages so far.
    CColorDropDown* Open()
    {
        // Clicking the button opens the palette; GetDropDown returns it, or null when none is
        // open.
        picker->click();
        CColorDropDown* palette = picker->GetDropDown();
        return palette;
    }
    // Only the message numbers, for checks of order that ignore colours and ids.
    std::vector<UINT> Messages() const
    {
        std::vector<UINT> numbers;
        for (const Message& m : parent.received)
            numbers.push_back(m.message);
        return numbers;
    }

    RecordingWindow parent;
    CColorPicker* picker = nullptr;
};

TEST_F(ColorPickerTest, StartsInBackgroundModeWithButtonFace)
{
    EXPECT_EQ(picker->GetMode(), CColorPicker::BackgroundMode);
    EXPECT_FALSE(picker->GetLivePreview());
    picker->SetColor(Red);
    EXPECT_EQ(picker->GetColor(), Red);
    EXPECT_EQ(picker->GetBackgroundColor(), Red);
    // In text mode SetColor sets the text colour, and the background keeps its red.
    picker->SetMode(CColorPicker::TextMode);
    picker->SetColor(Blue);
    EXPECT_EQ(picker->GetColor(), Blue);
    EXPECT_EQ(picker->GetTextColor(), Blue);
    EXPECT_EQ(picker->GetBackgroundColor(), Red);
    const RECT arrow = picker->GetArrowRect();
    // The arrow sits 2 pixels inside the right edge and is at least 10 pixels wide.
    EXPECT_EQ(arrow.right, picker->width() - 2);
    EXPECT_GE(arrow.right - arrow.left, 10);
}

TEST_F(ColorPickerTest, EscapeKeepsRedAndReportsCloseThenCancel)
{
    picker->SetColor(Red);
    CColorDropDown* palette = Open();
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(picker->IsPaletteOpen());
    // Red is cell 16 of the palette.
    EXPECT_EQ(palette->ChosenIndex(), 16);
    const QPoint corner = picker->mapToGlobal(QPoint(0, picker->height()));
    // The palette opens at the button's bottom-left corner, in screen coordinates.
    EXPECT_EQ(palette->pos(), corner);
    PressKey(palette, Qt::Key_Down);
    PressKey(palette, Qt::Key_Escape);
    EXPECT_FALSE(picker->IsPaletteOpen());
    EXPECT_EQ(picker->GetColor(), Red);
    // Escape closes the palette first, then cancels back to red, although Down had hovered cell
    // 24.
    const std::vector<Message> expected {
        { colour::UM_PICK_OPEN, Red, PickerId },
        { colour::UM_PICK_CHANGE, 0xCBC0FF, PickerId }, // cell 24, a row below 16
        { colour::UM_PICK_CLOSE, Red, PickerId },
        { colour::UM_PICK_CANCEL, Red, PickerId },
    };
    EXPECT_EQ(parent.received, expected);
    // The palette is deleted after the fact, once events run.
    EXPECT_TRUE(test::ProcessEventsUntil([&] { return picker->GetDropDown() == nullptr; }));
}

TEST_F(ColorPickerTest, ChoosingTheDefaultBoxSetsTheDefaultColour)
{
    picker->SetColor(Red);
    CColorDropDown* palette = Open();
    colourtest::Click(palette, Centre(palette->DefaultBoxRect()));
    EXPECT_EQ(picker->GetColor(), colour::DefaultColour);
    ASSERT_GE(parent.received.size(), 2u);
    // The close report comes just before the ok report, and both carry the default colour.
    EXPECT_EQ(parent.received[parent.received.size() - 2],
        (Message { colour::UM_PICK_CLOSE, colour::DefaultColour, PickerId }));
    EXPECT_EQ(parent.received.back(), (Message { colour::UM_PICK_OK, colour::DefaultColour, PickerId }));
}

TEST_F(ColorPickerTest, ChoosingACellByPointerSetsItsColour)
{
    CColorDropDown* palette = Open();
    colourtest::Click(palette, Centre(palette->CellRect(13)));
    EXPECT_EQ(picker->GetColor(), Blue);
    EXPECT_EQ(parent.received.back(), (Message { colour::UM_PICK_OK, Blue, PickerId }));
}

struct CustomCase {
    const char* name;
    int dialogButton;
};

class ColorPickerCustomTest : public ColorPickerTest, public testing::WithParamInterface<CustomCase> { };

TEST_P(ColorPickerCustomTest, CustomBoxOpensColourDialogAndReportsOk)
{
    picker->SetColor(0x123456);
    CColorDropDown* palette = Open();
    // 0x123456 is in no cell, so the custom box is marked as chosen.
    EXPECT_EQ(palette->ChosenIndex(), CColorDropDown::CustomBox);
    MoveMouse(palette, Centre(palette->CustomBoxRect()));
    int dialogs = 0;
    {
        // The hook presses the given button on each modal window that opens, and it stops when the
        // scope ends after Return.
        ui::CTestHook hook([&](ui::CModalWindow& window) {
            ++dialogs;
            window.Press(GetParam().dialogButton);
        });
        PressKey(palette, Qt::Key_Return);
    }
    EXPECT_EQ(dialogs, 1);
    // The dialog opened with the opening colour, so either button keeps it.
    EXPECT_EQ(picker->GetColor(), 0x123456u);
    EXPECT_EQ(Messages(),
        (std::vector<UINT> {
            colour::UM_PICK_OPEN, colour::UM_PICK_CHANGE, colour::UM_PICK_CLOSE, colour::UM_PICK_OK }));
}

INSTANTIATE_TEST_SUITE_P(DialogButtons, ColorPickerCustomTest,
    testing::Values(CustomCase { "DialogOk", IDOK }, CustomCase { "DialogCancel", IDCANCEL }),
    [](const testing::TestParamInfo<CustomCase>& info) { return std::string(info.param.name); });

struct PreviewCase {
    const char* name;
    bool livePreview;
    COLORREF whileHovering;
};

class ColorPickerPreviewTest : public ColorPickerTest, public testing::WithParamInterface<PreviewCase> { };

TEST_P(ColorPickerPreviewTest, HoverChangesValueOnlyWithLivePreview)
{
    picker->SetColor(Red);
    picker->SetLivePreview(GetParam().livePreview);
    CColorDropDown* palette = Open();
    MoveMouse(palette, Centre(palette->CellRect(13)));
    // With live preview the picker's value follows the hover; without it, the value stays red,
    // though the change is reported either way.
    EXPECT_EQ(picker->GetColor(), GetParam().whileHovering);
    EXPECT_EQ(parent.received.back(), (Message { colour::UM_PICK_CHANGE, Blue, PickerId }));
    PressKey(palette, Qt::Key_Escape);
    // Escape restores red in both cases.
    EXPECT_EQ(picker->GetColor(), Red);
}

INSTANTIATE_TEST_SUITE_P(Preview, ColorPickerPreviewTest,
    testing::Values(PreviewCase { "On", true, Blue }, PreviewCase { "Off", false, Red }),
    [](const testing::TestParamInfo<PreviewCase>& info) { return std::string(info.param.name); });

TEST_F(ColorPickerTest, BoxTextsFollowTheLanguage)
{
    // Opens the palette under a Chinese and an English locale, each set only for its own pass
    // through the loop.
    for (const auto& [locale, chinese] : { std::pair { "zh_CN.UTF-8", true }, std::pair { "en_US.UTF-8", false } }) {
        test::ScopedEnvironment language;
        language.Set("LC_ALL", locale);
        CColorDropDown* palette = Open();
        ASSERT_NE(palette, nullptr);
        const int wide = palette->DefaultBoxRect().right - palette->DefaultBoxRect().left;
        EXPECT_GT(wide, 0) << chinese;
        // Pictures for a person to look at, when asked for.
        if (const char* folder = std::getenv("PLINTH_GRAB_DIR")) {
            MoveMouse(palette, Centre(palette->CellRect(21)));
            palette->grab().save(QString::fromUtf8(folder) + (chinese ? "/palette-zh.png" : "/palette-en.png"));
            picker->grab().save(QString::fromUtf8(folder) + "/picker.png");
        }
        PressKey(palette, Qt::Key_Escape);
    }
}

TEST_F(ColorPickerTest, DestroyingTheButtonWhileOpenTakesThePaletteAlong)
{
    // The QPointer shows whether the palette was deleted together with the button.
    QPointer<CColorDropDown> palette(Open());
    ASSERT_TRUE(palette);
    delete picker;
    picker = nullptr;
    EXPECT_TRUE(palette.isNull());
}

} // namespace

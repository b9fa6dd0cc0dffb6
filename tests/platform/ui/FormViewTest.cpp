/*
 * Tests a form view built from a resource template that hosts a component control beside plain
 * widgets. SetUp registers the test component in process, initialises COM and stores the form
 * template under ReportForm. TearDown clears the template and uninitialises COM, so each
 * ReportView built in a test finds that setup. ReportView maps one event of the hosted grid to a
 * handler and records every other event through OnControlEvent. The tests check placement, the
 * window handle shared through CWindowRegistry, event delivery, a control that fails to load, and
 * release of the window when the view goes away.
 */
#include "platform/ui/FormView.h"
#include "platform/automation/ComponentLibrary.h"
#include "platform/automation/Dispatch.h"
#include "platform/ui/ControlSite.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/WindowRegistry.h"
#include "tests/platform/ui/control/TestControl.h"
#include "tests/support/EventLoop.h"
#include "tests/support/InProcessRegistration.h"
#include "tests/support/TempSuiteRoot.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

constexpr UINT ReportForm = 101;
constexpr WORD IDC_GRID = 1000;
constexpr WORD IDC_MISSING = 1001;
constexpr WORD IDC_NOTE = 1002;

class ReportView : public ui::CFormView {
public:
    ReportView()
        : CFormView(ReportForm)
    {
        MapEvent(IDC_GRID, uitest::EVENT_FIRED, [this](DISPPARAMS* params) {
            // Records the single argument, or -1 when the event did not come with exactly one.
            fired.push_back(params && params->cArgs == 1 ? params->rgvarg[0].lVal : -1);
        });
    }
    std::vector<LONG> fired;
    std::vector<std::pair<WORD, DISPID>> unmapped;

protected:
    // Receives events that have no mapped handler.
    void OnControlEvent(WORD id, DISPID event, DISPPARAMS*) override { unmapped.emplace_back(id, event); }
};

class FormViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A failed registration or COM start stops the test before any view is built.
        ASSERT_TRUE(test::RegisterInProcess(PLINTH_UI_TEST_CONTROL));
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        ui::DialogTemplate form;
        form.cx = 403;
        form.cy = 209;
        // Hosted controls name a component to create; the second names one that is not registered,
        // to exercise the failure path.
        form.controls = {
            ui::DialogControl { IDC_GRID, ui::ControlKind::Hosted, "Plinth.UiTestControl", 0, 0, 403, 180, 0 },
            ui::DialogControl { IDC_MISSING, ui::ControlKind::Hosted, "Plinth.NoSuchControl", 0, 180, 100, 20, 0 },
            ui::DialogControl { IDC_NOTE, ui::ControlKind::Edit, "note", 110, 185, 100, 12, 0 },
        };
        ui::CResourceTable::Instance().AddDialog(ReportForm, ui::LanguageEnglish, form);
    }
    void TearDown() override
    {
        // Cleared so other suites don't inherit ReportForm.
        ui::CResourceTable::Instance().Clear();
        CoUninitialize();
    }

    test::TempSuiteRoot root;
};

TEST_F(FormViewTest, HostedControlSitsInItsPlaceWithTheWindowHandleOfItsWidget)
{
    ReportView view;
    ui::CControlSite* site = view.GetControlSite(IDC_GRID);
    ASSERT_NE(site, nullptr);
    QWidget* widget = site->GetWidget();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget, view.GetDlgItem(IDC_GRID));
    EXPECT_EQ(widget->parentWidget(), &view);
    EXPECT_NE(dynamic_cast<QLabel*>(widget), nullptr);
    SIZE base = view.GetControls().BaseUnits();
    EXPECT_EQ(widget->width(), (403 * base.cx + 2) / 4);
    // The view's preferred size is the template's 403 by 209 dialog units converted to pixels,
    // rounded as for the controls.
    EXPECT_EQ(view.sizeHint(), QSize((403 * base.cx + 2) / 4, (209 * base.cy + 4) / 8));
    // The component's copy of the ui layer hands out the same handle.
    HWND handle = site->GetWindowHandle();
    EXPECT_NE(handle, 0u);
    // The handle is the one the registry holds for this widget, and it maps back to the same
    // widget.
    EXPECT_EQ(handle, ui::CWindowRegistry::Instance().HandleOf(widget));
    EXPECT_TRUE(IsWindow(handle));
    EXPECT_EQ(ui::CWindowRegistry::Instance().WidgetOf(handle), widget);
}

TEST_F(FormViewTest, ControlEventsReachTheViewsSink)
{
    ReportView view;
    IDispatch* grid = view.GetControlDispatch(IDC_GRID);
    ASSERT_NE(grid, nullptr);
    VARIANT argument {};
    argument.vt = VT_I4;
    argument.lVal = 42;
    DISPPARAMS params { &argument, nullptr, 1, 0 };
    // Calling the test control's fire method with 42 raises its event, which the mapped handler
    // records.
    ASSERT_EQ(grid->Invoke(uitest::DISPID_FIRE, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr,
                  nullptr, nullptr),
        S_OK);
    EXPECT_EQ(view.fired, std::vector<LONG> { 42 });
    EXPECT_TRUE(view.unmapped.empty());

    // Mapping nullptr removes the handler, so the next event goes to OnControlEvent instead.
    view.MapEvent(IDC_GRID, uitest::EVENT_FIRED, nullptr);
    grid->Invoke(
        uitest::DISPID_FIRE, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    ASSERT_EQ(view.unmapped.size(), 1u);
    EXPECT_EQ(view.unmapped[0], std::make_pair(IDC_GRID, DISPID(uitest::EVENT_FIRED)));
}

TEST_F(FormViewTest, ControlThatCannotBeCreatedLeavesAnEmptyPlaceAndTheRestWorks)
{
    ReportView view;
    // A control that cannot be created has no site and no dispatch, yet a placeholder widget still
    // holds its place.
    EXPECT_EQ(view.GetControlSite(IDC_MISSING), nullptr);
    EXPECT_EQ(view.GetControlDispatch(IDC_MISSING), nullptr);
    ASSERT_NE(view.GetDlgItem(IDC_MISSING), nullptr);
    auto* note = dynamic_cast<QLineEdit*>(view.GetDlgItem(IDC_NOTE));
    ASSERT_NE(note, nullptr);
    // The edit starts with the text given in the template.
    EXPECT_EQ(note->text().toStdString(), "note");
}

TEST_F(FormViewTest, ViewGoingAwayReleasesTheControlAndItsWindow)
{
    HWND handle = 0;
    {
        ReportView view;
        handle = view.GetControlSite(IDC_GRID)->GetWindowHandle();
        ASSERT_TRUE(IsWindow(handle));
    }
    // Destroying the view releases the control, so its handle is no longer a window and a message
    // sent to it returns 0.
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(SendMessage(handle, WM_USER, 0, 0), 0);
}

} // namespace

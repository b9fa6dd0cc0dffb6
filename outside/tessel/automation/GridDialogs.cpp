/*
 * Shows the grid's file and colour dialogs through the ui layer; without a widget application both
 * answer as cancelled, the file dialog with an empty path and the colour dialog with the initial
 * colour.
 */
#include "outside/tessel/automation/GridDialogs.h"

#include "platform/ui/ColorDialog.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/FileDialog.h"

#include <QApplication>

namespace tessel {

namespace {

bool HasWidgets()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

std::string CGridDialogs::FilterFor(const std::string& pattern)
{
    const std::string patterns = pattern.empty() ? "*.*" : pattern;
    // The pattern serves as both the shown name and the filter; an empty one gives "*.*|*.*||".
    return patterns + "|" + patterns + "||";
}

std::string CGridDialogs::SelectFile(QWidget* owner, const std::string& initial, const std::string& pattern, bool open)
{
    // A script host without widgets has no dialogs: that is a cancel.
    if (!HasWidgets())
        return {};
    DWORD flags = OFN_HIDEREADONLY | (open ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
    ui::CFileDialog dialog(open, "", initial, flags, FilterFor(pattern), owner);
    if (dialog.DoModal() != IDOK)
        return {};
    return dialog.GetPathName();
}

COLORREF CGridDialogs::ChooseColour(QWidget* owner, COLORREF initial)
{
    if (!HasWidgets())
        return initial;
    // Only the low three bytes of a COLORREF hold the colour, so any high byte is masked off
    // before the dialog sees it.
    ui::CColorDialog dialog(initial & 0x00FFFFFF, CC_RGBINIT | CC_FULLOPEN, owner);
    if (dialog.DoModal() != IDOK)
        return initial;
    return dialog.GetColor();
}

} // namespace tessel

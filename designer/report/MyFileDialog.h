#pragma once

// The report file dialog: "*.orn" files (and "*.xlsx" and "*.ods"
// spreadsheets to open), ".orn" appended to a name typed
// without an extension, only existing files accepted (in the save dialog
// too), and 40 pixels wider and 120 taller than the platform's dialog.

#include "platform/ui/FileDialog.h"

class CMyFileDialog : public ui::CFileDialog {
public:
    static constexpr int ExtraWidth = 40;
    static constexpr int ExtraHeight = 120;
    static constexpr DWORD Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST;

    CMyFileDialog(bool openDialog, const std::string& fileName, QWidget* owner);

    // The report file filter in the user interface's language.
    static std::string ReportFilter();
    // The open dialog's: reports first, then the workbooks the grid opens as reports.
    static std::string OpenFilter();

protected:
    void OnInitDialog() override;
};

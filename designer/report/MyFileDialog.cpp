#include "designer/report/MyFileDialog.h"

#include "platform/base/Language.h"

CMyFileDialog::CMyFileDialog(bool openDialog, const std::string& fileName, QWidget* owner)
    : CFileDialog(openDialog, "orn", fileName, Flags, openDialog ? OpenFilter() : ReportFilter(), owner)
{
}

std::string CMyFileDialog::ReportFilter()
{
    return base::IsChineseUserInterface() ? "通用报表文件 (*.orn)|*.orn||" : "Orlan Report File(*.orn)|*.orn||";
}

std::string CMyFileDialog::OpenFilter()
{
    std::string filter = ReportFilter();
    filter.pop_back();
    return filter
        + (base::IsChineseUserInterface() ? "电子表格 (*.xlsx;*.ods)|*.xlsx;*.ods||"
                                          : "Spreadsheets(*.xlsx;*.ods)|*.xlsx;*.ods||");
}

void CMyFileDialog::OnInitDialog()
{
    // The file list and the controls below and right of it follow the
    // dialog's layout, keeping their sizes.
    Enlarge(ExtraWidth, ExtraHeight);
    CFileDialog::OnInitDialog();
}

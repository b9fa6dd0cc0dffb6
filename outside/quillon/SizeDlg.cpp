/*
 * Edits one size, either a row height or a column width. The constructor clamps the starting size
 * into 0..LargestSize, OnInitDialog picks the caption and label by kind, and DoDataExchange moves
 * m_size and checks its range.
 */
#include "outside/quillon/SizeDlg.h"

#include "outside/quillon/Resources.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/ResourceTable.h"

#include <algorithm>

namespace quillon {

namespace {

UINT SizeTemplateId()
{
    RegisterResources();
    return IDD_SIZE;
}

} // namespace

// Out-of-range input is clamped; for example 40000 opens as 32767 and -5 as 0.
CSizeDlg::CSizeDlg(Kind kind, int size)
    : CDialog(SizeTemplateId())
    , m_size(std::clamp(size, 0, LargestSize))
    , m_kind(kind)
{
}

bool CSizeDlg::OnInitDialog()
{
    const bool rows = m_kind == Kind::RowHeight;
    SetWindowText(ui::LoadString(rows ? IDS_ROW_HEIGHT_CAPTION : IDS_COL_WIDTH_CAPTION));
    SetDlgItemText(IDC_SIZE_LABEL, ui::LoadString(rows ? IDS_ROW_HEIGHT_LABEL : IDS_COL_WIDTH_LABEL));
    return CDialog::OnInitDialog();
}

void CSizeDlg::DoDataExchange(ui::CDataExchange& exchange)
{
    exchange.Text(IDC_SIZE, m_size);
    exchange.Range(IDC_SIZE, m_size, 0, LargestSize);
}

} // namespace quillon

#include "designer/app/AboutDialog.h"

#include "designer/resources/ApplicationIcon.h"
#include "designer/resources/ResourceIds.h"

#include <QLabel>
#include <QPixmap>

CAboutDialog::CAboutDialog(QWidget* parent)
    : CDialog(IDD_ABOUTBOX, parent)
{
}

bool CAboutDialog::OnInitDialog()
{
    if (auto* icon = dynamic_cast<QLabel*>(GetDlgItem(IconControl))) {
        int side = std::min(icon->width(), icon->height());
        icon->setPixmap(QPixmap::fromImage(CApplicationIcon::Draw(std::max(16, side))));
    }
    return CDialog::OnInitDialog();
}
